#include "accounts/cash_book_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/cash_book_audit.h"
#include "core/access_code.h"
#include "core/state.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {
const char* const kTotal = "############.##0";
const char* const kClosing = "###############.##0";

QString book_today() { return format_date(clock::today(), QStringLiteral("dd/mm/yyyy")); }

// A date box's text as the stored form "dd/mm/yyyy", or empty when it is no date.
QString strict_date(const QString& text) {
    const auto d = parse_date_text(text.trimmed());
    return d ? format_date(*d, QStringLiteral("dd/mm/yyyy")) : QString();
}
} // namespace

CashBookWindow::CashBookWindow() {
    auto* outer = new QVBoxLayout(this);
    top_row = new QHBoxLayout;
    top_row->addWidget(Check2);
    top_row->addWidget(Label1);
    top_row->addWidget(Text1);
    top_row->addWidget(Text2);
    top_row->addWidget(Command1);
    top_row->addWidget(lopen);
    top_row->addStretch(1);
    outer->addLayout(top_row);
    auto* heads = new QHBoxLayout;
    heads->addWidget(Label2, 1);
    heads->addWidget(Label3, 1);
    outer->addLayout(heads);
    outer->addWidget(g, 1);
    outer->addWidget(mview);
    bottom_row = new QHBoxLayout;
    bottom_row->addWidget(LDTOT);
    bottom_row->addStretch(1);
    bottom_row->addWidget(LCTOT);
    bottom_row->addWidget(mclose);
    bottom_row->addWidget(Command8);
    bottom_row->addWidget(Command2);
    outer->addLayout(bottom_row);

    Text1.set_max_length(10);
    Text2.set_max_length(10);
    Text2.set_visible(false);
    mview.set_visible(false);
    Command1.on_click([this] { Command1_Click(); });
    Command8.on_click([this] { Command8_Click(); });
    Command2.on_click([this] { unload(); });
    Text1.on_got_focus([this] { mview.set_visible(true); });
    mview.on_date_click([this](const QDate& d) {
        Text1.set_text(format_date(d, QStringLiteral("dd/mm/yyyy")));
        Text1.set_focus();
    });
    Text1.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        if (Text2.visible()) Text2.set_focus();
        else Command1.set_focus();
    });
    g.on_click([this] { mview.set_visible(false); });
}

void CashBookWindow::Form_Load() {
    mview.set_value(clock::today());
    Text1.set_text(book_today());
    set_cash_book_heads(g);
}

CashBookOptions CashBookWindow::options() const { return CashBookOptions::current(); }

QString CashBookWindow::print_template() const { return QStringLiteral("C:\\tavrox\\REPORT\\CASHBK.RPT"); }

void CashBookWindow::show_day(const QString& date, bool block) { show_built_day(build_cash_book_day(db_conn, options(), date), block); }

void CashBookWindow::show_built_day(const CashBookDay& day, bool block) {
    last_day = day;
    if (last_day.shows_opening) {
        opening_balance = last_day.opening;
        lopen.set_caption(format_number(last_day.opening, QLatin1String(kTotal)));
    }
    write_cash_book_day(g, last_day, receipt_row, payment_row, block);
    LDTOT.set_caption(format_number(last_day.receipt_total, QLatin1String(kTotal)));
    LCTOT.set_caption(format_number(last_day.payment_total, QLatin1String(kTotal)));
    mclose.set_caption(format_number(last_day.closing, QLatin1String(kClosing)));
    for (const QString& w : last_day.warnings) msg_box(w);
}

void CashBookWindow::Command1_Click() {
    mview.set_visible(false);
    const QString date = strict_date(Text1.text());
    if (date.isEmpty()) {
        msg_box(QStringLiteral("Invalid Date"));
        return;
    }
    Text1.set_text(date);
    receipt_row = payment_row = 1;
    set_cash_book_heads(g);
    show_day(date, false);
}

void CashBookWindow::Command8_Click() {
    const int rows = std::max(receipt_row, payment_row);
    write_cash_book_feed(dbf_db, g, rows, val(lopen.caption()), val(mclose.caption()), company_name,
                         QStringLiteral("Cash Book for The Date = ") + Text1.text());
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\cashbk.dbf"));
    crep.set_report_file_name(print_template());
    crep.set_destination(preview() ? 0 : 1);
    crep.set_action(1);
}

// --- gNEWCASHBK -----------------------------------------------------------------------------

gNEWCASHBK::gNEWCASHBK() {
    set_caption(QStringLiteral("Cash book(with Summarised Udhar Collection)"));
    top_row->insertWidget(top_row->count() - 1, multi_click);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(moredate);
    boxes->addWidget(Check1);
    boxes->addWidget(udhar_collection);
    boxes->addWidget(club_cash_only);
    boxes->addWidget(Check3);
    boxes->addWidget(print_view);
    boxes->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, boxes);
    bottom_row->insertWidget(0, progress);
    progress.set_visible(false);
    multi_click.set_visible(false);
    multi_click.on_click([this] { multi_click_Click(); });
    moredate.on_click([this] { moredate_Click(); });
    Check3.on_click([this] { Check3_Click(); });
    Text2.on_got_focus([this] { mview.set_visible(true); });

    auto* audit = new QGridLayout(aframe.widget());
    audit->addWidget(Label4, 0, 0);
    audit->addWidget(audit_Date1, 0, 1);
    audit->addWidget(audit_Date2, 0, 2);
    audit->addWidget(Option1, 1, 0);
    audit->addWidget(Option2, 1, 1);
    audit->addWidget(cmb_bank, 1, 2);
    audit->addWidget(Option3, 1, 3);
    audit->addWidget(Command5, 2, 0);
    audit->addWidget(Command4, 2, 1);
    audit->addWidget(Command3, 2, 2);
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, aframe);
    audit_Date1.set_max_length(10);
    audit_Date2.set_max_length(10);
    Option1.set_value(true);
    aframe.set_visible(false);
    audit_Date1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) audit_Date2.set_focus();
    });
    audit_Date2.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command5.set_focus();
    });
    Option2.on_click([this] { Option2_Click(); });
    Command5.on_click([this] { Command5_Click(); });
    Command4.on_click([this] { Command4_Click(); });
    Command3.on_click([this] { Command3_Click(); });
}

void gNEWCASHBK::Form_Load() {
    CashBookWindow::Form_Load();
    moredate.set_value(0);
    moredate_Click();
}

void gNEWCASHBK::Form_Activate() {
    Text1.set_focus();
    static const char* const kTitles[] = {"CASH BOOK", "BANK BOOK", "JOURNAL BOOK"};
    if (cash_book_kind >= 1 && cash_book_kind <= 3)
        set_caption(QString::fromLatin1(kTitles[cash_book_kind - 1]) + QString(20, QLatin1Char(' ')) + QLatin1Char('(') +
                    company_name + QStringLiteral(")  ") + login_fin_year);
    if (cash_book_kind == 2) Label1.set_caption(QStringLiteral("Bank Book Date"));
    if (cash_book_kind == 3) Label1.set_caption(QStringLiteral("journal Book Date"));
    if (cash_book_kind != 1) {
        Check1.set_value(0);
        Check1.set_visible(false);
    }
}

void gNEWCASHBK::Form_KeyDown(int& key_code, int shift) {
    if (key_code == 80 && shift == 2) print_view.set_value(print_view.value() == 1 ? 0 : 1);
}

CashBookOptions gNEWCASHBK::options() const {
    CashBookOptions o = CashBookWindow::options();
    o.combined = Check1.value() == 1 && o.mode == CashBookMode::Cash;
    o.remark_udhar = Check2.value() == 1;
    o.udhar_collection = udhar_collection.value() == 1;
    o.club_cash_only = club_cash_only.value() == 1;
    return o;
}

QString gNEWCASHBK::print_template() const {
    return audit_run ? QStringLiteral("C:\\tavrox\\REPORT\\aCASHBK.RPT") : CashBookWindow::print_template();
}

void gNEWCASHBK::moredate_Click() {
    const bool range = moredate.value() == 1;
    Text2.set_visible(range);
    multi_click.set_visible(range);
    Command1.set_visible(!range);
    LDTOT.set_visible(!range);
    LCTOT.set_visible(!range);
    mclose.set_visible(!range);
}

void gNEWCASHBK::Check3_Click() {
    // The audit prints belong to one firm alone.
    if (variant_code != QLatin1String("VQD")) {
        msg_box(QStringLiteral("You are not Authorised to use this Module"));
        Check3.set_value(0);
        audit_run = false;
        return;
    }
    aframe.set_visible(Check3.value() == 1);
    if (Check3.value() != 1) audit_run = false;
}

void gNEWCASHBK::Option2_Click() {
    cmb_bank.clear();
    bank_codes.clear();
    for (const auto& [name, code] : bank_accounts(db_conn)) {
        cmb_bank.add_item(name);
        bank_codes.push_back(code);
    }
}

void gNEWCASHBK::Command5_Click() {
    const QString from = strict_date(audit_Date1.text()), to = strict_date(audit_Date2.text());
    if (from.isEmpty() || to.isEmpty()) {
        msg_box(QStringLiteral("Please Enter Proper Date format"));
        return;
    }
    VoucherBookRun run;
    run.firm = firm_no;
    // The cash opening before the range, as the book of the from-date shows it.
    Text1.set_text(from);
    const CashBookOptions o = options();
    opening_balance = cash_opening(db_conn, o, from);
    lopen.set_caption(format_number(opening_balance, QLatin1String(kTotal)));
    if (opening_balance != 0) {
        if (receipt_row >= g.rows()) g.set_rows(receipt_row + 1);
        g.set_text_matrix(receipt_row, 1, format_number(opening_balance, QStringLiteral("###########.##0")));
        g.set_text_matrix(receipt_row, 2, QStringLiteral("Opening Balance "));
        ++receipt_row;
    }
    run.from = from;
    run.to = to;
    run.bank_text = cmb_bank.text();
    QString templ = QStringLiteral("c:\\tavrox\\report\\ncashbk.rpt");
    if (Option2.value()) {
        const int i = cmb_bank.list_index();
        if (i < 0 || i >= int(bank_codes.size())) {
            msg_box(QStringLiteral("Please select the bank"));
            return;
        }
        run.book = VoucherBook::Bank;
        run.account = bank_codes[size_t(i)];
        opening_balance = account_opening(db_conn, firm_no, run.account, from);
        templ = QStringLiteral("c:\\tavrox\\report\\nbankbk.rpt");
    } else if (Option3.value()) {
        run.book = VoucherBook::Journal;
        opening_balance = 0;
        templ = QStringLiteral("c:\\tavrox\\report\\njrnbk.rpt");
    } else {
        run.account = o.cash_account;
    }
    run.opening = opening_balance;
    const VoucherBookResult r = fill_voucher_book(db_conn, run);
    if (!r.error.isEmpty()) {
        msg_box(r.error);
        return;
    }
    if (r.rows == 0) {
        msg_box(QStringLiteral("No voucher in this date range"));
        return;
    }
    // The voucher book reads acash itself; the destination is the one the last print used.
    crep.set_data_files(0, QString());
    crep.set_formulas(0, QStringLiteral("period = '%1 To %2'").arg(from, to));
    crep.set_report_file_name(templ);
    crep.set_action(1);
    crep.set_formulas(0, QString());
}

void gNEWCASHBK::Command4_Click() {
    if (!ask_access_code(QStringLiteral("Password Change"))) return;
    if (msg_box(QStringLiteral("Renumber every voucher of this firm, type by type in date order?"), vbYesNo + vbQuestion) != vbYes)
        return;
    renumber_audit_vouchers(db_conn, firm_no);
    msg_box(QStringLiteral("Done"));
}

void gNEWCASHBK::Command3_Click() {
    audit_run = true;
    const QString from = strict_date(audit_Date1.text()), to = strict_date(audit_Date2.text());
    if (from.isEmpty() || to.isEmpty()) {
        msg_box(QStringLiteral("Please Enter Proper Date format"));
        return;
    }
    const QDate last = *parse_date_text(to);
    for (QDate d = *parse_date_text(from); d <= last; d = d.addDays(1)) {
        Text1.set_text(format_date(d, QStringLiteral("dd/mm/yyyy")));
        Command1_Click();
        msg_box(QStringLiteral("Click"));
    }
}

void gNEWCASHBK::multi_click_Click() {
    const QString from = strict_date(Text1.text()), to = strict_date(Text2.text());
    if (from.isEmpty() || to.isEmpty()) {
        msg_box(QStringLiteral("Invalid Date"));
        return;
    }
    const QDate d1 = *parse_date_text(from), d2 = *parse_date_text(to);
    set_cash_book_heads(g);
    g.set_col_width(0, 0);
    write_cash_book_heading(g, 1, from);
    receipt_row = payment_row = 3;
    const int days = d2 < d1 ? 0 : int(d1.daysTo(d2)) + 1;
    progress.set_min(0);
    progress.set_max(std::max(days, 1));
    progress.set_value(0);
    progress.set_visible(days > 1);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The whole range is read at once; each day is laid below the one before as it is built.
    int done = 0;
    const CashBookOptions o = options();
    build_cash_book_days(db_conn, o, from, to, [&](const CashBookDay& day) {
        Text1.set_text(day.date);
        show_built_day(day, true);
        progress.set_value(++done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (done < days) {
            const int r = receipt_row;
            write_cash_book_heading(g, r + 2, format_date(d1.addDays(done), QStringLiteral("dd/mm/yyyy")));
            receipt_row = payment_row = r + 4;
        }
    });
    progress.set_visible(false);
}

// --- aNEWCASHBK -----------------------------------------------------------------------------

aNEWCASHBK::aNEWCASHBK() {
    set_caption(QStringLiteral("Cash book ()"));
    Label1.set_caption(QStringLiteral("DATE "));
    Check2.set_visible(false);
    bottom_row->addWidget(Command3);
    Command3.on_click([this] { Command3_Click(); });
}

CashBookOptions aNEWCASHBK::options() const {
    CashBookOptions o = CashBookWindow::options();
    o.mode = CashBookMode::Cash;
    o.older = true;
    return o;
}

QString aNEWCASHBK::print_template() const { return QStringLiteral("C:\\tavrox\\REPORT\\aCASHBK.RPT"); }

void aNEWCASHBK::Command3_Click() {
    const QString date = Text1.text();
    auto& f = form<gNEWCASHBK>();
    f.load();
    f.Text1.set_text(date);
    f.Check1.set_value(1);
    f.udhar_collection.set_value(1);
    f.show_form();
}

TAVRO_REGISTER_FORM(gNEWCASHBK)
TAVRO_REGISTER_FORM(aNEWCASHBK)

} // namespace tavro
