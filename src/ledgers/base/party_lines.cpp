// The party's own rows by group: customers' sale lines, farmers' arrivals and advances, agents'
// brokerage, cold stores' rent, senders' charges and sub-parties' lot proceeds.
#include "core/state.h"
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

namespace {

// The firm range of the customer branches; empty with the refusal message set. The sale lines of
// SPECIAL (but under variant UX) and CASHSALE stay in the current firm; the loading lines do not.
std::vector<int> customer_firms(LedgerBuild& b, bool allow_special_codes, const QString& base = QStringLiteral("sale"),
                                bool narrow_special = true) {
    const QString code = b.req.party.code.trimmed().toUpper();
    int first = 1, last = 7;
    if (!b.settings.comm_agency) {
        first = last = b.req.firm;
    } else if (!b.req.commission_firm &&
               !(allow_special_codes && (code == QLatin1String("SPECIAL") || code == QLatin1String("CASHSALE")))) {
        b.message = QStringLiteral("Customer Balance Cannot be Shown Here:");
        return {};
    }
    if (narrow_special && allow_special_codes &&
        ((b.req.variant != QLatin1String("UX") && code == QLatin1String("SPECIAL")) || code == QLatin1String("CASHSALE")))
        first = last = b.req.firm;
    return b.firms_with(base, first, last);
}

} // namespace

void add_customer_sale_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("CLED_D");
    const std::vector<int> firms = customer_firms(b, true);
    if (!b.message.isEmpty()) return;
    add_bikri_party_lines(b);
    const Sides s = sql_sides(QStringLiteral("s.net_amt"), false);
    const bool qj = b.req.variant == QLatin1String("QJ");
    for (int n : firms) {
        const QString sale = quoted_identifier(firm_table_name(QStringLiteral("sale"), n));
        const QString from = qj ? QStringLiteral("%1 s JOIN %2 a ON a.stk_no = s.stk_no")
                                      .arg(sale, quoted_identifier(firm_table_name(QStringLiteral("stock1"), n)))
                                : sale + QStringLiteral(" s");
        const QString f4 = b.settings.cash_sale_manual ? QStringLiteral("''") : QStringLiteral("CONCAT(?, ' (', s.stk_no, ')')");
        QVariantList binds{n};
        if (!b.settings.cash_sale_manual) binds << branch_code(n);
        binds << b.req.party.name << dates::value(b.req.today) << b.req.party.code;
        b.table.insert_select(
            cols({"f8", "f9", "f3", "f2", "f1", "f21", "f19", "f4", "f5", "f6", "f11", "f12", "f13", "f14", "f18", "f10", "f20"}),
            QStringLiteral("SELECT %1, %2, 'Sale', s.date, s.stk_no, ?, %3, %4, s.item_code, s.pkg_code, ?, %5, %6, %7, "
                           "COALESCE(DATEDIFF(?, s.date_dt), ''), %8, 3 FROM %9 WHERE s.client_code = ? ORDER BY s.id")
                .arg(s.debit, s.credit, qj ? QStringLiteral("a.truck_no") : QStringLiteral("''"), f4,
                     sql_number_text(QStringLiteral("s.bag")), sql_number_text(QStringLiteral("s.nwt")),
                     sql_number_text(QStringLiteral("s.rate")), sql_number_text(QStringLiteral("s.amt")), from),
            binds);
    }
    add_loading_lines(b);
}

void add_loading_lines(LedgerBuild& b) {
    if (b.req.party.group != QLatin1String("J61")) return;
    b.report_template = QStringLiteral("CLED_D");
    const std::vector<int> firms = customer_firms(b, true, QStringLiteral("load"), false);
    if (!b.message.isEmpty()) return;
    const Sides s = sql_sides(QStringLiteral("net_amt"), false);
    for (int n : firms)
        b.table.insert_select(
            cols({"f8", "f9", "f3", "f2", "f4", "f5", "f6", "f11", "f12", "f13", "f14", "f20"}),
            QStringLiteral("SELECT %1, %2, 'Loading', date, CONCAT(?, '(', stk_no, ')'), TRIM(item_code), "
                           "CONCAT(IF(disc > 0, 'P->  ', 'L-> '), %3), ?, %4, %5, %6, 3 FROM %7 WHERE client_code = ? ORDER BY id")
                .arg(s.debit, s.credit, sql_number_text(QStringLiteral("disc")), sql_number_text(QStringLiteral("bag")),
                     sql_number_text(QStringLiteral("nwt")), sql_number_text(QStringLiteral("rate")),
                     quoted_identifier(firm_table_name(QStringLiteral("load"), n))),
            {branch_code(n), b.req.party.list_text, b.req.party.code});
}

void add_petty_sale_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("pCLED_D");
    const std::vector<int> firms = customer_firms(b, false);
    if (!b.message.isEmpty()) return;
    const Sides s = sql_sides(QStringLiteral("net_amt"), false);
    for (int n : firms)
        b.table.insert_select(
            cols({"f8", "f9", "f3", "f2", "f4", "f5", "f6", "f11", "f12", "f13", "f14", "f20"}),
            QStringLiteral("SELECT %1, %2, 'Sale', date, CONCAT(?, '(', stk_no, ')'), item_code, pkg_code, ?, %3, %4, %5, 3 "
                           "FROM %6 WHERE cash_code = ? ORDER BY id")
                .arg(s.debit, s.credit, sql_number_text(QStringLiteral("bag")), sql_number_text(QStringLiteral("nwt")),
                     sql_number_text(QStringLiteral("rate")), quoted_identifier(firm_table_name(QStringLiteral("sale"), n))),
            {branch_code(n), b.req.party.list_text, b.req.party.code});
}

void add_farmer_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("fled");
    b.farmer_layout = true;
    const QString s1 = firm_table(b, QStringLiteral("stock1")), s2 = firm_table(b, QStringLiteral("stock2"));
    // B: the sale proceeds issued less the expenses; A: what the arrival carries.
    const QString B = QStringLiteral("(%1 - %2)").arg(sql_value(QStringLiteral("f_Date_stamp")), sql_value(QStringLiteral("tot_exp")));
    const QString issued = sql_value(QStringLiteral("f_Date_stamp"));
    const QString A = QStringLiteral(
                          "CASE WHEN pur_flag = 1 THEN pur_net "
                          "WHEN tot_exp = 0 AND %2 <> 0 THEN 0 "
                          "WHEN %1 > 0 THEN %1 "
                          "WHEN ? = 0 AND stk_comp = 0 THEN 0 "
                          "ELSE IF(net_sale = gross_sale, 0, net_sale) END")
                          .arg(B, issued);
    const QString Bz = QStringLiteral("(tot_exp = 0 AND %2 <> 0 OR %1 = 0)").arg(B, issued);
    const QString f4 = QStringLiteral(
                           "CASE WHEN pur_flag = 1 THEN 'Purchase' WHEN stk_comp = 1 AND %1 THEN 'Sale Proceed' "
                           "WHEN stk_comp = 1 THEN 'Bikri(Sale Proceed >>)' WHEN %1 THEN 'Amanati Sale Proceed' "
                           "ELSE 'Bikri(Sale Proceed >>)' END")
                           .arg(Bz);
    const Sides s = sql_sides(QStringLiteral("x.amt"), true);
    const int amanat = b.req.amanat ? 1 : 0;
    const int found = b.table.insert_select(
        cols({"f8", "f9", "f4", "f2", "f1", "f3", "f7", "f5", "f6", "f11", "f12", "f14", "f13", "f15", "f20"}),
        QStringLiteral("SELECT %1, %2, x.p, x.date, x.stk_no, 'SP', x.date_r, x.truck_no, %3, ?, CONCAT(x.lot_no, '/', %4), "
                       "x.stk_no, x.lot_no, x.item, 3 FROM (SELECT h.*, %5 AS amt, %6 AS p FROM %7 h WHERE g_ldgr = ? "
                       "AND NOT (pur_flag = 0 AND stk_comp = 0 AND ? = 0)) x")
            .arg(s.debit, s.credit, sql_number_text(QStringLiteral("x.f_date_u")), sql_number_text(QStringLiteral("x.bag_sold")), A, f4, s1),
        {b.req.party.name, amanat, b.req.party.code, amanat});
    (void)found;
    b.table.count_statement();
    if (b.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE g_ldgr = ?").arg(s1), {b.req.party.code}).toInt() > 0) {
        b.grid.headings[13] = QStringLiteral("Stk No");
        b.grid.widths[12] = 0;
    }
    for (auto [column, text] : {std::pair{"advance", "Advance Given Cash"}, std::pair{"cold_truck_unload", "Advance Truck Rokra"}}) {
        const Sides a = sql_sides(QStringLiteral("l.") + QLatin1String(column), true);
        b.table.insert_select(cols({"f8", "f9", "f4", "f2", "f3", "f5", "f6", "f11", "f14", "f20"}),
                              QStringLiteral("SELECT %1, %2, ?, h.date, CONCAT('(', h.stk_no, ')'), h.truck_no, h.gate_pass_no, ?, "
                                             "h.stk_no, 3 FROM %3 h JOIN %4 l ON h.stk_no = l.s_no WHERE h.g_ldgr = ? "
                                             "AND l.comm_ret = 1 AND l.%5 <> 0 ORDER BY l.id")
                                  .arg(a.debit, a.credit, s1, s2, QLatin1String(column)),
                              {QString::fromLatin1(text), b.req.party.list_text, b.req.party.code});
    }
}

void add_agent_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("fled");
    const Sides s = sql_sides(QStringLiteral("dal"), true);
    b.table.insert_select(cols({"f8", "f9", "f2", "f3", "f5", "f6", "f11", "f12", "f13", "f14", "f20"}),
                          QStringLiteral("SELECT %1, %2, date, CONCAT(name, '(', stk_no, ')'), item_code, pkg_code, ?, %3, %4, %5, 3 "
                                         "FROM %6 WHERE UPPER(TRIM(LEFT(agent, 20))) = UPPER(TRIM(LEFT(?, 20))) AND dal <> 0 ORDER BY id")
                              .arg(s.debit, s.credit, sql_number_text(QStringLiteral("bag")), sql_number_text(QStringLiteral("nwt")),
                                   sql_number_text(QStringLiteral("rate")), firm_table(b, QStringLiteral("sale"))),
                          {b.req.party.list_text, b.req.party.name});
}

namespace {

// Cold-store rent and sender charges: lot lines of the party's arrivals, always credits.
void add_lot_charge_lines(LedgerBuild& b, const char* party_column, const char* charge, bool sender) {
    b.report_template = QStringLiteral("fled");
    const QString s1 = firm_table(b, QStringLiteral("stock1")), s2 = firm_table(b, QStringLiteral("stock2"));
    const Sides s = sql_sides(QStringLiteral("l.") + QLatin1String(charge), true);
    QStringList c = cols({"f8", "f9", "f4", "f2", "f3", "f5", "f6", "f11", "f14", "f20"});
    QString extra;
    if (sender) {
        c << QStringLiteral("f12") << QStringLiteral("f13");
        extra = QStringLiteral(", %1, h.lot_no").arg(sql_number_text(QStringLiteral("h.bag_sold")));
    }
    const int n = b.table.insert_select(c,
                                        QStringLiteral("SELECT %1, %2, h.f_name, h.date, CONCAT('(', h.stk_no, ')'), h.truck_no, h.gate_pass_no, "
                                                       "?, h.stk_no, 3%3 FROM %4 h JOIN %5 l ON h.stk_no = l.s_no WHERE h.%6 = ? "
                                                       "AND l.%7 > 0 AND l.comm_ret = 1 ORDER BY l.id")
                                            .arg(s.debit, s.credit, extra, s1, s2, QLatin1String(party_column), QLatin1String(charge)),
                                        {b.req.party.list_text, b.req.party.code});
    if (n > 0) {
        b.grid.headings[13] = QStringLiteral("Stk No");
        b.grid.widths[12] = 0;
    }
}

} // namespace

void add_cold_store_lines(LedgerBuild& b) { add_lot_charge_lines(b, "c_code", "cold_bhada", false); }
void add_sender_lines(LedgerBuild& b) { add_lot_charge_lines(b, "s_code", "misc", true); }

void add_sub_party_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("subled");
    b.sub_party_layout = true;
    const QString s1 = firm_table(b, QStringLiteral("stock1")), s2 = firm_table(b, QStringLiteral("stock2"));
    const QString lots = b.req.merge
                             ? QStringLiteral("(l.sub_code = ? OR l.sub_code IN (SELECT code FROM tbl_client WHERE branch_code = ?))")
                             : QStringLiteral("l.sub_code = ? AND l.net_sale <> 0");
    QVariantList binds{b.req.party.list_text, b.req.without ? 0 : 1, b.req.party.code};
    if (b.req.merge) binds << b.req.party.code;
    const Sides s = sql_sides(QStringLiteral("(l.gross_sale - l.tot_Exp)"), true);
    const QString bag = sql_number_text(QStringLiteral("l.bag"));
    // The arrival must exist with the bill_sub the option asks for; a lot without one counts 0.
    const int n = b.table.insert_select(
        cols({"f8", "f9", "f4", "f2", "f3", "f7", "f5", "f6", "f11", "f20"}),
        QStringLiteral("SELECT %1, %2, CONCAT('S.P->', l.party, '-', l.s_no, '->Nug = ', %3), l.f_Date, CONCAT(l.party, '(', l.s_no, ')'), "
                       "l.f_Date, CONCAT(l.truck_no, '(', l.s_no, ')'), '', ?, 3 FROM %4 l "
                       "WHERE EXISTS (SELECT 1 FROM %5 h WHERE h.stk_no = l.s_no AND h.bill_sub = ?) AND %6 "
                       "AND l.gross_sale - l.tot_Exp <> 0 ORDER BY l.id")
            .arg(s.debit, s.credit, bag, s2, s1, lots),
        binds);
    if (n > 0) {
        b.grid.headings[13] = QStringLiteral("Stk No");
        b.grid.widths[12] = 0;
    }
}

void add_loading_sale_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("fled");
    b.bill_detail_layout = true;
    if (b.firms_with(QStringLiteral("lstock1"), b.req.firm, b.req.firm).empty()) return;
    // A purchase carries its purchase amount; a sale its net, nothing while no expense is deducted.
    const Sides s = sql_sides(QStringLiteral("CASE WHEN pur_flag = 1 THEN pur_net WHEN net_sale = gross_sale THEN 0 ELSE net_sale END"), false);
    const int n = b.table.insert_select(
        cols({"f8", "f9", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f11", "f12", "f13", "f14", "f15", "f20"}),
        QStringLiteral("SELECT %1, %2, stk_no, date, 'LS', 'Loading Sale', TRIM(truck_no), %3, CONCAT(TRIM(date_stamp), ' / ', TRIM(date_r)), "
                       "?, CONCAT(lot_no, '/', %4), lot_no, stk_no, TRIM(item), 3 FROM %5 WHERE g_ldgr = ? ORDER BY stk_no")
            .arg(s.debit, s.credit, sql_number_text(QStringLiteral("f_date_u")), sql_number_text(QStringLiteral("bag_sold")),
                 firm_table(b, QStringLiteral("lstock1"))),
        {b.req.party.name, b.req.party.code});
    if (n == 0) return;
    b.grid.headings[13] = QStringLiteral("Chn No");
    b.grid.headings[6] = QStringLiteral("Bill Detail");
    b.grid.widths[12] = 0;
    b.report_template = QStringLiteral("lled");
}

} // namespace tavro::ledgers
