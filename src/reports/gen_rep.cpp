#include "reports/gen_rep.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/loaders.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "main/tiles.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"

namespace tavro {

int report_no = 0;

namespace reports {

bool say_empty_result(const FeedResult& r) {
    if (!r.empty()) return true;
    msg_box(r.empty_message, vbOKOnly, r.empty_icon, r.empty_title);
    return false;
}

namespace {

const QString kFeed = QStringLiteral("dbill");
QString tpl(const char* path) { return QString::fromLatin1(path); }


// A report whose builder and template are all it takes.
ShowRule direct(int number, FeedResult (*build)(Db&, const FeedRequest&), const char* path) {
    return {{number}, [build, path](gen_rep& v, const FeedRequest& rq) {
                if (say_empty_result(build(db_conn, rq))) v.run_template(tpl(path));
                return false;
            }};
}

void mark_days(const std::vector<std::pair<int, std::function<bool(const DbfRecord&)>>>& marks) {
    for (const auto& [code, where] : marks) {
        const double d = code;
        dbf_db.update_if(kFeed, where, [d](DbfRecord& r) { r.set(QStringLiteral("days"), d); });
    }
}
QString code_of(const DbfRecord& r) { return r.value(QStringLiteral("cust_code")).toString(); }
bool special_prefix(const DbfRecord& r) { return code_of(r).left(7) == QLatin1String("SPECIAL"); }
bool column_is(const DbfRecord& r, const char* column, const char* value) {
    return r.value(QLatin1String(column)).toString().trimmed().toUpper() == QLatin1String(value);
}
void set_report_date(const QString& day) {
    dbf_db.update(kFeed, {{QStringLiteral("inv_date"), day}});
}

// Report 1, "Sale Register Summary": kinds of party in `days`, the day, two templates.
void sale_register_summary(gen_rep& v, const FeedRequest& rq) {
    const bool yhw = setup_text(QStringLiteral("firm_code")) == QLatin1String("YHW");
    mark_days({{0, [](const DbfRecord&) { return true; }}});
    if (login_name.toUpper() == QLatin1String("QWJ")) {
        const auto credit = [](const DbfRecord& r) { return code_of(r) != QLatin1String("CASHSALE") && code_of(r) != QLatin1String("SPECIAL"); };
        mark_days({{2, [credit](const DbfRecord& r) { return credit(r) && r.value("itm_disc").toDouble() > 0; }},
                   {22, [credit](const DbfRecord& r) { return credit(r) && r.value("itm_disc").toDouble() == 0; }}});
    } else {
        mark_days({{2, [](const DbfRecord& r) { return code_of(r) != QLatin1String("CASHSALE") && !special_prefix(r); }}});
    }
    mark_days({{1, [](const DbfRecord& r) { return code_of(r) == QLatin1String("CASHSALE"); }}});
    if (!yhw)
        mark_days({{5, [](const DbfRecord& r) { return special_prefix(r) && column_is(r, "packing", "PURSALE"); }},
                   {4, [](const DbfRecord& r) { return special_prefix(r) && column_is(r, "packing", "COLD"); }},
                   {3, [](const DbfRecord& r) { return special_prefix(r) && column_is(r, "packing", "LOAD"); }},
                   {3, [](const DbfRecord& r) { return code_of(r) == QLatin1String("LOAD"); }}});
    else
        mark_days({{2, special_prefix}});
    set_report_date(rq.date1);
    v.run_template(tpl("c:\\tavrox\\daily1n.rpt"));
    if (file_exists(QStringLiteral("c:\\tavrox\\report\\cashsumm.rpt"))) v.run_template(tpl("c:\\tavrox\\report\\cashsumm.rpt"));
}

// Report 1, "Customer summary": the customer day feed, kinds of party, optional narrowing and sums.
bool customer_summary(gen_rep& v, const FeedRequest& rq) {
    if (!say_empty_result(build_customer_day_feed(db_conn, rq))) return false;
    const QString firm_code = setup_text(QStringLiteral("firm_code"));
    const auto plain_special = [](const DbfRecord& r) { return code_of(r) == QLatin1String("SPECIAL"); };
    mark_days({{0, [](const DbfRecord&) { return true; }},
               {1, [](const DbfRecord& r) { return code_of(r) != QLatin1String("CASHSALE") && code_of(r) != QLatin1String("SPECIAL"); }},
               {2, [](const DbfRecord& r) { return code_of(r) == QLatin1String("CASHSALE"); }}});
    if (firm_code != QLatin1String("YHW"))
        mark_days({{3, [plain_special](const DbfRecord& r) { return plain_special(r) && column_is(r, "company", "PURSALE"); }},
                   {4, [plain_special](const DbfRecord& r) { return plain_special(r) && column_is(r, "company", "COLD"); }},
                   {5, [plain_special](const DbfRecord& r) { return plain_special(r) && column_is(r, "company", "LOAD"); }}});
    else
        mark_days({{3, plain_special}});
    if (v.pur_check.value() == 1) dbf_db.remove_if(kFeed, [plain_special](const DbfRecord& r) { return !plain_special(r); });
    v.crep.set_report_file_name(tpl("c:\\tavrox\\dailycst.rpt"));
    if (firm_code == QLatin1String("edVQD")) {
        build_customer_sums(rq.date1);
        v.crep.set_report_file_name(tpl("c:\\tavrox\\csumm.rpt"));
    }
    if (v.pur_check.value() == 1) {
        const std::vector<double> s = loading_book_sums(db_conn, rq.date1);
        dbf_db.update(kFeed, {{QStringLiteral("rate1"), s[0]}, {QStringLiteral("rate2"), s[1]}, {QStringLiteral("rate3"), s[2]}});
        v.crep.set_report_file_name(tpl("c:\\tavrox\\dailypur.rpt"));
    }
    if (v.process_flow.value() == 1) v.crep.set_report_file_name(tpl("c:\\tavrox\\dailyrec.rpt"));
    return true;
}

} // namespace

const std::vector<Tile>& viewer_tiles() {
    static const std::vector<Tile> tiles = {
        {"Image45", "Label55", "Detail Report", true, 1, "Daily Sale Register", Date2::Hidden},
        {"Image17", "Label19", "Summary", false, 2, "Daily Sale summary", Date2::Hidden},
        {"Image20", "Label18", "Cash/Credit", false, 3, "Khadada Reprot", Date2::Hidden},
        {"Image1", "Label40", " Sartau", false, 4, "Deshawar Report", Date2::Hidden},
        {"Image24", "Label17", "Desawar ", false, 5, "Sartau Report", Date2::Hidden},
        {"Image71", "Label75", "Crate Receive Register", false, 701, "Crate Issue Register", Date2::Shown},
        {"Image16", "Label39", "Tavro Tax ", false, 6, "Tavro Tax Report", Date2::Shown},
        {"Image3", "Label3", "User Charge ", true, 66, "User Charge Report", Date2::Shown},
        {"Image80", "Label61", "Labour Rep", false, 15, "Labour Report", Date2::Unchanged},
        {"Label6", "", "", false, 666, "", Date2::Unchanged, Tile::NoShowKeepAll},
        {"Label7", "", "", false, 6666, "", Date2::Unchanged, Tile::NoShowKeepAll},
        {"Image2", "Label1", "Loading Sale Report", false, 14, "Loading List", Date2::Hidden, Tile::LoadingList},
        {"Image33", "Label54", "Complete Arrivals", false, 7, "Complete Lot Detail", Date2::Unchanged},
        {"Image34", "Label56", "Udhar Collection", false, 8, "Udhar Collection", Date2::Unchanged},
        {"Image27", "Label73", "Daily Narration", false, 12, "Daily Narration", Date2::Unchanged},
        {"Command3", "", "", false, 201, "Purchase Register", Date2::Shown, Tile::ShowAtOnce},
        {"Command5", "", "", false, 202, "Purchase Register", Date2::Shown, Tile::ShowAtOnce},
    };
    return tiles;
}

const std::vector<ShowRule>& show_table() {
    static const std::vector<ShowRule> table = {
        direct(6666, build_labour_pending_feed, "c:\\tavrox\\report\\lbr_vqd_new_pend.rpt"),
        direct(666, build_labour_today_feed, "c:\\tavrox\\report\\lbr_vqd_new.rpt"),
        direct(701, build_crate_receive_register_feed, "c:\\tavrox\\report\\crt_regi.rpt"),
        direct(201, build_purchase_register_feed, "c:\\tavrox\\report\\pur_regi.rpt"),
        direct(202, build_purchase_lot_register_feed, "c:\\tavrox\\report\\pur_reg2.rpt"),
        direct(8, build_udhar_collection_feed, "c:\\tavrox\\report\\nnund.rpt"),
        {{2, 7},
         [](gen_rep& v, const FeedRequest& rq) {
             if (!say_empty_result(build_lot_detail_feed(db_conn, rq))) return false;
             if (v.only_complete.value() == 1)
                 dbf_db.remove_if(kFeed, [](const DbfRecord& r) { return r.value("itm_disc").toDouble() == 0; });
             if (rq.variant == QLatin1String("HKX"))
                 dbf_db.update(kFeed, {{QStringLiteral("company"), QString()}, {QStringLiteral("packing"), QString()}},
                               QStringLiteral("taxable"), 1);
             v.crep.set_formulas(0, QStringLiteral("rdate = '") + rq.date1 + QLatin1Char('\''));
             QString path = tpl("c:\\tavrox\\report\\comp.rpt");
             if (rq.report_no == 2) {
                 path = tpl("c:\\tavrox\\dksumm.rpt");
                 if (v.malkhata.value() == 1) path = tpl("c:\\tavrox\\report\\sale_new.rpt");
                 if (v.malkhata_summary.value() == 1) path = tpl("c:\\tavrox\\report\\salens.rpt");
             }
             v.run_template(path);
             return false;
         }},
        {{1},
         [](gen_rep& v, const FeedRequest& rq) {
             v.crep.set_report_file_name(tpl("c:\\tavrox\\daily1.rpt"));
             if (v.sartau_summary.value() == 1) {
                 sale_register_summary(v, rq);
                 return false;
             }
             return v.all_cust.value() == 1 ? customer_summary(v, rq) : true;
         },
         true},
        {{3}, [](gen_rep& v, const FeedRequest&) { v.crep.set_report_file_name(tpl("c:\\tavrox\\daily3.rpt")); return true; }, true},
        {{4}, [](gen_rep& v, const FeedRequest&) { v.crep.set_report_file_name(tpl("c:\\tavrox\\daily4.rpt")); return true; }, true},
        {{5},
         [](gen_rep& v, const FeedRequest& rq) {
             if (rq.variant == QLatin1String("WZK") && commission_firm) {
                 const std::vector<double> totals = credit_sale_totals(db_conn, rq.date1);
                 for (int n = 1; n <= 7; ++n)
                     v.crep.set_formulas(n, QStringLiteral("amt%1 = %2").arg(n).arg(totals[size_t(n)], 0, 'f', 2));
             }
             set_report_date(rq.date1);
             v.crep.set_report_file_name(v.sar_summ.value() == 1 ? tpl("c:\\tavrox\\daily5s.rpt") : tpl("c:\\tavrox\\daily5.rpt"));
             return true;
         },
         true},
        {{6, 66},
         [](gen_rep& v, const FeedRequest& rq) {
             const bool only = rq.report_no == 6 ? v.MTAX_ALL.value() == 1 : v.utax_all.value() == 1;
             if (!say_empty_result(build_tax_day_totals(db_conn, rq, only))) return false;
             v.crep.set_report_file_name(rq.report_no == 6 ? tpl("c:\\tavrox\\mtax.rpt") : tpl("c:\\tavrox\\utax.rpt"));
             return true;
         },
         true},
        {{12}, [](gen_rep& v, const FeedRequest&) { v.crep.set_report_file_name(tpl("c:\\tavrox\\mtaxsumm.rpt")); return true; }, true},
        {{15}, [](gen_rep& v, const FeedRequest&) { v.crep.set_report_file_name(tpl("c:\\tavrox\\lbrsumm.rpt")); return true; }, true},
        {{14},
         [](gen_rep& v, const FeedRequest& rq) {
             if (!say_empty_result(build_customer_day_feed(db_conn, rq))) return false;
             v.crep.set_report_file_name(v.detailed.value() ? tpl("c:\\tavrox\\loading.rpt") : tpl("c:\\tavrox\\loadings.rpt"));
             return true;
         },
         true},
    };
    return table;
}

} // namespace reports

using reports::Date2;
using reports::Tile;

gen_rep::gen_rep() {
    auto* outer = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    outer->addLayout(frames);
    auto* sale_frame = new QGridLayout;
    auto* other_frame = new QGridLayout;
    frames->addLayout(sale_frame);
    frames->addLayout(other_frame);
    sale_frame->addWidget(Label4, 0, 0, 1, 2);
    int sale_row = 1, other_row = 0;
    for (const Tile& t : reports::viewer_tiles()) {
        const QString name = QLatin1String(t.control);
        Control* c = control(name);
        if (!c) {
            if (name.startsWith(QLatin1String("Image"))) c = &images_.emplace_back(this, name);
        }
        QGridLayout* into = t.report_no <= 5 || t.report_no == 701 ? sale_frame : other_frame;
        int& row = into == sale_frame ? sale_row : other_row;
        if (c) into->addWidget(*c, row, 0);
        if (*t.label) {
            Label& l = labels_.emplace_back(this, QLatin1String(t.label), QLatin1String(t.label_caption));
            into->addWidget(l, row, 1);
            if (t.label_clicks) l.on_click([this, &t] { tile_Click(t); });
        }
        ++row;
        if (c) c->on_click([this, &t] { tile_Click(t); });
    }
    sale_frame->addWidget(pur_check, sale_row, 0);
    sale_frame->addWidget(malkhata, sale_row, 1);
    sale_frame->addWidget(malkhata_summary, ++sale_row, 0);
    sale_frame->addWidget(sar_summ, sale_row, 1);
    sale_frame->addWidget(Command6, ++sale_row, 0);
    sale_frame->addWidget(Club, sale_row, 1);
    sale_frame->addWidget(Command4, ++sale_row, 0);
    other_frame->addWidget(MTAX_ALL, other_row, 0);
    other_frame->addWidget(utax_all, other_row, 1);
    other_frame->addWidget(Image30, ++other_row, 0);
    other_frame->addWidget(Label46, other_row, 1);
    other_frame->addWidget(cust_stat, ++other_row, 0);
    other_frame->addWidget(detailed, other_row, 1);
    other_frame->addWidget(summ, ++other_row, 0);
    other_frame->addWidget(Label9, other_row, 1);
    other_frame->addWidget(Command2, ++other_row, 0);

    auto* range = new QGridLayout;
    outer->addLayout(range);
    range->addWidget(rep_name, 0, 0, 1, 4);
    range->addWidget(lbl_date, 1, 0);
    range->addWidget(date1, 1, 1);
    range->addWidget(date2, 1, 2);
    range->addWidget(chk_date_all, 1, 3);
    range->addWidget(mview, 2, 0, 1, 4);
    const std::pair<int, CheckBox*> boxes[] = {{0, &all_cust}, {1, &sartau_summary}, {2, &only_complete},
                                               {3, &process_flow}, {4, &mtax_paid}, {5, &join_firm}};
    auto* options = new QHBoxLayout;
    for (const auto& [i, box] : boxes) {
        Q_UNUSED(i);
        options->addWidget(*box);
    }
    outer->addLayout(options);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_show);
    buttons->addWidget(Command1);
    outer->addLayout(buttons);
    mview.set_visible(false);

    set_flow({&date1, &date2, &cmd_show});
    cmd_show.on_click([this] { cmd_show_Click(); });
    Command1.on_click([this] { unload(); });
    Command2.on_click([] { tiles::open_screen(QStringLiteral("sale_summ"), QStringLiteral("Cash Sale Summary")); });
    Label9.on_click([] { tiles::open_screen(QStringLiteral("ugai_report"), QStringLiteral("Daily Summary")); });
    Command4.on_click([this] { Command4_Click(); });
    Command6.on_click([this] { Command6_Click(); });
    Image30.on_click([this] { Image30_Click(); });
    cust_stat.on_click([this] {
        Label46.set_caption(cust_stat.value() == 1 ? QStringLiteral("Customer Stat") : QStringLiteral("Customer Bill"));
    });
    chk_date_all.on_click([this] { date2.set_visible(true); });
    date1.on_key_down([this](int& k, int shift) { date1_KeyDown(k, shift); });
    date1.on_lost_focus([this] {
        if (!date2.visible()) date2.set_text(date1.text());
    });
    date1.on_click([this] {
        mview.set_visible(true);
        calendar_target = 1;
        date2.set_text(date1.text());
    });
    date2.on_click([this] {
        mview.set_visible(true);
        calendar_target = 2;
    });
    mview.on_date_click([this](const QDate& d) {
        TextBox& box = calendar_target == 2 ? date2 : date1;
        if (calendar_target != 1 && calendar_target != 2) return;
        box.set_text(d.toString(QStringLiteral("dd/MM/yyyy")));
        box.set_focus();
    });
}

void gen_rep::Form_Load() {
    const QString firm_code = setup_text(QStringLiteral("firm_code"));
    if (firm_code == QLatin1String("TQZ")) join_firm.set_value(1);
    if (firm_code == QLatin1String("VWQ")) cust_stat.set_value(1);
    set_caption(QStringLiteral("Report Viwer") + QString(30, QLatin1Char(' ')) + company_name + QLatin1Char('(') + login_fin_year +
                QLatin1Char(')'));
    load_report_names();
    const QDate today = clock::today();
    mview.set_value(today);
    cmd_show.set_caption(QStringLiteral("&Show"));
    date1.set_text(today.toString(QStringLiteral("dd/MM/yyyy")));
    date2.set_text(date1.text());
}

Control& gen_rep::tile_control(const QString& name) {
    Control* c = control(name);
    if (!c) throw std::invalid_argument(("gen_rep has no control " + name).toStdString());
    return *c;
}

void gen_rep::tile_Click(const Tile& t) {
    report_no = t.report_no;
    if (t.extra != Tile::NoShowKeepAll) chk_date_all.set_value(0);
    if (*t.title) rep_name.set_caption(QLatin1String(t.title));
    else if (auto* l = qobject_cast<Label*>(control(QLatin1String(t.control)))) rep_name.set_caption(l->caption());
    if (t.date2 == Date2::Hidden) date2.set_visible(false);
    if (t.date2 == Date2::Shown) date2.set_visible(true);
    switch (t.extra) {
    case Tile::LoadingList:
        join_firm.set_value(1);
        all_cust.set_value(1);
        all_cust.set_visible(false);
        date1.set_focus();
        return;
    case Tile::NoShowKeepAll: return;
    case Tile::ShowAtOnce:
        show_form();
        cmd_show_Click();
        return;
    case Tile::None: show_form(); return;
    }
}

void gen_rep::Image30_Click() {
    QString target;
    if (login_name.trimmed().toUpper() == QLatin1String("HZM")) target = QStringLiteral("hzm_bill");
    else if (variant_code == QLatin1String("ZU") || variant_code == QLatin1String("VQD"))
        target = cust_stat.value() == 1 ? QStringLiteral("cust_bill") : QStringLiteral("nCust_bill");
    else target = cust_stat.value() == 1 ? QStringLiteral("nCust_bill") : QStringLiteral("cust_bill");
    tiles::open_screen(target, Label46.caption());
}

void gen_rep::date1_KeyDown(int& key_code, int) {
    int days = 0;
    if (key_code == vbKeyUp) days = -1;
    else if (key_code == vbKeyDown) days = 1;
    else if (key_code == vbKeyPageUp) days = -30;
    else if (key_code == vbKeyPageDown) days = 30;
    if (days != 0) {
        // Text that is no date is left as it is (the keys move real dates only).
        const QDate d = reports::feed_date(date1.text());
        if (d.isValid()) date1.set_text(d.addDays(days).toString(QStringLiteral("dd/MM/yyyy")));
    }
    date2.set_text(date1.text());
}

reports::FeedRequest gen_rep::request() const {
    reports::FeedRequest rq = reports::FeedRequest::current(report_no, date1.text().trimmed(),
                                                            date2.visible() ? date2.text().trimmed() : date1.text().trimmed());
    rq.join_firm = join_firm.value() == 1;
    rq.mtax_paid = mtax_paid.value() == 1;
    rq.sartau_summary = sartau_summary.value() == 1;
    return rq;
}

bool gen_rep::check_dates() {
    const reports::FeedRequest rq = request();
    if (reports::feed_date(rq.date1).isValid() && reports::feed_date(rq.date2).isValid()) return true;
    msg_box(QStringLiteral("Please enter the date as dd/mm/yyyy"), vbOKOnly, vbExclamation, QStringLiteral("Invalid Date"));
    date1.set_focus();
    return false;
}

bool gen_rep::run_template(const QString& path) {
    const reports::FeedRequest rq = request();
    crep.set_formulas(9, QStringLiteral("period = '%1 To %2'").arg(rq.date1, rq.date2));
    crep.set_report_file_name(path);
    return crep.set_action(1);
}

void gen_rep::cmd_show_Click() {
    if (rep_name.caption().trimmed().isEmpty()) {
        msg_box(QStringLiteral("Please Select Report Option"), vbOKOnly, vbNoIcon, QStringLiteral("Report not selected"));
        return;
    }
    if (report_no <= 0) return;
    if (!check_dates()) return;
    const reports::FeedRequest rq = request();
    const reports::ShowRule* rule = nullptr;
    const reports::ShowRule* general = nullptr;
    for (const reports::ShowRule& r : reports::show_table()) {
        if (std::find(r.numbers.begin(), r.numbers.end(), report_no) != r.numbers.end()) rule = &r;
        if (r.general && !general) general = &r;
    }
    if (rule && !rule->general) {
        rule->run(*this, rq);
        return;
    }
    // The general branch: the day sale feed, the report's own steps, "Join firms", the run. The
    // sale register summary always works on a day sale feed of this period.
    if (all_cust.value() == 0 || (report_no == 1 && sartau_summary.value() == 1)) {
        if (!reports::say_empty_result(reports::build_day_sale_feed(db_conn, rq))) return;
    }
    if (rule && !rule->run(*this, rq)) return;
    if (join_firm.value() == 1) {
        dbf_db.update(QStringLiteral("dbill"), {{QStringLiteral("comp_name"), QStringLiteral("Daily Report")},
                                                {QStringLiteral("add1"), QString()},
                                                {QStringLiteral("add2"), QString()},
                                                {QStringLiteral("add3"), QString()}});
    }
    run_template(crep.report_file_name());
}

void gen_rep::Command6_Click() {
    if (!check_dates()) return;
    reports::FeedRequest rq = request();
    if (!reports::say_empty_result(reports::build_sartau_summary_feed(db_conn, rq))) return;
    dbf_db.update(QStringLiteral("dbill"), {{QStringLiteral("city"), rq.date1}});
    run_template(Club.value() == 1 ? QStringLiteral("c:\\tavrox\\daily5cs.rpt") : QStringLiteral("c:\\tavrox\\daily5s.rpt"));
}

void gen_rep::Command4_Click() {
    if (!check_dates()) return;
    if (!reports::say_empty_result(reports::build_arrival_sales_copy(db_conn, request()))) return;
    run_template(QStringLiteral("c:\\tavrox\\report\\nakal.rpt"));
}

TAVRO_REGISTER_FORM(gen_rep)

} // namespace tavro
