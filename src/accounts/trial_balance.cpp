#include "accounts/trial_balance.h"

#include "core/state.h"
#include "main/tiles.h"
#include "platform/app/end_program.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tavro {

trial::trial() {
    set_caption(QStringLiteral("Trial Balance Management System"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label1);
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1.widget());
    const std::pair<Image*, Label*> tiles_[] = {{&Image1, &lbl_feed},   {&Image29, &lbl_trial}, {&Image39, &lbl_trading},
                                                {&Image31, &lbl_pl},    {&Image28, &lbl_bs},    {&Image4, &lbl_symbol}};
    int col = 0;
    for (const auto& [image, label] : tiles_) {
        image->widget()->setMinimumSize(64, 64);
        g->addWidget(*image, 0, col);
        g->addWidget(*label, 1, col++);
    }
    g->addWidget(Command3, 2, 0);
    Image1.on_click([] { tiles::open_screen(QStringLiteral("open_trial"), QStringLiteral("Data Feeding")); });
    Image29.on_click([this] { open_statement(QStringLiteral("T")); });
    Image39.on_click([this] { open_statement(QStringLiteral("R")); });
    Image31.on_click([this] { open_statement(QStringLiteral("P")); });
    Command3.on_click([] { end_program(); });
}

void trial::open_statement(const QString& kind) {
    balance_mode = kind;
    form<trial_balance_2>().show_form();
}

trial_balance_2::trial_balance_2() {
    set_caption(QStringLiteral("Trial Balance"));
    open_only.set_value(1);
    // The update panel's checks and repairs; no system check panel or voucher restore here.
    books.Command21.set_visible(false);
    books.Command28.set_visible(false);
    books.lists_stray_expenses = [] { return variant_code != QLatin1String("VQD"); };
}

BalanceStatementResult trial_balance_2::run_statement(const StatementRequest& request) {
    return run_trial_statement(request, open_check.value() == 1, db_conn);
}

TAVRO_REGISTER_FORM(trial)
TAVRO_REGISTER_FORM(trial_balance_2)
} // namespace tavro

