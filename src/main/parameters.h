#pragma once
// The system parameters editor `frm_parameter`: the rows of `parameter` (rates and percentages
// the charge computations use, read into globals at the next login), the data-folder locations,
// and the file settings of the current commodity exchange. Also the settings form's user-charge
// update.
#include "platform/forms/kit.h"

namespace tavro {

// Sets parameter USER to the number in the text (its leading numeric part) in every row whose
// code, trimmed and upper-cased, is USER; tells the clerk and ends the program, so the new
// charge is in force from the next start.
void update_user_charge(const QString& nuser_text);

class frm_parameter : public Form {
    Q_OBJECT
public:
    frm_parameter();

    CommandButton Command1{this, "Command1", "E&xit"};

    // "System Parameters"
    Label lbl_cd{this, "lbl_cd", "Code"};
    TextBox txt_cd{this, "txt_cd"};
    Label lbl_particlr_f{this, "lbl_particlr_f", "Name"};
    TextBox txt_particlr_f{this, "txt_particlr_f"};
    Label lbl_particlr_val{this, "lbl_particlr_val", "Value"};
    TextBox txt_particlr_val{this, "txt_particlr_val"};
    Label lbl_dt{this, "lbl_dt", "Effective Date"};
    TextBox txt_dt{this, "txt_dt"};
    CommandButton cmd_save{this, "cmd_save", "Add Parameters"};
    CommandButton cmd_del{this, "cmd_del", "Delete"};
    CommandButton cmd_ref{this, "cmd_ref", "Refresh"};
    FlexGrid grid_parametr{this, "grid_parametr"};
    Image Image5{this, "Image5"};

    // "Data Locations"
    CommandButton Command2{this, "Command2", "E&xit"};
    CommandButton cmd_save_foldr{this, "cmd_save_foldr", "Save"};
    ComboBox cmb_exg_drive{this, "cmb_exg_drive", vbComboDropdownList};
    TextBox txt_exg1{this, "txt_exg1"};
    TextBox txt_exg2{this, "txt_exg2"};
    ComboBox cmb_rpt{this, "cmb_rpt", vbComboDropdownList};
    TextBox txt_rpt1{this, "txt_rpt1"};
    TextBox txt_rpt2{this, "txt_rpt2"};
    Label lbl_type{this, "lbl_type", "Reports Saving Arrangment"};
    ComboBox cmb_type{this, "cmb_type", vbComboDropdownList};
    ComboBox cmb_sms{this, "cmb_sms", vbComboDropdownList};
    TextBox txt_sms1{this, "txt_sms1"};
    TextBox txt_sms2{this, "txt_sms2"};
    ComboBox cmb_data{this, "cmb_data", vbComboDropdownList};
    TextBox txt_data1{this, "txt_data1"};
    TextBox txt_data2{this, "txt_data2"};

    // The exchange's file settings, kept out of sight.
    TextBox txt_exc_cd{this, "txt_exc_cd"};
    TextBox txt_name{this, "txt_name"};
    TextBox txt_datapath{this, "txt_datapath"};
    TextBox txt_unix{this, "txt_unix"};
    TextBox txt_rpt{this, "txt_rpt"};
    TextBox txt_export{this, "txt_export"};
    CommandButton cmd_update{this, "cmd_update", "Update"};
    TextBox txt_c1{this, "txt_c1"}, txt_c2{this, "txt_c2"}, txt_c3{this, "txt_c3"}, txt_c4{this, "txt_c4"};
    TextBox txt_cont_file{this, "txt_cont_file"};
    TextBox txt_d1{this, "txt_d1"}, txt_d2{this, "txt_d2"}, txt_d3{this, "txt_d3"}, txt_d4{this, "txt_d4"};
    TextBox txt_daily_file{this, "txt_daily_file"};
    TextBox txt_clos1{this, "txt_clos1"}, txt_clos2{this, "txt_clos2"}, txt_clos3{this, "txt_clos3"},
        txt_clos4{this, "txt_clos4"};
    TextBox txt_close_file{this, "txt_close_file"};

    // The containers, made after what they hold (the focused control is found in making order).
    TabStrip SSTab1{this, "SSTab1"};
    Frame frme_particulr{this, "frme_particulr", "Parameters"};
    Frame Frame2{this, "Frame2", "Data Folders Path"};
    Frame exg_frame{this, "exg_frame", "Exchange Folder"};
    Frame rep_frame{this, "rep_frame", "Report Folder"};
    Frame sms_frame{this, "sms_frame", "SMS Folder"};
    Frame data_frame{this, "data_frame", "Data Folder"};
    Frame Frame1{this, "Frame1", "Exchange Parameter"};
    Frame file_frame{this, "file_frame", "Files"};

    // The id of the row picked in the grid; empty when none.
    QString picked_id;

    void frm_parameter_grid_parametr_Click();
    void frm_parameter_cmd_save_Click();
    void frm_parameter_cmd_del_Click();
    void frm_parameter_cmd_ref_Click();
    void frm_parameter_txt_cd_LostFocus();
    void frm_parameter_cmd_save_foldr_Click();
    void frm_parameter_cmd_update_Click();

protected:
    void Form_Load() override;

private:
    void lay_out();
    void set_param_grid_heads();
    void load_param_grid();
    void clear_param_entry();
    void show_picked_param();
    void save_exchange_files();
    void clear_exchange_boxes();
    void clear_folder_boxes();
    // A file name from its four pieces, when any piece is filled.
    static void assemble_file_name(TextBox& name, std::initializer_list<TextBox*> pieces);
};

} // namespace tavro
