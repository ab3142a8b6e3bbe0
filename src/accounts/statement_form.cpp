#include "accounts/statement_form.h"

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/clock/clock.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <stdexcept>

namespace tavro {

QString statement_caption(const QString& kind, int agent, int comm_agency) {
    if (kind == QLatin1String("T")) return QStringLiteral("Trial Balance");
    if (kind == QLatin1String("P"))
        return agent == 1 && comm_agency != 1 ? QStringLiteral("Income & Expenditure ") : QStringLiteral("Profit & Loss A/c");
    if (kind == QLatin1String("B")) return QStringLiteral("Balance sheet");
    if (kind == QLatin1String("R")) return QStringLiteral("Trading Account");
    return {};
}

StatementForm::StatementForm() {
    set_caption(QStringLiteral("Trial Balance"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    auto* f1 = new QGridLayout(Frame1.widget());
    // The options panel stands over the grid until a run hides it.
    options_ = new QGridLayout(Frame2.widget());
    options_->addWidget(type_cap, 0, 0, 1, 4);
    options_->addWidget(lbl_date, 1, 0);
    options_->addWidget(Text1, 1, 1);
    options_->addWidget(mview, 2, 1, 1, 3);
    auto* f3 = new QGridLayout(Frame3.widget());
    f3->addWidget(style1, 0, 0);
    f3->addWidget(style2, 1, 0);
    options_->addWidget(Frame3, 3, 0, 1, 2);
    options_->addWidget(open_only, 4, 0);
    options_->addWidget(Command1, 5, 0);
    options_->addWidget(Command8, 5, 3);
    update_ = new QGridLayout(upd_frame.widget());
    update_->addWidget(open_check, 0, 0);
    update_->addWidget(Command9, 9, 0);
    books.place_update_controls(update_, 5);
    f1->addWidget(Frame2, 0, 0);
    f1->addWidget(upd_frame, 0, 1);
    f1->addWidget(grid_show, 1, 0, 1, 2);
    f1->addWidget(books.List1, 3, 0, 1, 2);
    grid_show.widget()->setMinimumSize(700, 360);
    buttons_ = new QGridLayout;
    buttons_->addWidget(Command4, 0, 0);
    buttons_->addWidget(Command3, 0, 1);
    buttons_->addWidget(Command2, 0, 9);
    f1->addLayout(buttons_, 2, 0, 1, 2);

    mview.set_visible(false);
    upd_frame.set_visible(false);
    Command8.set_visible(false);
    style1.set_value(true);
    open_check.set_value(1);
    show_listing(empty_statement_listing(QLatin1Char('T')));

    set_flow({&Text1, &style1, &open_only, &Command1});
    Text1.on_got_focus([this] { mview.set_visible(true); });
    mview.on_date_click([this](const QDate& d) { Text1.set_text(d.toString(QStringLiteral("dd/MM/yyyy"))); });
    Command1.on_click([this] { Command1_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command4.on_click([this] { Frame2.set_visible(true); });
    Command2.on_click([this] { unload(); });
    Command8.on_click([this] { upd_frame.set_visible(true); });
    Command9.on_click([this] { upd_frame.set_visible(false); });
}

void StatementForm::Form_Load() {
    Text1.set_mask(QStringLiteral("99/99/9999"));
    Text1.set_text(clock::today().toString(QStringLiteral("dd/MM/yyyy")));
}

void StatementForm::Form_Activate() {
    const QString caption =
        statement_caption(balance_mode, setup_int(QStringLiteral("agent")), setup_int(QStringLiteral("comm_agency")));
    if (!caption.isEmpty()) set_caption(caption);
    type_cap.set_caption(this->caption());
    mview.set_value(clock::today());
}

StatementRequest StatementForm::request() const {
    StatementRequest r = StatementRequest::from_state(balance_mode.isEmpty() ? QLatin1Char('T') : balance_mode.at(0),
                                                      Text1.text());
    r.open_only = open_only.value() == 1;
    r.two_column = style2.value();
    r.round_off_text = round_off_text;
    return r;
}

StatementPrint StatementForm::print_texts() const {
    StatementPrint p;
    p.as_on = Text1.text();
    p.round_off_text = round_off_text;
    p.agent = setup_int(QStringLiteral("agent"));
    p.comm_agency = setup_int(QStringLiteral("comm_agency"));
    return p;
}

void StatementForm::Command1_Click() {
    mview.set_visible(false);
    const StatementRequest r = request();
    try {
        check_as_on_date(r.as_on);
    } catch (const std::invalid_argument& e) {
        msg_box(QString::fromUtf8(e.what()), vbExclamation);
        Text1.set_focus();
        return;
    }
    BalanceStatementResult result = run_statement(r);
    show_listing(result.listing);
    result.lock.release();
    report_run(result);
    Frame2.set_visible(false);
    if (r.open_only) {
        for (int c = 3; c <= 6; ++c) grid_show.set_col_width(c, 0);
        grid_show.set_col_width(7, 2500);
        grid_show.set_col_width(8, 2500);
    }
}

void StatementForm::report_run(const BalanceStatementResult& result) {
    if (result.ungrouped_accounts > 0)
        msg_box(QString::number(result.ungrouped_accounts) +
                    QStringLiteral(" account(s) with a balance belong to no account group and are not listed"),
                vbExclamation);
    if (qAbs(result.books_difference) >= 0.005)
        msg_box(QStringLiteral("The books do not balance: debits exceed credits by ") +
                    format_number(result.books_difference, QStringLiteral("###########0.00")),
                vbExclamation);
}

void StatementForm::show_listing(const StatementListing& l) {
    listing_ = l;
    grid_show.set_redraw(false);
    grid_show.set_rows(1);
    grid_show.set_cols(kStatementCols);
    for (int c = 0; c < kStatementCols; ++c) grid_show.set_text_matrix(0, c, l.rows[0][size_t(c)]);
    grid_show.set_rows(std::max(2, int(l.rows.size())));
    for (int r = 1; r < int(l.rows.size()); ++r)
        for (int c = 0; c < kStatementCols; ++c)
            if (!l.rows[size_t(r)][size_t(c)].isEmpty()) grid_show.set_text_matrix(r, c, l.rows[size_t(r)][size_t(c)]);
    for (int c = 0; c < kStatementCols; ++c) grid_show.set_col_width(c, l.widths[size_t(c)]);
    grid_show.set_redraw(true);
}

void StatementForm::Command3_Click() { print_statement(listing_, print_texts(), crep); }

} // namespace tavro
