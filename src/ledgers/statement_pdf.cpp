#include "ledgers/statement_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <stdexcept>

#include "ledgers/base/ledger_text.h"
#include "pdf/xpv_pdf.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

double Statement::total_debit() const {
    double t = 0;
    for (const StatementLine& l : lines) t += l.debit;
    return t;
}

double Statement::total_credit() const {
    double t = 0;
    for (const StatementLine& l : lines) t += l.credit;
    return t;
}

namespace {
QString amount(double v) { return format_number(v, kOpeningAmount); }
const QString kRule = QString(115, QLatin1Char('_'));
} // namespace

std::vector<PlacedText> lay_out_statement(const Statement& s) {
    std::vector<PlacedText> out;
    int page = 0;
    double y = 0;
    bool bold = true;
    auto line = [&](double step, std::initializer_list<std::pair<double, QString>> texts) {
        y += step;
        for (const auto& [x, t] : texts) out.push_back({page, x, y, bold, t});
    };
    const QString today = s.report_date.toString(QStringLiteral("dd-MM-yyyy"));
    line(10, {{250, QStringLiteral("** STATEMENT OF ACCOUNT **")}});
    line(10, {{10, QStringLiteral("Exchange:")}, {60, s.exchange}, {420, QStringLiteral("Report Date:")}, {480, today}});
    line(10, {{2, kRule}});
    line(10, {{10, QStringLiteral("Date")}, {100, QStringLiteral("Particulars")}, {190, QStringLiteral("Bill/Chq./Vou No.")},
              {300, QStringLiteral("Debit")}, {380, QStringLiteral("Credit")}, {480, QStringLiteral("Balance Amt.")}});
    line(10, {{2, kRule}});
    line(20, {{10, QStringLiteral("**Client Name:")}, {80, s.party.code}, {350, s.party.name}});
    line(20, {{10, QStringLiteral("Ph No:")}, {40, s.party.phone}, {100, QStringLiteral("Email_id:")}, {150, s.party.email},
              {250, QStringLiteral("PAN No:")}, {300, s.party.pan}});
    line(10, {{10, QStringLiteral("**Opening Balance")}, {480, amount(s.opening)}});
    // The running balance starts from the opening and takes every row's credit less its debit.
    double balance = s.opening;
    bold = false;
    for (const StatementLine& l : s.lines) {
        balance += l.credit - l.debit;
        line(10, {{10, l.date}, {100, l.particulars}, {190, l.reference}, {300, amount(l.debit)}, {380, amount(l.credit)},
                  {480, QLatin1Char(' ') + amount(balance)}});
        if (y > 750) {
            ++page;
            y = 10;
        }
    }
    bold = true;
    line(10, {{2, kRule}});
    line(10, {{10, QStringLiteral("**Closing Balance")}, {300, amount(s.total_debit())}, {380, amount(s.total_credit())},
              {480, QLatin1Char(' ') + amount(s.closing())}});
    line(10, {{2, kRule}});
    bold = false;
    line(20, {{10, QStringLiteral("Note:In Case of any Discrepencies, the same must be reported within 30 days of Receipt,at the above address")}});
    return out;
}

bool find_statement_party(Db& db, const QString& code, StatementParty& p) {
    QSqlQuery q = db.query(QStringLiteral("SELECT code, name, phone, email, pan FROM tbl_client WHERE code = ? ORDER BY id LIMIT 1"), {code});
    if (!q.next()) return false;
    p = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
    return true;
}

void write_statement_pdf(const Statement& s, const QString& path, const QString& afm_folder) {
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw std::runtime_error(("The folder " + target.absolutePath() + " cannot be made").toStdString());
    for (const char* f : {"Courier.afm", "Courier-Bold.afm"})
        if (!QFile::exists(QDir(afm_folder).filePath(QString::fromLatin1(f))))
            throw std::runtime_error(("The font metrics " + QString::fromLatin1(f) + " are missing in " + afm_folder).toStdString());
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        xpvPDF pdf;
        pdf.PDFTitle(QStringLiteral("Client Ledger"));
        pdf.PDFFileName(part);
        pdf.PDFLoadAfm(afm_folder);
        pdf.PDFView(false);
        pdf.PDFUseOutlines(true);
        pdf.PDFSetLayoutMode(3);
        pdf.PDFFormatPage(0);
        pdf.PDFOrientation(1);
        pdf.PDFSetUnit(0);
        pdf.PDFBeginDoc();
        int page = 0;
        int font = -1;
        for (const PlacedText& t : lay_out_statement(s)) {
            if (t.page != page) {
                pdf.PDFEndPage();
                pdf.PDFNewPage();
                page = t.page;
                font = -1;
            }
            if (font != int(t.bold)) {
                pdf.PDFSetFont(1, 8, t.bold ? 2 : 0);
                font = int(t.bold);
            }
            double x = t.x, y = t.y;
            pdf.PDFTextOut(t.text, x, y);
        }
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
    }
    if (!QFileInfo(part).exists() || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        throw std::runtime_error(("The statement could not be written to " + path).toStdString());
    }
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw std::runtime_error(("The statement could not be written to " + path).toStdString());
    }
}

QString statement_pdf_path() { return paths::map(QStringLiteral("c:\\dataex\\ledger.pdf")); }
QString statement_font_folder() { return paths::map(QStringLiteral("c:\\fonts")); }

} // namespace tavro::ledgers
