#include "core/report_feeds.h"

namespace tavro {

namespace {

// Widths are ours, within the 4000 characters of a row: names and texts wide enough for the
// values of the masters, amounts and weights to three decimals.
DbfField txt(const char* name, int width) { return DbfField::text(QString::fromLatin1(name), width); }
DbfField num(const char* name) { return DbfField::number(QString::fromLatin1(name), 15, 3); }
DbfField whole(const char* name, int width) { return DbfField::number(QString::fromLatin1(name), width, 0); }
DbfField day(const char* name) { return DbfField::date(QString::fromLatin1(name)); }

DbfFields make_dbill() {
    DbfFields f{
        // Document and party.
        whole("inv_no", 20), day("inv_date"), txt("cust_name", 100), txt("cust_code", 50), whole("sno", 10),
        txt("document", 50), txt("lr_no", 50), txt("lr_date", 20), day("expiry"), whole("days", 10), num("credit"),
        txt("company", 100), txt("trademark", 50), txt("city", 254), txt("address1", 100), txt("address2", 100),
        txt("cont_pers", 50), txt("cont_no", 100), txt("desig", 50), txt("tel_mob1", 50), txt("tel_mob2", 50),
        // Line.
        txt("mit_name", 100), txt("it_code", 50), txt("batch", 50), txt("unit", 50), txt("packing", 100),
        num("qty"), num("free"), num("qty_free"), num("rate"), num("rate1"), num("rate2"), num("rate3"),
        num("srate"), num("prate"), num("mrp_rate"), num("net_rate"), num("trade_rate"), num("amt"),
        num("discount"), num("itm_disc"), num("itm_disco"), num("gross_amt"), num("net_amt"), num("net_amt_r"),
        num("tot_exp"), num("other_p"), num("other_m"), num("other_chg"), num("taxable"), num("taxfree"),
        num("taxpaid"), num("tax"), num("sales_tax"), num("s_tax"), num("iscash"), num("op"), txt("cname", 100),
        txt("cash_name", 100), txt("lot_no", 50), txt("agent", 100), txt("fcode", 100), num("gwt"), num("dwt"),
        num("nwt"), num("tulai"), num("loading"), num("trans_chg"), num("bardana"), num("dal"), num("mtax"),
        num("comm"),
        // Consignment.
        txt("farmer", 100), txt("truck_no", 50), day("st_date"), num("majuri"), num("post"), num("sutli"),
        num("bank_exp"), num("truck_exp"), num("misc"), num("fbardana"), num("interest"), num("advance"),
        num("cold_bhada"), num("cold_lbr"), num("cold_load"), num("cold_unl"), num("agent_chg"), num("other_exp"),
        txt("transport", 50), txt("transporte", 100),
        // Company head.
        txt("comp_name", 100), txt("add1", 100), txt("add2", 100), txt("add3", 100), txt("cont_r", 60),
        txt("cont_f", 60), txt("cont_m", 60), txt("cont_e", 60),
    };
    return f;
}

// The cross-firm crate table: a party and three crate kinds for each of seven firms (A = firm 1).
DbfFields make_crall() {
    DbfFields f{txt("name", 100)};
    for (char firm = 'A'; firm <= 'G'; ++firm)
        for (int kind = 1; kind <= 3; ++kind)
            f.push_back(DbfField::number(QString(QChar(firm)) + QString::number(kind), 10, 0));
    return f;
}

const DbfFields& crall_fields() {
    static const DbfFields fields = make_crall();
    return fields;
}

// The customer sums of the day sale register: one row per customer name.
DbfFields make_csumm() {
    return {txt("name", 100), num("amt"), txt("comp_name", 100), txt("add1", 100), txt("add2", 100),
            txt("add3", 100), txt("mdate", 20)};
}

const DbfFields& csumm_fields() {
    static const DbfFields fields = make_csumm();
    return fields;
}

// The dues feed dddd (a party's kalams, the parcha): the columns of the dues layout.
DbfFields make_dddd() {
    return DbfFields{day("expiry"),        num("amt"),  num("balance"),      num("final"),       txt("name", 100),
                     num("gross_amt"),     whole("days", 10), whole("firm", 10), num("advance"), txt("code", 50),
                     txt("mobile1", 12),   txt("mobile2", 12)};
}

const DbfFields& dddd_fields() {
    static const DbfFields fields = make_dddd();
    return fields;
}

DbfFields make_out() {
    return {day("ldate"), whole("ordno", 12), txt("particular", 200), num("debit"), num("credit"), num("balance"),
            whole("days", 10), num("bags"), num("wt"), num("rate"), txt("pkg", 100), txt("firm", 200), txt("name", 200),
            txt("narr", 254), whole("cash_type", 4), txt("day_name", 20), txt("tempacc", 100), txt("bal_name", 100),
            txt("ref_no", 50), txt("add2", 200), txt("mtype", 100), txt("city", 100), txt("comp_name", 100),
            txt("comp_add1", 100), txt("comp_add2", 200), txt("rep_name", 200), txt("gcname", 100), txt("gcadd1", 100),
            txt("gcadd2", 100)};
}

DbfFields make_final() {
    return {txt("lbname", 200), txt("rbname", 200), num("lbamt"), num("rbamt"), txt("lhead", 30), txt("rhead", 30),
            txt("title", 30), txt("comp_name", 100), txt("add1", 100), txt("add2", 100)};
}

DbfFields make_trial_p() {
    return {txt("grp", 100), txt("particular", 200), num("open_dr"), num("open_cr"), num("debit"), num("credit"),
            num("balance"), num("bal_cr"), num("bal_dr"), num("opening"), txt("comp_name", 100), txt("comp_add1", 100),
            txt("comp_add2", 200), txt("rep_name", 200)};
}


// The printed cash book: grid row i of both sides, the day's opening and closing on every row.
DbfFields make_cashbk() {
    return {num("dramt"),    txt("drname", 100), txt("drnarr", 254), num("cramt"),     txt("crname", 100),
            txt("crnarr", 254), num("dropen"),   num("cropen"),      num("drclose"),   txt("left_vno", 20),
            txt("rht_vno", 20), txt("comp_name", 100), txt("title", 100)};
}

const DbfFields& cashbk_fields() {
    static const DbfFields fields = make_cashbk();
    return fields;
}

// The two-column ledger print: the left and right entry of one grid row.
DbfFields make_old_led() {
    return DbfFields{
        txt("lbname", 200), txt("rbname", 200), num("lbamt"), num("rbamt"), txt("lhead", 20), txt("rhead", 20),
        txt("title", 30), day("ldate"), day("rdate"), txt("ldate_name", 20), txt("rdate_name", 20), whole("seq", 10),
        txt("comp_name", 100), txt("add1", 100), txt("add2", 100),
    };
}

// Every feed with a layout of its own: name and columns.
struct Feed {
    QString name;
    const DbfFields& (*fields)();
};
const Feed kFeeds[] = {
    {QStringLiteral("dbill"), &dbill_fields},
    {QStringLiteral("CRALL"), &crall_fields},
    {QStringLiteral("csumm"), &csumm_fields},
    {QStringLiteral("dddd"), &dddd_fields},
    {QStringLiteral("out"), &out_fields},
    {QStringLiteral("final"), &final_fields},
    {QStringLiteral("trial_p"), &trial_p_fields},
    {QStringLiteral("cashbk"), &cashbk_fields},
    {QStringLiteral("old_led"), &old_led_fields},
};

} // namespace

const DbfFields& old_led_fields() {
    static const DbfFields fields = make_old_led();
    return fields;
}

const DbfFields& dbill_fields() {
    static const DbfFields fields = make_dbill();
    return fields;
}

const DbfFields& out_fields() {
    static const DbfFields fields = make_out();
    return fields;
}

const DbfFields& final_fields() {
    static const DbfFields fields = make_final();
    return fields;
}

const DbfFields& trial_p_fields() {
    static const DbfFields fields = make_trial_p();
    return fields;
}

void declare_report_feeds(DbfDatabase& db) {
    for (const Feed& f : kFeeds) db.declare(f.name, f.fields());
}

void ensure_report_feed(const QString& table, DbfDatabase& db) {
    for (const Feed& f : kFeeds)
        if (f.name.compare(table.trimmed(), Qt::CaseInsensitive) == 0) {
            db.ensure(f.name, f.fields());
            return;
        }
    throw DbfError(QStringLiteral("No layout is known for the report feed '%1'").arg(table));
}

} // namespace tavro
