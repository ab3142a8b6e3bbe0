// The day grid of the sale-entry base: its heads and widths per mode (profile data), the fill
// with its order, "Dont Refresh" and "show last 5", the totals under it, the look options and
// the export to a workbook.
#include <QSqlRecord>
#include <QTimer>

#include "accounts/statement_print.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "entry/sale_base/sale_entry_form.h"
#include "platform/db/date_column.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::sale {

namespace {
const QString kAmountFormat = QStringLiteral("###########.#0");
// Columns of the grid shown with two decimals; the others as stored.
bool two_decimals(int col) {
    return col == 9 || col == 11 || col == 13 || col == 14 || col == 15 || col == 16 || col == 26 || col == 27;
}
// Grid columns 1 to 30 from the line, then what the name column needs for cash and loading lines.
const char* const kGridSelect =
    "SELECT id, date, client_code, name, lot_id, item_code, marka, bag, gwt, dwt, nwt, rate, rate2, amt, "
    "tulai + loading, mtax, comm, dal, bardana, user_charge, net_amt, disc, other_chg, agent, pkg_code, tulai, "
    "loading, stk_id, cash_name, cash_code, pursale_type, unique_code FROM %1 WHERE stk_no = ?";
constexpr int kGridColumns = 30;   // columns 1..30 come from the statement
} // namespace

void SaleEntryForm::set_bill_grid_header() {
    const int cols = static_cast<int>(profile_.grid_heads.size());
    grid_show.set_cols(cols);
    grid_show.set_rows(std::max(grid_show.rows(), 1));
    grid_show.set_fixed_rows(1);
    const bool load = mode_.is("LOAD");
    const bool crate = mode_.is_crate();
    const bool bikri = mode_.exactly("bikri");
    for (int i = 0; i < cols; ++i) {
        const GridHead& h = profile_.grid_heads[i];
        const char* head = load ? h.load_head : h.head;
        grid_show.set_text_matrix(0, i, head ? QString::fromLatin1(head) : QString());
        int width = h.width;
        if (crate && h.crate_width != kSameWidth) width = h.crate_width;
        else if (bikri && h.bikri_width != kSameWidth) width = h.bikri_width;
        if (!crate && h.needs_setting && setup_int(QString::fromLatin1(h.needs_setting)) == 0) width = 0;
        if (width >= 0) grid_show.set_col_width(i, width);
    }
    // Without separate weights the one weight typed is the net weight.
    if (setup_int(QStringLiteral("netwt")) == 0 && cols > 9) grid_show.set_text_matrix(0, 9, QStringLiteral("Net Wt"));
}

void SaleEntryForm::apply_look(const GridLook& look) {
    for (const auto& [col, width] : look)
        if (col < grid_show.cols()) grid_show.set_col_width(col, width);
}

QString SaleEntryForm::grid_cell(const QSqlRecord& rec, int col) const {
    const QVariant v = rec.value(col - 1);
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QString) return v.toString();
    return two_decimals(col) ? format_number(v.toDouble(), kAmountFormat) : cstr(v.toDouble());
}

void SaleEntryForm::show_entry_lines() {
    if (donotrefresh.value() == 1) {
        if (last_five.value() != 1) {
            grid_show.set_visible(false);
            return;
        }
        grid_show.set_visible(true);
    }
    mview.set_visible(false);
    if (open_arrival == 0 || mode_.table_base.isEmpty()) {
        grid_show.set_rows(1);
        return;
    }
    const bool last5 = last_five.value() == 1;
    const QString date = dates::col(QStringLiteral("date"));
    QStringList keys;
    switch (grid_order) {
    case 1: keys = {QStringLiteral("lot_id"), date, QStringLiteral("id")}; break;
    case 2: keys = {QStringLiteral("marka"), date, QStringLiteral("id")}; break;
    case 3: keys = {QStringLiteral("name"), date, QStringLiteral("id")}; break;
    case 4: keys = {QStringLiteral("id")}; break;   // "Item": in the order entered
    default: keys = last5 ? QStringList{QStringLiteral("id")} : QStringList{date, QStringLiteral("id")}; break;
    }
    // The last five: the last key descending, five rows.
    if (last5) keys.last() += QStringLiteral(" DESC");
    QString sql = QString::fromLatin1(kGridSelect).arg(firm_table_name(mode_.table_base, firm_no)) +
                  QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    if (last5) sql += QStringLiteral(" LIMIT 5");
    const auto rows = db_conn.records(sql, {open_arrival});
    grid_show.set_rows(static_cast<int>(rows.size()) + 1);
    rate2_differs = false;
    const bool crate = mode_.is_crate();
    double bags = 0;
    int r = 1;
    for (const auto& rec : rows) {
        grid_show.set_text_matrix(r, 0, QString::number(r));
        // The row's stripe, without letting other events run halfway through the fill.
        grid_show.set_row(r);
        grid_show.set_col(4);
        grid_show.set_cell_back_color(r % 2 == 1 ? kStripeOdd : kStripeEven);
        for (int c = 1; c <= kGridColumns && c < grid_show.cols(); ++c) grid_show.set_text_matrix(r, c, grid_cell(rec, c));
        const QString code = rec.value(2).toString().trimmed().toUpper();
        if (!rec.value(3).isNull()) {
            if (code == QLatin1String("CASHSALE") && !rec.value(28).isNull())
                grid_show.set_text_matrix(r, 4, rec.value(3).toString() + QStringLiteral(" -> ") + rec.value(28).toString().trimmed());
            else if (code == QLatin1String("SPECIAL") && rec.value(30).toString() == QLatin1String("LOAD") && !rec.value(31).isNull())
                grid_show.set_text_matrix(r, 4, rec.value(3).toString() + QStringLiteral(" -> ") + rec.value(31).toString().trimmed());
        }
        if (mode_.exactly("bikri")) grid_show.set_col_width(7, 1200);
        const double rate = rec.value(11).toDouble(), rate2 = rec.value(12).toDouble();
        if (rate2 > 0 && rate2 != rate) {
            // A second rate unlike the first: shown, and the rate cell marked.
            grid_show.set_col_width(13, 700);
            grid_show.set_text_matrix(0, 13, QStringLiteral("RF"));
            grid_show.set_row(r);
            grid_show.set_col(12);
            grid_show.set_cell_back_color(vbRed);
            rate2_differs = true;
        }
        bags += rec.value(7).toDouble();
        txt_date.set_text(rec.value(1).toString());
        last_line_date = rec.value(1).toString();
        ++r;
    }
    if (crate) grid_show.set_tool_tip(cstr(bags));
    if (mode_.exactly("bikri") && !rows.empty()) grid_show.set_col_width(4, 0);
    if (r > 10) grid_show.set_top_row(r - 6);
    show_bill_totals();
    if (crate && !rows.empty()) grid_show.set_col_width(29, 1500);
}

void SaleEntryForm::show_bill_totals() {
    double bags = 0, gross = 0, net = 0, amount = 0, labour = 0, fee = 0, comm = 0, bardana = 0, net_amount = 0;
    for (int r = 1; r < grid_show.rows(); ++r) {
        grid_show.set_text_matrix(r, 0, QString::number(r));
        auto cell = [&](int c) { return val(grid_show.text_matrix(r, c)); };
        bags += cell(8);
        gross += cell(9);
        net += cell(11);
        amount += cell(14);
        labour += cell(15);
        fee += cell(16);
        comm += cell(17);
        bardana += cell(19);
        net_amount += cell(21);
        last_line_date = grid_show.text_matrix(r, 2);
    }
    gqty.set_caption(format_number(bags, QStringLiteral("#########")));
    bal_label.set_caption(format_number(arrival_lot_bags - bags, QStringLiteral("########")));
    ggwt.set_caption(format_number(gross, kAmountFormat));
    gnetwt.set_caption(format_number(net, kAmountFormat));
    ggamt.set_caption(format_number(amount, kAmountFormat));
    if (auto* gross_label = dynamic_cast<Label*>(control(QStringLiteral("Ggross"))))
        gross_label->set_caption(format_number(amount, kAmountFormat));
    gnetamt.set_caption(format_number(net_amount, kAmountFormat));
    GLBR.set_caption(format_number(labour, kAmountFormat));
    gmtax.set_caption(format_number(fee, kAmountFormat));
    gcomm.set_caption(format_number(comm, kAmountFormat));
    gbrd.set_caption(format_number(bardana, kAmountFormat));
    shown_bags = bags;
    // Every bag of the arrival accounted for: the print button says so.
    const bool complete = bags + arrival_returned + arrival_loaded + arrival_to_cold == arrival_bags;
    if (Control* print = control(QStringLiteral("Command2"))) print->set_back_color(complete ? vbRed : vbWhite);
    if (sale_limit > 0 && amount > sale_limit)
        msg_box(QStringLiteral("Sale figure is Crossing Limit"), vbOKOnly);
    if (mode_.is("LOAD")) {
        GLBR.set_caption(QStringLiteral("--->"));
        gbrd.set_visible(false);
        take_place_of(gnetamt, gbrd);   // the net total shows where the bardana total stood
    }
}

// The bikri lines of an arrival may not pass what its sale lines made.
double SaleEntryForm::arrival_sale_limit() {
    if (mode_.kind != ModeKind::Bikri || open_arrival == 0) return 0;
    const QVariant v = db_conn.scalar(QStringLiteral("SELECT COALESCE(SUM(amt), 0) FROM %1 WHERE stk_no = ?")
                                          .arg(firm_table_name(QStringLiteral("sale"), firm_no)),
                                      {open_arrival});
    return v.toDouble();
}

void SaleEntryForm::donotrefresh_Click() {
    const bool still = donotrefresh.value() == 1;
    last_five.set_visible(still);
    last_five.set_value(still ? 1 : 0);
    Frame3.set_visible(!still);
    bal_label.set_visible(!still);
    grid_show.set_visible(!still);
}

// Every cell of the grid, heads included, into a new workbook opened in the spreadsheet program.
void SaleEntryForm::Command15_Click() {
    try {
        exported = export_grid_to_excel(grid_show);
        exported->show();
    } catch (const WorkbookError& e) {
        msg_box(QStringLiteral("The day grid could not be shown in a spreadsheet: ") + e.text(), vbOKOnly, vbExclamation,
                QStringLiteral("Export to Excel"));
    }
}

} // namespace tavro::sale
