#include "accounts/balance_form.h"

#include "core/setup_access.h"
#include "main/tiles.h"
#include "platform/sheets/workbook.h"

#include <QGridLayout>
#include <QLayout>

namespace tavro {

frm_balance::frm_balance() {
    options_layout()->addWidget(update, 4, 1);
    options_layout()->addWidget(Check1, 4, 2);
    options_layout()->addWidget(lbl_round, 1, 2);
    options_layout()->addWidget(txt_round, 1, 3);
    auto* f4 = new QGridLayout(Frame4.widget());
    f4->addWidget(Option1, 0, 0);
    f4->addWidget(Option2, 1, 0);
    f4->addWidget(Option3, 2, 0);
    options_layout()->addWidget(Frame4, 3, 2, 1, 2);
    update_layout()->addWidget(farmer_check, 1, 0);
    update_layout()->addWidget(sale_check, 2, 0);
    update_layout()->addWidget(cash_check, 3, 0);
    update_layout()->addWidget(Only_gross, 4, 0);
    buttons_layout()->addWidget(Command29, 0, 2);
    buttons_layout()->addWidget(Command27, 0, 3);
    buttons_layout()->addWidget(show_comp, 0, 4);
    auto* f5 = new QGridLayout(Frame5.widget());
    f5->addWidget(Command5, 0, 0);
    f5->addWidget(Command6, 0, 1);
    options_layout()->addWidget(Frame5, 6, 0, 1, 4);
    Frame5.set_visible(false);
    // The system check panel and the voucher restore.
    options_layout()->addWidget(books.Command21, 7, 0);
    options_layout()->addWidget(books.Command28, 7, 1);
    layout()->addWidget(books.eframe);
    layout()->addWidget(books.Frame6);
    books.lists_stray_expenses = [] {
        return setup_int(QStringLiteral("comm_agency")) == 1 && setup_int(QStringLiteral("cash_sale_manual")) != 1;
    };
    Check1.set_value(1);
    Option1.set_value(true);
    farmer_check.set_value(1);
    sale_check.set_value(1);
    cash_check.set_value(1);
    set_flow({&Text1, &txt_round, &style1, &open_only, &update, &Command1});
    txt_round.on_change([this] { round_off_text = txt_round.text(); });
    Command29.on_click([this] { Command29_Click(); });
    Command27.on_click([this] { Command27_Click(); });
    Command5.on_click([this] { Command5_Click(); });
    Command6.on_click([this] { Command6_Click(); });
    show_comp.on_click([] { tiles::open_screen(QStringLiteral("comp_chart"), QStringLiteral("Show Compararion")); });
}

frm_balance::~frm_balance() = default;

BalanceStatementResult frm_balance::run_statement(const StatementRequest& request) {
    if (run_kind == RunKind::Books) return run_balance_books(request, db_conn);
    if (run_kind == RunKind::Relist) return relist_balance_statement(request, db_conn);
    BalanceStatementRun run;
    run.statement = request;
    run.split_date = split_date;
    run.update = update.value() == 1;
    run.open_check = open_check.value() == 1;
    run.farmer_check = farmer_check.value() == 1;
    run.sale_check = sale_check.value() == 1;
    run.cash_check = cash_check.value() == 1;
    run.only_gross = Only_gross.value() == 1;
    BalanceStatementResult r = run_balance_statement(run, db_conn);
    split_date = r.split_date;
    return r;
}

void frm_balance::report_run(const BalanceStatementResult& result) {
    for (const QString& head : result.created_heads) msg_box(QStringLiteral("Not Defined   -> ") + head, vbInformation);
    if (result.opening_difference)
        msg_box(QStringLiteral("Difference in Opening Balance is") +
                format_number(*result.opening_difference, QStringLiteral("########.#0")));
    StatementForm::report_run(result);
}

void frm_balance::Command29_Click() {
    if (listing().two_column) {
        msg_box(QStringLiteral("Print New prints the single-column statement: show it with \"Single Column\" first"),
                vbInformation);
        return;
    }
    print_trial_statement(listing(), print_texts(), crep);
}

void frm_balance::Command5_Click() {
    run_kind = RunKind::Books;
    Command1_Click();
    run_kind = RunKind::Show;
}

void frm_balance::Command6_Click() {
    run_kind = RunKind::Relist;
    Command1_Click();
    run_kind = RunKind::Show;
}

void frm_balance::Command27_Click() {
    try {
        exported = export_grid_to_excel(grid_show);
        exported->show();
    } catch (const WorkbookError& e) {
        msg_box(e.text(), vbExclamation);
    }
}

TAVRO_REGISTER_FORM(frm_balance)
} // namespace tavro

