#include "accounts/statement_print.h"

#include "core/report_feeds.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/forms/flex_grid.h"
#include "platform/text/vb.h"

namespace tavro {

QString statement_report_name(QChar kind) {
    switch (kind.unicode()) {
    case 'P': return QStringLiteral("Profit Loss A/c as on date = ");
    case 'B': return QStringLiteral("Balance Sheet as on date = ");
    case 'R': return QStringLiteral("Trading Account as on date = ");
    default: return QStringLiteral("Trial Balance as on date = ");
    }
}

QString one_column_template(QChar kind) {
    switch (kind.unicode()) {
    case 'B': return QStringLiteral("c:\\tavrox\\report\\balsht.rpt");
    case 'P': return QStringLiteral("c:\\tavrox\\report\\prf.rpt");
    case 'R': return QStringLiteral("c:\\tavrox\\report\\trading.rpt");
    default: return QStringLiteral("c:\\tavrox\\report\\trial.rpt");
    }
}

QString two_column_template(QChar kind) {
    switch (kind.unicode()) {
    case 'R': return QStringLiteral("C:\\TAVROX\\REPORT\\FINACCOR.RPT");
    case 'P': return QStringLiteral("C:\\TAVROX\\REPORT\\FINACCOP.RPT");
    case 'B': return QStringLiteral("C:\\TAVROX\\REPORT\\FINACCOB.RPT");
    default: return QStringLiteral("C:\\TAVROX\\REPORT\\FINACCOT.RPT");
    }
}

namespace {

const StatementRow& listed(const StatementListing& l, int r) {
    static const StatementRow empty{};
    return r < int(l.rows.size()) ? l.rows[size_t(r)] : empty;
}

double number(const QString& cell) { return val(cell.trimmed()); }

bool run_template(ReportControl& crep, const QString& feed, const QString& report_file) {
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\") + feed + QStringLiteral(".dbf"));
    crep.set_report_file_name(report_file);
    return crep.set_action(1);
}

bool print_two_column(const StatementListing& l, const StatementPrint& p, ReportControl& crep) {
    QString lhead = QStringLiteral("D E B I T        ");
    QString rhead = QStringLiteral("C R E D I T      ");
    QString title = QStringLiteral("TRIAL BALANCE        ");
    if (l.kind == QLatin1Char('R')) {
        title = QStringLiteral("TRADING ACCOUNT        ");
    } else if (l.kind == QLatin1Char('P')) {
        lhead = QStringLiteral("E X P E N S E S  ");
        rhead = QStringLiteral("I N C O M E  ");
        title = p.agent == 1 && p.comm_agency != 1 ? QStringLiteral("Income & Expenditure ")
                                                   : QStringLiteral("PROFIT AND LOSS A/C  ");
    } else if (l.kind == QLatin1Char('B')) {
        lhead = QStringLiteral("A S S E R S      ");
        rhead = QStringLiteral("L I A B I L I T Y");
        title = QStringLiteral("BALANCE SHEET        ");
    }
    ensure_report_feed(QStringLiteral("final"));
    dbf_db.clear(QStringLiteral("final"));
    std::vector<QVariantList> rows;
    for (int r = 1; r <= l.listed_rows; ++r) {
        const StatementRow& g = listed(l, r);
        rows.push_back({g[2], g[7], number(g[3]), number(g[8]), lhead, rhead, title, company_name,
                        QStringLiteral("As On Date   ") + p.as_on, QStringLiteral("Round Off  ") + p.round_off_text});
    }
    dbf_db.insert_rows(QStringLiteral("final"),
                       {QStringLiteral("lbname"), QStringLiteral("rbname"), QStringLiteral("lbamt"), QStringLiteral("rbamt"),
                        QStringLiteral("lhead"), QStringLiteral("rhead"), QStringLiteral("title"), QStringLiteral("comp_name"),
                        QStringLiteral("add1"), QStringLiteral("add2")},
                       rows);
    return run_template(crep, QStringLiteral("final"), two_column_template(l.kind));
}

} // namespace

bool print_statement(const StatementListing& l, const StatementPrint& p, ReportControl& crep) {
    if (l.two_column) return print_two_column(l, p, crep);
    ensure_report_feed(QStringLiteral("out"));
    dbf_db.clear(QStringLiteral("out"));
    std::vector<QVariantList> rows;
    for (int r = 1; r <= l.listed_rows; ++r) {
        const StatementRow& g = listed(l, r);
        // The old feed's meaning: debit holds the credit balance, credit the debit balance.
        rows.push_back({g[2], number(g[3]), number(g[7]), number(g[8]), number(g[6]), g[1], company_name, company_address1,
                        QStringLiteral("Group Name = ss"), statement_report_name(l.kind) + p.as_on});
    }
    dbf_db.insert_rows(QStringLiteral("out"),
                       {QStringLiteral("particular"), QStringLiteral("rate"), QStringLiteral("debit"), QStringLiteral("credit"),
                        QStringLiteral("balance"), QStringLiteral("mtype"), QStringLiteral("comp_name"),
                        QStringLiteral("comp_add1"), QStringLiteral("comp_add2"), QStringLiteral("rep_name")},
                       rows);
    return run_template(crep, QStringLiteral("out"), one_column_template(l.kind));
}

bool print_trial_statement(const StatementListing& l, const StatementPrint& p, ReportControl& crep) {
    ensure_report_feed(QStringLiteral("trial_p"));
    dbf_db.clear(QStringLiteral("trial_p"));
    std::vector<QVariantList> rows;
    for (int r = 1; r <= l.listed_rows; ++r) {
        const StatementRow& g = listed(l, r);
        const double opening = number(g[3]);
        rows.push_back({g[1], g[2], opening > 0 ? opening : 0.0, opening > 0 ? 0.0 : opening, number(g[4]), number(g[5]),
                        number(g[6]), number(g[7]), number(g[8]), opening, company_name, company_address1,
                        company_address2 + QLatin1Char(' ') + company_city, statement_report_name(l.kind) + p.as_on});
    }
    dbf_db.insert_rows(QStringLiteral("trial_p"),
                       {QStringLiteral("grp"), QStringLiteral("particular"), QStringLiteral("open_dr"),
                        QStringLiteral("open_cr"), QStringLiteral("debit"), QStringLiteral("credit"),
                        QStringLiteral("balance"), QStringLiteral("bal_cr"), QStringLiteral("bal_dr"),
                        QStringLiteral("opening"), QStringLiteral("comp_name"), QStringLiteral("comp_add1"),
                        QStringLiteral("comp_add2"), QStringLiteral("rep_name")},
                       rows);
    // The kind's one-column templates read the feed out; the trial_p rows print through trialn,
    // titled by the kind.
    return run_template(crep, QStringLiteral("trial_p"), QStringLiteral("c:\\tavrox\\report\\trialn.rpt"));
}

std::unique_ptr<Workbook> export_grid_to_excel(const FlexGrid& grid) {
    auto book = std::make_unique<Workbook>();
    Worksheet& sheet = book->add_sheet();
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            const QString t = grid.text_matrix(r, c);
            if (!t.isEmpty()) sheet.set_value(r + 1, c + 1, t);
        }
    return book;
}

} // namespace tavro
