#include "accounts/book_panel.h"

#include <QGridLayout>

#include "core/access_code.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro {

BookPanel::BookPanel(Form* host)
    : Command10(host, QStringLiteral("Command10"), QStringLiteral("1")),
      Command11(host, QStringLiteral("Command11"), QStringLiteral("2")),
      Command12(host, QStringLiteral("Command12"), QStringLiteral("3")),
      Command15(host, QStringLiteral("Command15"), QStringLiteral("Load Check")),
      Command16(host, QStringLiteral("Command16"), QStringLiteral("Multi")),
      Command18(host, QStringLiteral("Command18"), QStringLiteral("Command18")),
      Command19(host, QStringLiteral("Command19"), QStringLiteral("Sub party corr")),
      Command13(host, QStringLiteral("Command13"), QStringLiteral("Stk_Exp_update")),
      Command17(host, QStringLiteral("Command17"), QStringLiteral("Command17")),
      new_upd(host, QStringLiteral("new_upd"), QStringLiteral("New_update Bkr")),
      start_no(host, QStringLiteral("start_no")),
      ugrid(host, QStringLiteral("ugrid")),
      List1(host, QStringLiteral("List1")),
      Command21(host, QStringLiteral("Command21"), QStringLiteral("Systen Check")),
      Command28(host, QStringLiteral("Command28"), QStringLiteral("CC")),
      eframe(host, QStringLiteral("eframe"), QStringLiteral("System check")),
      List2(host, QStringLiteral("List2")),
      Command22(host, QStringLiteral("Command22"), QStringLiteral("System Check")),
      Command24(host, QStringLiteral("Command24"), QStringLiteral("Referesh System")),
      Command26(host, QStringLiteral("Command26"), QStringLiteral("Update Part2")),
      Command25(host, QStringLiteral("Command25"), QStringLiteral("O&kay")),
      Frame6(host, QStringLiteral("Frame6"), QStringLiteral("Frame6")),
      egrid(host, QStringLiteral("egrid")),
      Command7(host, QStringLiteral("Command7"), QStringLiteral("Command7")),
      host_(host) {
    List1.set_visible(false);
    eframe.set_visible(false);
    Frame6.set_visible(false);
    lay_out_system_check();
    lay_out_duplicate_keys();
    ugrid.set_cols(5);
    ugrid.set_rows(2);
    Command10.on_click([this] { Command10_Click(); });
    Command11.on_click([this] { Command11_Click(); });
    Command12.on_click([this] { Command12_Click(); });
    Command15.on_click([this] { Command15_Click(); });
    Command16.on_click([this] { Command16_Click(); });
    Command18.on_click([this] { Command18_Click(); });
    Command19.on_click([this] { Command19_Click(); });
    Command13.on_click([this] { Command13_Click(); });
    Command17.on_click([this] { Command17_Click(); });
    new_upd.on_click([this] { new_upd_Click(); });
    Command21.on_click([this] { eframe.set_visible(true); });
    Command22.on_click([this] { Command22_Click(); });
    Command24.on_click([this] { Command24_Click(); });
    Command26.on_click([this] { Command26_Click(); });
    Command25.on_click([this] {
        List1.set_visible(false);
        eframe.set_visible(false);
    });
    Command28.on_click([this] { Command28_Click(); });
    Command7.on_click([this] { Command7_Click(); });
}

void BookPanel::lay_out_duplicate_keys() {
    auto* g = new QGridLayout(Frame6.widget());
    g->addWidget(egrid, 0, 0);
    g->addWidget(Command7, 1, 0);
}

void BookPanel::Command7_Click() { show_check(books::duplicate_keys(firm_no, db_conn), egrid); }

void BookPanel::place_update_controls(QGridLayout* layout, int row) {
    int c = 0;
    for (CommandButton* b : {&Command10, &Command11, &Command12, &Command15, &Command18})
        layout->addWidget(*b, row, c++);
    c = 0;
    for (CommandButton* b : {&Command16, &Command17, &Command13, &new_upd})
        layout->addWidget(*b, row + 1, c++);
    layout->addWidget(start_no, row + 2, 0);
    layout->addWidget(Command19, row + 2, 1);
    layout->addWidget(ugrid, row + 3, 0, 1, 5);
    ugrid.widget()->setMinimumSize(420, 160);
}

void BookPanel::lay_out_system_check() {
    auto* g = new QGridLayout(eframe.widget());
    g->addWidget(List2, 0, 0, 1, 4);
    g->addWidget(Command22, 1, 0);
    g->addWidget(Command24, 1, 1);
    g->addWidget(Command26, 1, 2);
    g->addWidget(Command25, 1, 3);
    List2.widget()->setMinimumSize(360, 240);
}

std::vector<int> BookPanel::firms() const { return books::firms_upto(setup_int(QStringLiteral("tot_firms"))); }

void BookPanel::report(const books::RepairReport& r) {
    msg_box(r.text(), vbOKOnly, r.completed() ? vbInformation : vbExclamation);
}

void BookPanel::show_check(const books::BookCheck& check) { show_check(check, ugrid); }

void BookPanel::show_check(const books::BookCheck& check, FlexGrid& ugrid) {
    // The grid grows with the list: every finding is shown.
    ugrid.set_redraw(false);
    ugrid.set_rows(1);
    ugrid.clear();
    ugrid.set_cols(5);
    ugrid.set_rows(std::max(2, int(check.rows.size()) + 1));
    for (int c = 0; c < 4 && c < check.heads.size(); ++c) ugrid.set_text_matrix(0, c, check.heads[c]);
    ugrid.set_text_matrix(0, 4, QStringLiteral("Firm"));
    int row = 1;
    for (const books::CheckRow& r : check.rows) {
        if (!r.gap) {
            ugrid.set_text_matrix(row, 0, QString::number(row));
            ugrid.set_text_matrix(row, 1, r.key);
            ugrid.set_text_matrix(row, 2, r.name);
            ugrid.set_text_matrix(row, 3, r.amount);
            ugrid.set_text_matrix(row, 4, QString::number(r.firm));
        }
        ++row;
    }
    ugrid.set_redraw(true);
    if (!check.skipped.isEmpty())
        msg_box(QStringLiteral("Not checked:\n") + check.skipped.join(QLatin1Char('\n')), vbOKOnly, vbExclamation);
}

void BookPanel::Command10_Click() { show_check(books::net_amount_check(firms(), db_conn)); }
void BookPanel::Command11_Click() { show_check(books::arrival_sale_check(firms(), db_conn)); }
void BookPanel::Command12_Click() { show_check(books::arrival_expense_check(firms(), db_conn)); }
void BookPanel::Command15_Click() { show_check(books::loading_journal_check(firms(), db_conn)); }

void BookPanel::Command18_Click() {
    show_check(books::lots_without_header(firms(), db_conn));
    msg_box(QStringLiteral("over"));
}

void BookPanel::Command16_Click() {
    show_check({{QStringLiteral("Sno"), QStringLiteral("stk no"), QStringLiteral(" No "), QStringLiteral("Date")}, {}, {}});
    report(books::mark_multi_lot_arrivals(firms(), db_conn));
}

void BookPanel::Command19_Click() {
    const qint64 start = qint64(std::max(0.0, val(start_no.text())));
    const auto confirm = [](int n) {
        return msg_box(QString::number(n) + QStringLiteral(" empty lot(s) (no bags, weight or sale, matching no sale line) "
                                                           "can be deleted. Delete them?"),
                       vbYesNo, vbQuestion) == vbYes;
    };
    const books::RepairReport r = books::correct_sub_parties(firm_no, start, confirm, db_conn);
    report(r);
}

void BookPanel::Command13_Click() {
    report(books::rebuild_stock_expenses(firms(), setup_int(QStringLiteral("stk_Exp_seperate")) == 1, true, db_conn));
}

void BookPanel::Command17_Click() { report(books::rebuild_stock_lines(firms(), db_conn)); }

void BookPanel::new_upd_Click() {
    if (lists_stray_expenses && lists_stray_expenses()) {
        List1.set_visible(true);
        List1.clear();
        try {
            for (const QString& line : books::stray_lot_expenses(firm_no, db_conn)) List1.add_item(line);
        } catch (const DbError& e) {
            List1.add_item(e.text());
        }
    }
    const books::RepairReport recount = books::recount_stock(books::RecountOptions::current(), firms(), db_conn);
    const books::RepairReport summaries =
        books::rebuild_stock_expenses(firms(), setup_int(QStringLiteral("stk_Exp_seperate")) == 1, false, db_conn);
    msg_box(recount.text() + QStringLiteral("\n\n") + summaries.text(), vbOKOnly,
            recount.completed() && summaries.completed() ? vbInformation : vbExclamation);
}

void BookPanel::Command22_Click() {
    List2.clear();
    const std::vector<int> all = firms();
    for (int n : all) {
        if (all.size() > 1) List2.add_item(QStringLiteral("Firm %1").arg(n));
        try {
            for (const QString& line : books::system_check(n, db_conn)) List2.add_item(line);
        } catch (const DbError& e) {
            List2.add_item(QStringLiteral("Firm %1 not checked: %2").arg(n).arg(e.text()));
        }
    }
}

void BookPanel::Command24_Click() {
    new_upd_Click();
    Command22_Click();
}

void BookPanel::Command26_Click() { report(books::repair_net_amounts(firms(), db_conn)); }

void BookPanel::Command28_Click() {
    // Replaces a month of vouchers: for the administrator with the day's operator code.
    if (!refuse_unless_admin() || !ask_access_code()) return;
    const QString answer = input_box(QStringLiteral("enter Month")).trimmed();
    const double month = val(answer);
    if (answer.isEmpty() || month != std::floor(month) || month < 1 || month > 12) {
        msg_box(QStringLiteral("The month must be a number from 1 to 12: nothing was changed."), vbOKOnly, vbExclamation);
        return;
    }
    const int m = int(month);
    const int year = books::year_of_month(m, fin_start_year);
    const auto counts = books::voucher_month_counts(restore_firm, m, year, db_conn);
    if (!counts) {
        msg_box(QStringLiteral("There is no copy of firm %1's vouchers to restore from: nothing was changed.").arg(restore_firm),
                vbOKOnly, vbExclamation);
        return;
    }
    const QString period = QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(year);
    if (msg_box(QStringLiteral("Firm %1, %2: the %3 voucher line(s) of the month will be replaced by the %4 line(s) of the copy. "
                               "Go on?")
                    .arg(restore_firm)
                    .arg(period)
                    .arg(counts->in_books)
                    .arg(counts->in_copy),
                vbYesNo, vbQuestion) != vbYes)
        return;
    report(books::restore_voucher_month(restore_firm, m, year, db_conn));
}

} // namespace tavro
