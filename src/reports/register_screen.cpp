#include "reports/register_screen.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <algorithm>

#include "core/form_bridge.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "main/tiles.h"
#include "platform/clock/clock.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"
#include "reports/feed_builder.h"

namespace tavro {

QString sale_view_party_code;
QString sale_view_date;

namespace reports {

void lay_out_grid(FlexGrid& grid, const GridSpec& spec, int rows, int cols) {
    grid.clear();
    grid.set_rows(rows);
    grid.set_cols(std::max(cols, int(spec.size())));
    for (int c = 0; c < int(spec.size()); ++c) {
        grid.set_text_matrix(0, c, spec[size_t(c)].head);
        if (spec[size_t(c)].width >= 0) grid.set_col_width(c, spec[size_t(c)].width);
    }
}

void put_row(FlexGrid& grid, int row, const QStringList& texts, int first) {
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) grid.set_text_matrix(row, first + i, texts[i]);
}

QString amount_text(double value) { return format_number(value, QStringLiteral("###########.#0")); }

double cell_value(const FlexGrid& grid, int row, int col) { return val(grid.text_matrix(row, col)); }

std::unique_ptr<Workbook> export_grid_to_excel(const FlexGrid& grid) {
    auto book = std::make_unique<Workbook>();
    Worksheet& ws = book->active_sheet();
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.cols(); ++j) {
            const QString t = grid.text_matrix(i, j);
            if (!t.isEmpty()) ws.set_value(cell_name(i + 1, j + 1), t);
        }
    try {
        book->show();
    } catch (const WorkbookError& e) {
        msg_box(QStringLiteral("The workbook could not be opened: ") + e.text(), vbOKOnly, vbExclamation);
    }
    return book;
}

} // namespace reports

using reports::amount_text;
using reports::lay_out_grid;

namespace {
QString today_dmy() { return clock::today().toString(QStringLiteral("dd/MM/yyyy")); }
QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }
} // namespace

// ---- Cash sale summary ---------------------------------------------------------------------------

sale_summ::sale_summ() : RegisterScreen(g) {
    set_caption(QStringLiteral("Cash Sale Summary"));
    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    for (Control* c : std::initializer_list<Control*>{&Text1, &Text2, &view_option, &Command1, &Command2}) band->addWidget(*c);
    outer->addLayout(band);
    outer->addWidget(g, 1);
    outer->addWidget(Command3);
    g.set_back_color_fixed(0xC0C000);
    set_flow({&Text1, &Text2, &view_option, &Command1});
    Command1.on_click([this] { show_cash_sale_summary(); });
    Command2.on_click([this] { unload(); });
    Command3.on_click([this] { export_to_excel(); });
}

void sale_summ::Form_Load() {
    Text1.set_text(today_dmy());
    Text2.set_text(today_dmy());
    view_option.clear();
    for (const char* item : {"<Select>", "All", "Only Cash Sale"}) view_option.add_item(QLatin1String(item));
    view_option.set_list_index(1);
}

void sale_summ::show_cash_sale_summary() {
    static const reports::GridSpec spec = {{"Sno", 500},      {"DATE", 3500},      {"Gross Amt", 1500}, {"Tavro Tax", 1500},
                                           {"Commision", 1500}, {"Labour", 1500},  {"Bardana", 1500},   {"Tran Chg", 1500},
                                           {"Net Amt", 1500},  {"Bag", 1500},       {"Nwt", 1500}};
    const auto rows = db_conn.records(
        QStringLiteral("SELECT date AS mname, SUM(amt), SUM(mtax), SUM(comm), SUM(loading), SUM(bardana), SUM(other_chg), "
                       "SUM(net_amt), SUM(bag), SUM(nwt) FROM %1 WHERE client_code = 'CASHSALE' AND %2 GROUP BY date ORDER BY MIN(%3)")
            .arg(T("sale", firm_no), dates::between(QStringLiteral("date")), dates::col(QStringLiteral("date"))),
        {dates::value(Text1.text().trimmed()), dates::value(Text2.text().trimmed())});
    if (rows.empty()) {
        msg_box(QStringLiteral("No Record Found"), vbOKOnly, vbInformation, QStringLiteral("No Record Found"));
        g.set_visible(false);
        return;
    }
    g.set_visible(true);
    lay_out_grid(g, spec, 400, 15);
    std::vector<double> totals(9, 0.0);
    int r = 0;
    for (const QSqlRecord& rec : rows) {
        ++r;
        QStringList cells{QString::number(r), rec.value(0).toString()};
        for (int i = 0; i < 9; ++i) {
            if (rec.isNull(i + 1)) {
                cells << QString();
                continue;
            }
            totals[size_t(i)] += rec.value(i + 1).toDouble();
            cells << amount_text(rec.value(i + 1).toDouble());
        }
        reports::put_row(g, r, cells);
    }
    g.set_rows(r + 3);
    QStringList sums;
    for (double t : totals) sums << amount_text(t);
    reports::put_row(g, r + 1, sums, 2);
}

// ---- Cash book summary ---------------------------------------------------------------------------

cashsumm::cashsumm() : RegisterScreen(g) {
    set_caption(QStringLiteral("Cash book Summary"));
    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    band->addWidget(Command1);
    band->addWidget(Label1, 1);
    outer->addLayout(band);
    outer->addWidget(g, 1);
    g.set_back_color_fixed(rgb(192, 192, 255));
    Command1.on_click([this] { Command1_Click(); });
}

void cashsumm::Command1_Click() {
    static const reports::GridSpec spec = {{"Sno", -1},       {"Date", 2000},       {"Opening", 2000}, {"Received", 2000},
                                           {"Cash Sale", 2000}, {"Pmts", 2000},     {"closing", 2000}, {"Disc given", 2000},
                                           {"Cash Sale Disc", 2000}, {"Final closing", 2000}};
    const int n = firm_no;
    const QDate first(fin_start_year, 4, 1);
    const QDate last(fin_start_year + 1, 3, 31);
    const QVariantList year{dates::value(first), dates::value(last)};
    const bool flat = setup_int(QStringLiteral("cash_disc_2")) == 1;
    Label1.set_caption(QStringLiteral(" Processing for Date = ") + first.toString(QStringLiteral("dd/MM/yyyy")));
    QCoreApplication::processEvents();

    // The year's figures in three grouped reads, keyed by the day's text.
    struct Day { double received = 0, disc = 0, paid = 0, cash_sale = 0, sale_disc = 0; };
    QHash<QString, Day> days;
    QSqlQuery q = db_conn.query(QStringLiteral("SELECT vdate, SUM(CASE WHEN debit_acc = 'CA3' THEN credit_amt + disc ELSE 0 END), "
                                               "SUM(CASE WHEN debit_acc = 'CA3' THEN disc ELSE 0 END), "
                                               "SUM(CASE WHEN credit_acc = 'CA3' THEN credit_amt ELSE 0 END) FROM %1 "
                                               "WHERE (debit_acc = 'CA3' OR credit_acc = 'CA3') AND %2 GROUP BY vdate")
                                    .arg(T("cash", n), dates::between(QStringLiteral("vdate"))),
                                year);
    while (q.next()) {
        Day& d = days[q.value(0).toString()];
        d.received += q.value(1).toDouble();
        d.disc += q.value(2).toDouble();
        d.paid += q.value(3).toDouble();
    }
    q = db_conn.query(QStringLiteral("SELECT date, SUM(net_amt), SUM(CASE WHEN comm > 0 THEN amt * 2 / 100 ELSE 0 END) FROM %1 "
                                     "WHERE client_code = 'CASHSALE' AND %2 GROUP BY date")
                          .arg(T("sale", n), dates::between(QStringLiteral("date"))),
                      year);
    while (q.next()) {
        Day& d = days[q.value(0).toString()];
        d.cash_sale += q.value(1).toDouble();
        d.sale_disc += q.value(2).toDouble();
    }
    double balance = db_conn.scalar(QStringLiteral("SELECT IFNULL(SUM(amount), 0) FROM client_open WHERE client_id = 'CA3' AND firm = ?"),
                                    {n})
                         .toDouble();

    // Every day of the year, 365 or 366 of them.
    const int count = int(first.daysTo(last)) + 1;
    lay_out_grid(g, spec, std::max(400, count + 1), 10);
    for (int k = 1; k <= count; ++k) {
        const QString t = first.addDays(k - 1).toString(QStringLiteral("dd/MM/yyyy"));
        const Day d = days.value(t);
        const double sale_disc = flat ? d.sale_disc : 0;
        const double payments = d.disc + sale_disc + d.paid;
        const double closing = balance + d.received + d.cash_sale - payments;
        reports::put_row(g, k, {QString::number(k), t, amount_text(balance), amount_text(d.received), amount_text(d.cash_sale),
                                amount_text(payments), amount_text(closing), amount_text(d.disc),
                                flat ? amount_text(sale_disc) : QString(), amount_text(closing)});
        balance = closing;
    }
    Label1.set_caption(QString());
    g.set_visible(true);
    g.set_focus();
}

// ---- Bill register -------------------------------------------------------------------------------

pur_regi::pur_regi() : RegisterScreen(grid_show) {
    set_caption(QStringLiteral("Purchase Register"));
    auto* outer = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    auto* view = new QHBoxLayout(Frame1.widget());
    view->addWidget(Option1);
    view->addWidget(Option2);
    band->addWidget(Frame1);
    band->addWidget(Allfirm);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Party")), 0, 0);
    fields->addWidget(cmb_party, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Date")), 0, 1);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Date")), 0, 2);
    fields->addWidget(Text2, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Criteria")), 0, 3);
    fields->addWidget(view_option, 1, 3);
    band->addLayout(fields);
    band->addWidget(mfile);
    band->addWidget(Command1);
    band->addWidget(Command3);
    band->addWidget(Command2);
    outer->addLayout(band);
    outer->addWidget(grid_show, 1);
    mfile.set_visible(false);
    Option1.set_value(true);
    set_flow({&cmb_party, &Text1, &Text2, &view_option, &Command1});
    Command1.on_click([this] { Command1_Click(); });
    Command3.on_click([this] { export_to_excel(); });
    Command2.on_click([this] { unload(); });
    grid_show.on_key_down([this](int& k, int shift) { grid_show_KeyDown(k, shift); });
}

void pur_regi::Form_Load() {
    Text1.set_text(today_dmy());
    Text2.set_text(today_dmy());
    view_option.clear();
    for (const char* item : {"<Select>", "Bill wise", "Party wise"}) view_option.add_item(QLatin1String(item));
    view_option.set_list_index(1);
    const QString group = entry_table.trimmed().toUpper() == QLatin1String("PUR") ? QStringLiteral("C51") : QStringLiteral("J61");
    const auto parties = db_conn.records(QStringLiteral("select code, name from tbl_client where client_group = ? order by name"), {group});
    if (parties.empty()) return;
    cmb_party.clear();
    party_codes.assign(1, QString());
    cmb_party.add_item(QStringLiteral("<Select Party>"));
    for (const QSqlRecord& r : parties) {
        cmb_party.add_item(r.value(1).toString());
        party_codes.push_back(r.value(0).toString());
    }
    set_line_grid_heads();
}

std::vector<int> pur_regi::firms() const {
    if (Allfirm.value() == 1) return reports::existing_firms(db_conn, QStringLiteral("sale"), reports::firm_range(1, setup_int(QStringLiteral("tot_firms"))));
    return {firm_no};
}

QString pur_regi::party_filter() const {
    const int k = cmb_party.list_index();
    return k > 0 && k < int(party_codes.size()) ? party_codes[size_t(k)] : QString();
}

void pur_regi::Command1_Click() {
    grid_show.clear();
    if (Option1.value()) {
        show_bill_wise();
    } else {
        set_line_grid_heads();
        show_bill_lines();
    }
}

void pur_regi::show_bill_wise() {
    reports::GridSpec spec;
    for (const char* h : {"BNo", "Date", "Party", "Tot Bag", "Gross", "Comm", "User", "Lbr", "Brd", "Other", "Net", "Firm"})
        spec.push_back({QLatin1String(h), 1500});
    spec[2].width = 2500;
    for (int c = 12; c < 32; ++c) spec.push_back({QString(), 0});
    lay_out_grid(grid_show, spec, 3000, 32);

    struct Bill { QDate day; int firm; qint64 billno; QString name; QStringList cells; QString code; };
    std::vector<Bill> bills;
    const QString party = party_filter();
    for (int n : firms()) {
        QVariantList binds{dates::value(Text1.text().trimmed()), dates::value(Text2.text().trimmed())};
        QString where = dates::between(QStringLiteral("s.date"));
        if (!party.isEmpty()) {
            where += QStringLiteral(" AND s.client_code = ?");
            binds << party;
        }
        QSqlQuery q = db_conn.query(
            QStringLiteral("SELECT s.date, s.name, s.billno, SUM(s.bag), SUM(s.amt), SUM(s.comm), SUM(s.user_charge), SUM(s.loading), "
                           "SUM(s.bardana), SUM(s.other_chg), SUM(s.net_amt), (SELECT c.code FROM tbl_client c WHERE UPPER(TRIM(c.name)) = "
                           "UPPER(TRIM(s.name)) LIMIT 1) FROM %1 s WHERE %2 GROUP BY s.date, s.name, s.billno")
                .arg(T("sale", n), where),
            binds);
        while (q.next()) {
            Bill b{reports::feed_date(q.value(0).toString()), n, q.value(2).toLongLong(), q.value(1).toString(), {}, q.value(11).toString()};
            b.cells << q.value(2).toString() << q.value(0).toString() << q.value(1).toString();
            for (int i = 3; i <= 10; ++i) b.cells << cstr(q.value(i).toDouble());
            b.cells << (n < int(firm_branch_code.size()) ? firm_branch_code[size_t(n)] : QString());
            bills.push_back(std::move(b));
        }
    }
    std::stable_sort(bills.begin(), bills.end(), [](const Bill& a, const Bill& b) {
        return std::tie(a.day, a.firm, a.billno) < std::tie(b.day, b.firm, b.billno);
    });
    int r = 0;
    for (const Bill& b : bills) {
        ++r;
        reports::put_row(grid_show, r, b.cells);
        grid_show.set_text_matrix(r, 25, b.code);
    }
    if (r == 0) return;
    grid_show.set_text_matrix(r + 1, 2, QStringLiteral("Total"));
    for (int c = 3; c <= 10; ++c) {
        double sum = 0;
        for (int i = 1; i <= r; ++i) sum += reports::cell_value(grid_show, i, c);
        grid_show.set_text_matrix(r + 1, c, cstr(sum));
    }
    grid_show.set_rows(r + 3);
}

void pur_regi::set_line_grid_heads() {
    const bool netwt = setup_int(QStringLiteral("netwt")) == 1;
    const bool iscode = setup_int(QStringLiteral("iscode")) == 1;
    const reports::GridSpec spec = {
        {"B. No", 600},  {"data_id", 0},  {"Date", 1500}, {"Code", iscode ? -1 : 0}, {"Name", 3000}, {"St.No/Lot", 1000},
        {"Item", 1500},  {"PKG", 2500},   {"Bag", 800},   {netwt ? "Gross Wt" : "Net Wt", 1000}, {"katt Wt", 800},
        {"Net Wt", netwt ? 1500 : 0},     {"Rate", 800},  {"Rate2", iscode ? 1500 : 0}, {"Gross Amt", 1500}, {"Lbr", 500},
        {"M.tax", 0},    {"Comm.", 0},    {"Dal.", 0},    {"Brd", 800},  {"Other_chg", 0}, {"Net amt", 1500},
        {"", 0}, {"", 0}, {"", 0}, {"Party", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
    lay_out_grid(grid_show, spec, sell_from_arrival ? 5 : 2, 33);
}

void pur_regi::show_bill_lines() {
    // Only the line tables the register knows become part of a statement.
    const QString table = mfile.text().trimmed().toLower();
    if (table != QLatin1String("sale") && table != QLatin1String("pur")) {
        msg_box(QStringLiteral("Unknown bill table: ") + mfile.text(), vbOKOnly, vbExclamation);
        return;
    }
    entry_table = mfile.text();
    const QString order = view_option.text() == QLatin1String("Bill wise")    ? QStringLiteral("billno")
                          : view_option.text() == QLatin1String("Party wise") ? QStringLiteral("name")
                                                                              : QString();
    if (order.isEmpty()) {
        msg_box(QStringLiteral("Please choose the Criteria: Bill wise or Party wise"), vbOKOnly, vbExclamation);
        return;
    }
    QStringList parts;
    QVariantList binds;
    const QString party = party_filter();
    const std::vector<int> from = Allfirm.value() == 1
                                      ? reports::existing_firms(db_conn, table, reports::firm_range(1, setup_int(QStringLiteral("tot_firms"))))
                                      : std::vector<int>{firm_no};
    for (int n : from) {
        QString part = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(T(table.toLatin1().constData(), n), dates::between(QStringLiteral("date")));
        binds << dates::value(Text1.text().trimmed()) << dates::value(Text2.text().trimmed());
        if (!party.isEmpty()) {
            part += QStringLiteral(" AND client_code = ?");
            binds << party;
        }
        parts << part;
    }
    if (parts.isEmpty()) return;
    const auto rows = db_conn.records(QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
                                          QStringLiteral(") x ORDER BY ") + order + QStringLiteral(", id"),
                                      binds);
    if (rows.empty()) return;
    const auto f = [](const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString(); };
    const auto amt = [](const QSqlRecord& r, const char* c) { return amount_text(r.value(QLatin1String(c)).toDouble()); };
    int i = 1, lines = 0;
    QString bill = f(rows.front(), "billno");
    for (const QSqlRecord& r : rows) {
        grid_show.set_rows(i + 10);
        if (f(r, "billno") != bill) {
            if (lines > 1) ++i;
            lines = 0;
            bill = f(r, "billno");
            grid_show.set_rows(i + 10);
        }
        ++lines;
        if (lines == 1) {
            const QString code = f(r, "client_code");
            QString name = f(r, "name");
            if (code.trimmed().toUpper() == QLatin1String("CASHSALE") || code.trimmed().toUpper() == QLatin1String("LOAD"))
                name += QStringLiteral(" -> ") + f(r, "cash_name").trimmed();
            reports::put_row(grid_show, i, {f(r, "billno"), f(r, "id"), f(r, "date"), code, name, f(r, "stk_no") + "/" + f(r, "lot_id")});
        }
        reports::put_row(grid_show, i,
                         {f(r, "item_code"), f(r, "pkg_code"), f(r, "bag"), amt(r, "gwt"), f(r, "dwt"), amt(r, "nwt"), f(r, "rate"),
                          amt(r, "rate2"), amt(r, "amt"), amount_text(r.value("tulai").toDouble() + r.value("loading").toDouble()),
                          amt(r, "mtax"), f(r, "comm"), f(r, "dal"), f(r, "bardana"), f(r, "other_chg"), f(r, "net_amt"), f(r, "disc"),
                          f(r, "net_amt_r"), f(r, "agent"), f(r, "client_code"), amt(r, "tulai"), amt(r, "loading"), f(r, "load_cust"),
                          f(r, "marka"), f(r, "unique_code"), f(r, "stk_no"), f(r, "stk_id")},
                         6);
        ++i;
    }
    grid_show.set_rows(i);
    add_line_totals();
    stripe_grid(grid_show, 0, 0);
}

void pur_regi::add_line_totals() {
    std::vector<double> sums(22, 0.0);
    const int last = grid_show.rows() - 1;
    for (int c = 8; c <= 21; ++c)
        for (int r = 1; r <= last; ++r) sums[size_t(c)] += reports::cell_value(grid_show, r, c);
    grid_show.set_rows(grid_show.rows() + 3);
    const int row = grid_show.rows() - 1;
    for (int c = 8; c <= 21; ++c) grid_show.set_text_matrix(row, c, cstr(sums[size_t(c)]));
}

void pur_regi::grid_show_KeyDown(int& key_code, int) {
    if (key_code != vbKeySpace) return;
    if (Form* open = loaded_form(QStringLiteral("client_sale"))) open->unload();
    const int row = grid_show.row();
    sale_view_party_code = grid_show.text_matrix(row, 25);
    if (sale_view_party_code.trimmed().isEmpty()) {
        msg_box(QStringLiteral("Please Select Proper Line"));
        return;
    }
    if (Option1.value()) {
        sale_view_date = grid_show.text_matrix(row, 1);
    } else {
        for (int r = row; r >= 1; --r)
            if (!grid_show.text_matrix(r, 2).trimmed().isEmpty()) {
                sale_view_date = grid_show.text_matrix(r, 2);
                break;
            }
    }
    tiles::open_screen(QStringLiteral("client_sale"), QStringLiteral("Party Sale View"));
}

TAVRO_REGISTER_FORM(sale_summ)
TAVRO_REGISTER_FORM(cashsumm)
TAVRO_REGISTER_FORM(pur_regi)

} // namespace tavro
