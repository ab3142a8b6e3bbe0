#include "main/splash.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/startup.h"
#include "platform/db/db.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

namespace tavro {

TwipsPoint centred_position(int screen_width, int screen_height, int width, int height) {
    return {screen_width / 2 - width / 2, screen_height / 2 - height / 2};
}

splash::splash() {
    set_border_style(0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(mframe);
    auto* g = new QGridLayout(mframe.widget());
    g->addWidget(Image1, 0, 0, 3, 1);
    g->addWidget(Label1, 0, 1);
    g->addWidget(Label3, 1, 1);
    g->addWidget(Label4, 2, 1);
    g->addWidget(img_quit, 3, 0);
    g->addWidget(lbl_quit, 3, 1);
}

void splash::Form_Load() {
    resize(mframe.widget()->sizeHint().expandedTo(mframe.widget()->size()));
    QCoreApplication::processEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const TwipsPoint p = centred_position(px_to_twips(s.width()), px_to_twips(s.height()), width_twips(), height_twips());
        move_twips(p.left, p.top);
    }
}

TAVRO_REGISTER_FORM(splash)

// --- temp ----------------------------------------------------------------------------------------

namespace {
const QString kTestText = QStringLiteral("C:\\Test.txt");
const QString kTestRtf = QStringLiteral("c:\\test.rtf");

QByteArray read_file(const QString& windows_path) {
    QFile f(paths::map(windows_path));
    if (!f.open(QIODevice::ReadOnly)) throw VbError(kErrFileNotFound, QStringLiteral("File not found"));
    return f.readAll();
}

void write_file(const QString& windows_path, const QByteArray& content) {
    QFile f(paths::map(windows_path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(kErrPathNotFound, QStringLiteral("Path not found"));
    f.write(content);
}

QByteArray rtf_escaped(const QString& line) {
    QByteArray out;
    for (const QChar c : line) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) out += '\\';
        if (c.unicode() > 127) out += "\\'" + QByteArray::number(c.unicode() & 0xFF, 16);
        else out += static_cast<char>(c.unicode());
    }
    return out;
}
} // namespace

temp::temp() {
    auto* g = new QGridLayout(this);
    int r = 0;
    for (CommandButton* b : {&Command1, &Command2, &Command3, &Command4, &Command5}) g->addWidget(*b, r++, 0);
    g->addWidget(List1, 0, 1, r, 1);
    g->addWidget(List2, 0, 2, r, 1);
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command4.on_click([this] { Command4_Click(); });
    Command5.on_click([this] { Command5_Click(); });
}

void temp::Command1_Click() {
    List1.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("Select * from symbol")))
        List1.add_item(r.value(QStringLiteral("name")).toString());
}

void temp::Command2_Click() {
    for (const QString& v : delimited_values(read_file(kTestText))) msg_box(v, vbOKOnly);
}

void temp::Command3_Click() {
    write_file(kTestText, QByteArrayLiteral("first line of text\r\n   second line of text\r\n\r\nsome more text!\r\n"));
}

void temp::Command4_Click() {
    // The text file as a rich-text document, line by line.
    const QString text = QString::fromLatin1(read_file(kTestText));
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20\r\n";
    QStringList lines = text.split(QStringLiteral("\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        rtf += rtf_escaped(l) + "\\par\r\n";
    }
    rtf += "}\r\n";
    write_file(kTestRtf, rtf);
    msg_box(QStringLiteral("Test.txt has been converted to RTF format"), vbOKOnly);
}

void temp::Command5_Click() {
    const auto rows = db_conn.records(QStringLiteral("Select * from staff"));
    List2.clear();
    for (const QSqlRecord& r : rows) List2.add_item(r.value(1).toString());
}

TAVRO_REGISTER_FORM(temp)

} // namespace tavro
