#include "accounts/acc_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "accounts/cash_balance.h"
#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro {

namespace {
const char* const kMoney = "#######.00";
}

ACC_LIST::ACC_LIST() {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1.widget());
    const std::array<OptionButton*, 11> kinds{&zall, &zrcpt, &zpmt, &zjournal, &zcashr, &zcashp,
                                              &zcontra, &zbankr, &zbankp, &PET_cASH, &zbikri};
    for (size_t i = 0; i < kinds.size(); ++i) g->addWidget(*kinds[i], int(i % 4), int(i / 4));
    g->addWidget(customer_Chk, 0, 3);
    g->addWidget(Check3, 1, 3);
    g->addWidget(Check2, 2, 3);
    g->addWidget(small, 3, 3);
    auto* a = new QHBoxLayout(ac_frame.widget());
    a->addWidget(dop);
    a->addWidget(cop);
    a->addWidget(bop);
    a->addWidget(cmb_name1, 1);
    g->addWidget(ac_frame, 4, 0, 1, 3);
    auto* r = new QHBoxLayout(Frame2.widget());
    r->addWidget(Text5);
    r->addWidget(lbl_to);
    r->addWidget(Text6);
    g->addWidget(Frame2, 4, 3);
    auto* d = new QHBoxLayout;
    d->addWidget(Text1);
    d->addWidget(Text2);
    d->addWidget(Command1);
    d->addWidget(Command15);
    d->addWidget(Command13);
    g->addLayout(d, 5, 0, 1, 4);
    outer->addWidget(GRID, 1);
    auto* t = new QHBoxLayout;
    t->addWidget(Text3);
    t->addStretch(1);
    t->addWidget(Command2);
    t->addStretch(1);
    t->addWidget(Text4);
    outer->addLayout(t);

    zall.set_value(true);
    Check3.set_value(1);
    ac_frame.set_visible(false);
    Frame2.set_visible(false);
    Text1.set_max_length(10);
    Text2.set_max_length(10);

    Command1.on_click([this] { Command1_Click(); });
    Command15.on_click([this] { Command15_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command13.on_click([this] { unload(); });
    Check2.on_click([this] {
        Frame2.set_visible(Check2.value() == 1);
        if (Check2.value() == 1) Text5.set_focus();
    });
    Check3.on_click([this] {
        if (Check3.value() == 1) {
            ac_frame.set_visible(false);
            return;
        }
        ac_frame.set_visible(true);
        dop.set_value(true);
        cmb_name1.set_focus();
    });
    Text1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Text2.set_focus();
    });
    cmb_name1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command1.set_focus();
    });
    GRID.on_dbl_click([this] { GRID_DblClick(); });
    GRID.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) GRID_DblClick();
    });
}

void ACC_LIST::Form_Load() {
    cmb_name1.clear();
    account_codes.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select code, name from tbl_client order by name"))) {
        cmb_name1.add_item(r.value(1).toString());
        account_codes.push_back(r.value(0).toString());
    }
    if (cmb_name1.list_count() > 0) cmb_name1.set_list_index(0);
    empty_display_count = 0;
    const QString today = format_date(clock::today(), date_format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : date_format);
    Text1.set_text(today);
    Text2.set_text(today);
}

void ACC_LIST::Form_Activate() {
    Command1_Click();
    set_caption(QStringLiteral("Account Entry Check List") + QString(20, QLatin1Char(' ')) + QLatin1Char('(') +
                company_name + QStringLiteral(")  ") + login_fin_year);
}

VoucherCriteria ACC_LIST::criteria() const {
    using K = VoucherCriteria::Kind;
    VoucherCriteria c;
    const std::pair<const OptionButton*, K> kinds[] = {
        {&zrcpt, K::Receipts},     {&zpmt, K::Payments},        {&zjournal, K::Journal}, {&zcashr, K::CashReceipts},
        {&zcashp, K::CashPayments}, {&zcontra, K::Contra},        {&zbankr, K::BankReceipts},
        {&zbankp, K::BankPayments}, {&PET_cASH, K::PettyCashReceived}, {&zbikri, K::Bikri}};
    for (const auto& [option, kind] : kinds)
        if (option->value()) c.kind = kind;
    c.from = Text1.text();
    c.to = Text2.text();
    c.firm = firm_no;
    c.customers_only = customer_Chk.value() == 1;
    c.cash_sale_manual = setup_int(QStringLiteral("cash_sale_manual")) != 0;
    if (Frame2.visible()) {
        c.amount_range = true;
        c.amount_from = val(Text5.text());
        c.amount_to = val(Text6.text());
    }
    if (ac_frame.visible()) {
        const int i = cmb_name1.list_index();
        c.account = i >= 0 && i < int(account_codes.size()) ? account_codes[size_t(i)] : QString();
        c.account_side = dop.value()   ? VoucherCriteria::Side::Debit
                         : cop.value() ? VoucherCriteria::Side::Credit
                         : bop.value() ? VoucherCriteria::Side::Either
                                       : VoucherCriteria::Side::None;
    }
    return c;
}

void ACC_LIST::set_voucher_list_heads() {
    const std::array<std::pair<const char*, int>, 9> heads{{{"VOC_NO", 500}, {"DATE", 1500}, {"TYPE  ", 500},
                                                            {"DEBIT_ACC ", 2500}, {"DEBIT_AMT", 1000},
                                                            {"CREDIT_ACC", 2500}, {"CREDIT_AMT", 1000},
                                                            {"NARRATION", 4000}, {"", 1000}}};
    for (int c = 0; c < 9; ++c) {
        GRID.set_col_width(c, heads[size_t(c)].second);
        GRID.set_text_matrix(0, c, QString::fromLatin1(heads[size_t(c)].first));
    }
}

void ACC_LIST::Command1_Click() {
    Text3.set_text(QString());
    Text4.set_text(QString());
    GRID.clear();
    GRID.set_cols(9);
    GRID.set_rows(2);
    const VoucherSelection s = select_vouchers(criteria());
    const auto rows = db_conn.records(QStringLiteral("SELECT voc_no, vdate, type, dname, debit_amt, cname, credit_amt, "
                                                     "disc, narration FROM ") +
                                          s.table + QStringLiteral(" WHERE ") + s.where + s.order,
                                      s.binds);
    if (rows.empty()) {
        if (empty_display_count > 0) msg_box(QStringLiteral("NO RECORD TO DISPLAY"));
        ++empty_display_count;
        return;
    }
    // As many rows as the selection has (no fixed limit), two more for the discount total.
    GRID.set_rows(int(rows.size()) + 3);
    set_voucher_list_heads();
    set_caption(QStringLiteral("A/c listing"));
    double discounts = 0;
    int row = 1;
    for (const QSqlRecord& r : rows) {
        const QVariant disc = r.value(7);
        GRID.set_text_matrix(row, 0, r.value(0).toString());
        GRID.set_text_matrix(row, 1, r.value(1).toString());
        GRID.set_text_matrix(row, 2, r.value(2).toString());
        GRID.set_text_matrix(row, 3, r.value(3).toString());
        GRID.set_text_matrix(row, 4, format_number(r.value(4).toDouble(), QLatin1String(kMoney)));
        GRID.set_text_matrix(row, 5, r.value(5).toString());
        GRID.set_text_matrix(row, 6, format_number(r.value(6).toDouble() + disc.toDouble(), QLatin1String(kMoney)));
        GRID.set_text_matrix(row, 7, r.value(8).toString());
        GRID.set_text_matrix(row, 8, disc.isNull() ? QString() : disc.toString());
        discounts += disc.toDouble();
        ++row;
    }
    GRID.set_text_matrix(row + 1, 8, QString::number(discounts));
    sum_voucher_list();
}

void ACC_LIST::sum_voucher_list() {
    double debit = 0, credit = 0;
    for (int r = 1; r < GRID.rows(); ++r) {
        debit += val(GRID.text_matrix(r, 4));
        credit += val(GRID.text_matrix(r, 6));
    }
    Text3.set_text(QString::number(debit, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
    Text4.set_text(QString::number(credit, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
}

void ACC_LIST::Command15_Click() {
    // The day list prints the lines the list shows: the same selection, petty cash included.
    const VoucherCriteria c = criteria();
    const VoucherSelection s = select_vouchers(c);
    const bool bikri = c.kind == VoucherCriteria::Kind::Bikri;
    const auto rows = db_conn.records(QStringLiteral("SELECT voc_no, vdate, ref_no, narration, debit_acc, credit_acc, "
                                                     "debit_amt, dname, cname, firm, disc, type, d1, d2, d3, "
                                                     "vdate_stamp, d5, extra FROM ") +
                                          s.table + QStringLiteral(" WHERE ") + s.where + s.order,
                                      s.binds);
    // The discounts of the listed lines by firm index 0 to 4, carried on every row.
    QMap<int, double> discount_by_firm;
    for (const QSqlRecord& r : rows) discount_by_firm[r.value(9).toInt()] += r.value(10).toDouble();
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed);
    dbf_db.clear(feed);
    const QStringList columns{"inv_no",  "inv_date", "qty",     "mit_name", "it_code", "batch",   "amt",
                              "cname",   "cust_name", "company", "rate1",    "discount", "taxable", "taxpaid",
                              "taxfree", "advance",  "other_p", "other_m",  "rate2",   "rate3",   "trade_rate",
                              "net_amt", "net_amt_r", "comp_name", "add1",  "add2",    "add3"};
    const QString head = QStringLiteral("Accounts Entry( From ") + Text1.text() + QStringLiteral(" To ") + Text2.text() +
                         QLatin1Char(')');
    std::vector<QVariantList> out;
    for (const QSqlRecord& r : rows) {
        const QString ref = r.value(2).toString();
        const QDate date = QDate::fromString(r.value(1).toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        out.push_back({r.value(0), date.isValid() ? QVariant(date) : QVariant(), val(ref),
                       bikri ? ref : r.value(3).toString(), r.value(4), r.value(5), r.value(6), r.value(8), r.value(7),
                       r.value(11), r.value(9), r.value(10), r.value(12), r.value(13), r.value(14), val(r.value(15).toString()),
                       r.value(16), r.value(17),
                       discount_by_firm.value(0), discount_by_firm.value(1), discount_by_firm.value(2),
                       discount_by_firm.value(3), discount_by_firm.value(4), company_name, company_address1, head,
                       voucher_kind_title(c.kind)});
    }
    dbf_db.insert_rows(feed, columns, out);
    BILL_PRINT.set_report_file_name(small.value() == 1 ? QStringLiteral("c:\\tavrox\\report\\DAYLISTs.rpt")
                                                       : QStringLiteral("c:\\tavrox\\report\\DAYLIST.rpt"));
    BILL_PRINT.set_destination(0);
    BILL_PRINT.set_action(1);
}

void ACC_LIST::Command2_Click() { rebuild_cash_balance(db_conn, {firm_no, fin_start_year}); }

void ACC_LIST::GRID_DblClick() {
    const int r = GRID.row();
    bool ok = false;
    const int number = GRID.text_matrix(r, 0).trimmed().toInt(&ok);
    if (r < 1 || !ok) return;   // a row without a voucher
    open_voucher = true;
    open_voucher_no = number;
    open_voucher_type = GRID.text_matrix(r, 2);
    tavro::show_form(QStringLiteral("voucher"));
}

TAVRO_REGISTER_FORM(ACC_LIST)

} // namespace tavro
