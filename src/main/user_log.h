#pragma once
// The user log book `logr`: the rows of the activity log (table `logr`) of one day, narrowed by
// action, module or user, and their export to a spreadsheet workbook.
#include <memory>

#include "platform/forms/kit.h"
#include "platform/sheets/workbook.h"

namespace tavro {

class logr : public Form {
    Q_OBJECT
public:
    logr();
    ~logr() override;

    Label lbl_heading{this, "lbl_heading", "Activity  Log Register"};
    Label lbl_date{this, "lbl_date", "Date"};
    MaskEdBox txt_date1{this, "txt_date1"};
    Label lbl_action{this, "lbl_action", "Action"};
    ComboBox cmb_action{this, "cmb_action", vbComboDropdownList};
    Label lbl_mod_name{this, "lbl_mod_name", "Module Name"};
    ComboBox cmb_mod_name{this, "cmb_mod_name", vbComboDropdownList};
    Label lbl_user{this, "lbl_user", "User"};
    ComboBox cmb_user{this, "cmb_user", vbComboDropdownList};
    FlexGrid grid_log{this, "grid_log"};
    CommandButton cmd_rpt{this, "cmd_rpt", "Excel Export"};
    Image img_Exit{this, "img_Exit"};

    void fill_log_grid();
    void cmd_rpt_Click();
    // The workbook of the last export (kept so that what was written can be read back).
    const Workbook* last_workbook() const { return workbook_.get(); }

protected:
    void Form_Load() override;

private:
    void lay_out();
    void set_log_grid_heads();
    void fill_log_filters();
    void start_log_workbook();
    void export_log_excel();

    std::unique_ptr<Workbook> workbook_;
};

} // namespace tavro
