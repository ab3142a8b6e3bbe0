#pragma once
// The name-master editor `frm_entry`: one window that edits one small master table at a time
// (items, packings, states with their stamp-duty rates, and the plain name lists). The opener
// writes the table into `master_table` and the captions, then shows the window.
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

// The tables the editor may edit, by the name the opener writes (without regard to case); the
// empty text for any other name.
QString known_master_table(const QString& name);

class frm_entry : public Form {
    Q_OBJECT
public:
    frm_entry();

    Frame common_frame{this, "common_frame", {}};
    ListBox lst_data{this, "lst_data"};
    Image Image3{this, "Image3"};
    Label Label2{this, "Label2", "&New"};
    Image img_Edit{this, "img_Edit"};
    Label Label1{this, "Label1", "&Edit"};
    Image img_del{this, "img_del"};
    Label Label3{this, "Label3", "&Delete"};
    Image Image5{this, "Image5"};

    Frame item_Extra{this, "item_Extra", {}};
    Label lbl_comm{this, "lbl_comm", "Commission %"};
    TextBox txt_comm{this, "txt_comm"};
    Label lbl_mtax{this, "lbl_mtax", "Market Tax %"};
    TextBox txt_mtax{this, "txt_mtax"};
    Label lbl_brd{this, "lbl_brd", "Bardana Per Nug"};
    TextBox txt_brd{this, "txt_brd"};

    Frame center_frame{this, "center_frame", {}};
    Label lbl_name{this, "lbl_name", "Name"};
    TextBox txt_name{this, "txt_name"};
    Label lbl_hname{this, "lbl_hname", "Hindi Name"};
    TextBox hname{this, "hname"};
    Label lbl_bardana{this, "lbl_bardana", "Seq no"};
    TextBox txt_brdnug{this, "txt_brdnug"};
    Label Label7{this, "Label7", "Crate Type"};
    ComboBox Combo1{this, "Combo1", vbComboDropdownList};
    Label copening{this, "copening", "Opening"};
    TextBox copen{this, "copen"};
    Frame rate_frame{this, "rate_frame", "Rates Applied"};
    OptionButton Option1{this, "Option1", "Per KG"};
    OptionButton Option2{this, "Option2", "Per 40 KG"};
    OptionButton Option3{this, "Option3", "Per PC/Nag"};
    OptionButton Option4{this, "Option4", "Per Qntl"};
    Label lbl_wtnug{this, "lbl_wtnug", "Wt Per Nug"};
    TextBox txt_wtnug{this, "txt_wtnug"};
    Label lbl_katnug{this, "lbl_katnug", "Kaat Per Nug"};
    TextBox txt_katnug{this, "txt_katnug"};
    Frame stamp{this, "stamp", "Stamp Duty "};
    Label lbl_per{this, "lbl_per", "Percentage"};
    TextBox txt_per{this, "txt_per"};
    Label lbl_max{this, "lbl_max", "Max"};
    TextBox txt_max{this, "txt_max"};
    Label lbl_min{this, "lbl_min", "Min"};
    TextBox txt_min{this, "txt_min"};
    Label lbl_fix{this, "lbl_fix", "Fix"};
    TextBox txt_fix{this, "txt_fix"};
    Label lbl_del{this, "lbl_del", "delivery"};
    TextBox txt_del{this, "txt_del"};
    Label lbl_job{this, "lbl_job", "Jobbing"};
    TextBox txt_job{this, "txt_job"};
    Label lbl_eff_dt{this, "lbl_eff_dt", "Effective Date"};
    TextBox txt_eff_dt{this, "txt_eff_dt"};
    Frame under_frame{this, "under_frame", "Under"};
    ComboBox cmb_under{this, "cmb_under", vbComboDropdownList};
    Image save_img{this, "save_img"};
    Label save_caption{this, "save_caption", "&Save"};
    Label lbl_msg{this, "lbl_msg", {}};

    // What Save does: 0 nothing, 1 New, 2 Edit, 3 Delete; it keeps its value after a save.
    int entry_action = 0;
    // The id of each entry of cmb_under by position, and the chosen one as text.
    std::vector<int> parent_ids;
    QString parent_id;

    void Image3_Click();
    void img_Edit_Click();
    void img_del_Click();
    void save_img_Click();
    void Image5_Click();
    void fill_name_list();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    void prepare();
    void show_item_extra();
    void load_item_fields();
    void load_state_rates();
    void save_new_entry();
    void save_changed_entry();
    void delete_entry();
    int rate_type() const;
    QVariantList item_values() const;
    QVariantList stamp_values() const;

    QString table_;   // the table the window was prepared for
};

} // namespace tavro
