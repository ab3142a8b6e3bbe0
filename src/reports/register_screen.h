#pragma once
// The register screens: one grid spec (heads and widths), one query, rows written into the grid,
// a totals row, and the export of the grid to a workbook. The bill register pur_regi, the cash
// sale summary sale_summ and the cash book summary cashsumm are instances; later list screens
// reuse the same pieces.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/forms/kit.h"
#include "platform/sheets/workbook.h"

namespace tavro {

// Handed to the party's day view client_sale before it loads: a party code and a day.
extern QString sale_view_party_code;
extern QString sale_view_date;

namespace reports {

struct GridColumn {
    QString head;
    int width = -1;   // twips; -1 keeps the grid's default width, 0 hides the column
};
using GridSpec = std::vector<GridColumn>;

// Clears the grid, sizes it, writes the heads into row 0 and sets the widths.
void lay_out_grid(FlexGrid& grid, const GridSpec& spec, int rows, int cols = 0);
// Writes texts into a row from column `first` on (empty texts leave the cell alone).
void put_row(FlexGrid& grid, int row, const QStringList& texts, int first = 0);
// Amounts as the registers show them: "###########.#0" (a point and two decimals).
QString amount_text(double value);
// The numeric value of a cell (its leading number; empty is 0).
double cell_value(const FlexGrid& grid, int row, int col);

// Copies every cell (row i, column j) into sheet cell (i + 1, j + 1) of a new workbook, hidden
// columns and empty rows included, and shows it in the spreadsheet program. Returns the
// workbook (for its file); a failure to write or open it is one message.
std::unique_ptr<Workbook> export_grid_to_excel(const FlexGrid& grid);

} // namespace reports

// A register screen: its grid, "Export to Excel" and the last workbook exported.
class RegisterScreen : public Form {
    Q_OBJECT
public:
    explicit RegisterScreen(FlexGrid& grid) : grid_(grid) {}
    void export_to_excel() { last_workbook_ = reports::export_grid_to_excel(grid_); }
    const Workbook* last_workbook() const { return last_workbook_.get(); }

protected:
    FlexGrid& grid_;

private:
    std::unique_ptr<Workbook> last_workbook_;
};

// The cash sale summary: cash sales of the firm day by day with totals.
class sale_summ : public RegisterScreen {
    Q_OBJECT
public:
    sale_summ();
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    ComboBox view_option{this, "view_option", vbComboDropdownList};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command2{this, "Command2", "E&xit"};
    CommandButton Command3{this, "Command3", "Export to Excel"};
    FlexGrid g{this, "g"};

    void show_cash_sale_summary();

protected:
    void Form_Load() override;
};

// The cash book summary: the cash account day by day over the financial year.
class cashsumm : public RegisterScreen {
    Q_OBJECT
public:
    cashsumm();
    CommandButton Command1{this, "Command1", "Show"};
    Label Label1{this, "Label1"};
    FlexGrid g{this, "g"};

    void Command1_Click();
};

// The bill register: sale bills bill-wise, or the lines of sale or purchase bills, of one firm
// or all firms, with totals, Excel export and the party's day view on Space.
class pur_regi : public RegisterScreen {
    Q_OBJECT
public:
    pur_regi();
    Frame Frame1{this, "Frame1", "View Type"};
    OptionButton Option1{this, "Option1", "Bill Wise"};
    OptionButton Option2{this, "Option2", "Detail"};
    CheckBox Allfirm{this, "Allfirm", "Allfirm"};
    ComboBox cmb_party{this, "cmb_party", vbComboDropdownList};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    ComboBox view_option{this, "view_option", vbComboDropdownList};
    TextBox mfile{this, "mfile"};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command3{this, "Command3", "Export to Excel"};
    CommandButton Command2{this, "Command2", "E&xit"};
    FlexGrid grid_show{this, "grid_show"};

    std::vector<QString> party_codes;   // [k] = code of cmb_party item k; [0] unused

    void Command1_Click();
    void show_bill_wise();
    void set_line_grid_heads();
    void show_bill_lines();
    void add_line_totals();
    void grid_show_KeyDown(int& key_code, int shift);

protected:
    void Form_Load() override;

private:
    std::vector<int> firms() const;
    QString party_filter() const;
};

} // namespace tavro
