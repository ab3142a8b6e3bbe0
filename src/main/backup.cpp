#include "main/backup.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/access_code.h"
#include "core/state.h"
#include "platform/clock/clock.h"
#include "platform/files/paths.h"

namespace tavro {

namespace {

const QString kBatchFile = QStringLiteral("c:\\dataex\\pkzip\\myzip.bat");
const QString kFileMask = QStringLiteral("c:\\dataex\\*.pdf");
const QString kStatements = QStringLiteral("c:\\dataex");
const QString kBackupRoot = QStringLiteral("c:\\backup\\");
const QString kRestoreTitle = QStringLiteral("Data Restore Process");
const int kUnzipTimeoutMs = 5 * 60 * 1000;

const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Runs a program to its end; false with the reason when it cannot be run or fails (an exit code
// above `highest_ok`).
bool run_to_end(const QString& program, const QStringList& args, QByteArray* out, QString* why, int highest_ok = 0) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) {
        *why = QStringLiteral("%1 could not be started (%2).").arg(program, p.errorString());
        return false;
    }
    if (!p.waitForFinished(kUnzipTimeoutMs)) {
        p.kill();
        *why = QStringLiteral("%1 did not finish.").arg(program);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() < 0 || p.exitCode() > highest_ok) {
        *why = QStringLiteral("%1 ended with code %2: %3")
                   .arg(QFileInfo(program).fileName())
                   .arg(p.exitCode())
                   .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return true;
}

} // namespace

QString backup_stamp(const QDateTime& at) {
    const QString day = at.date().toString(QStringLiteral("dd-MM-yyyy"));
    const QString time = at.time().toString(QStringLiteral("HH:mm:ss"));
    return day.left(5) + time.mid(0, 1) + QStringLiteral("-") + time.mid(3, 1);
}

QString backup_target(const QDateTime& at) {
    return kBackupRoot + QLatin1String(kWeekdays[at.date().dayOfWeek() - 1]) + QStringLiteral("\\") +
           backup_stamp(at);
}

backres::backres() {
    set_caption(QStringLiteral("Backup Procees"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1.widget());
    lbl.set_font_bold(true);
    g->addWidget(lbl, 0, 0, 1, 2);
    auto* shape = new QGridLayout(Shape1.widget());
    shape->addWidget(img_back, 0, 0);
    shape->addWidget(back, 0, 1);
    shape->addWidget(img_REst, 1, 0);
    shape->addWidget(rest, 1, 1);
    g->addWidget(Shape1, 1, 0, 1, 2);
    img_Exit.label()->setText(QStringLiteral("Exit"));
    img_Exit.set_tool_tip(QStringLiteral("Exit"));
    g->addWidget(img_Exit, 2, 1);

    back.on_click([this] { back_Click(); });
    rest.on_click([this] { rest_Click(); });
    img_Exit.on_click([this] { unload(); });
    unzip_program = QStandardPaths::findExecutable(QStringLiteral("unzip"));
}

TAVRO_REGISTER_FORM(backres)

void backres::Form_Load() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        QWidget::move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
}

void backres::back_Click() {
    const QString batch = paths::map(kBatchFile);
    const QString target = paths::map(backup_target(clock::now()));
    if (!QFileInfo(batch).isFile()) {
        msg_box(QStringLiteral("No backup was taken: the backup batch file %1 was not found.").arg(kBatchFile),
                vbOKOnly, vbExclamation, QStringLiteral("Backup Procees"));
        return;
    }
    // The weekday's folder is made here, so the batch file only writes the archive into it.
    QDir().mkpath(QFileInfo(target).path());
    // The batch file runs on its own; the program and each argument are passed apart.
    if (!QProcess::startDetached(batch, {target, paths::map(kFileMask)}))
        msg_box(QStringLiteral("No backup was taken: the backup batch file %1 could not be started.").arg(kBatchFile),
                vbOKOnly, vbExclamation, QStringLiteral("Backup Procees"));
}

void backres::rest_Click() {
    // Restoring replaces the statements now in c:\dataex: for the administrator only.
    if (!refuse_unless_admin(vbInformation)) return;
    CommonDialog1.dialog_title = QStringLiteral("Common Dialog Example");
    CommonDialog1.filter = QStringLiteral("*.zip");
    CommonDialog1.filter_index = 1;
    CommonDialog1.flags = 2054;
    CommonDialog1.init_dir = paths::map(kBackupRoot);
    CommonDialog1.file_name.clear();
    if (!CommonDialog1.show_open()) return;
    const QString path = CommonDialog1.file_name;
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = path.mid(cut + 1).left(100);
    if (msg_box(QStringLiteral("You have Selected ( ") + name + QStringLiteral(" )  to Restore Data") +
                    QStringLiteral("\n") + QStringLiteral(" Proceed"),
                vbYesNo, vbQuestion, kRestoreTitle) != vbYes)
        return;
    if (!ask_access_code()) return;
    restore_archive(path, name);
}

void backres::restore_archive(const QString& archive, const QString& name) {
    auto nothing_restored = [&](const QString& why) {
        msg_box(QStringLiteral("Nothing was restored from ( %1 ): %2").arg(name, why), vbOKOnly, vbExclamation,
                kRestoreTitle);
    };
    if (unzip_program.isEmpty() || !QFileInfo(unzip_program).isExecutable()) {
        nothing_restored(QStringLiteral("no program to extract .zip archives (unzip) was found on this computer."));
        return;
    }
    QByteArray listing;
    QString why;
    if (!run_to_end(unzip_program, {QStringLiteral("-Z1"), archive}, &listing, &why)) {
        nothing_restored(why);
        return;
    }
    int pdfs = 0;
    for (const QByteArray& line : listing.split('\n'))
        if (QString::fromLocal8Bit(line).trimmed().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) ++pdfs;
    if (pdfs == 0) {
        nothing_restored(QStringLiteral("the archive holds no PDF statements."));
        return;
    }
    const QString into = paths::map(kStatements);
    QDir().mkpath(into);
    // Folder names inside the archive are dropped (-j): every statement lands in c:\dataex.
    // unzip ends with 1 when it extracted everything but had warnings to give.
    if (!run_to_end(unzip_program,
                    {QStringLiteral("-o"), QStringLiteral("-j"), QStringLiteral("-qq"), QStringLiteral("-C"), archive,
                     QStringLiteral("*.pdf"), QStringLiteral("-d"), into},
                    nullptr, &why, 1)) {
        nothing_restored(why);
        return;
    }
    msg_box(QStringLiteral("Restore Sussecfully") + QStringLiteral("\n") +
                QStringLiteral("%1 statement file(s) restored into %2").arg(pdfs).arg(kStatements),
            vbOKOnly, vbNoIcon, kRestoreTitle);
}

} // namespace tavro
