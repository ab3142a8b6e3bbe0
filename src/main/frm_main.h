#pragma once
// The main window: the login pane (firm, financial year, user and password, and the working
// period of the two-book firm), then the full-screen tile menu that opens every screen.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "core/startup.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

namespace tavro {

// The product title of the caption and of the login pane.
inline const QString& kProductTitle = kProgramTitle;

class frm_main : public Form {
    Q_OBJECT
public:
    frm_main();
    ~frm_main() override;

    // --- login pane ----------------------------------------------------------------------
    Frame login_frame{this, "login_frame", ""};
    Label Label72{this, "Label72", kProductTitle};
    Label Label15{this, "Label15", "Mandi accounts, arrivals, sales, crates and outstanding"};
    Label Label70{this, "Label70", "Company "};
    ComboBox cmb_company{this, "cmb_company", vbComboDropdownList};
    Label Label69{this, "Label69", "User Name"};
    TextBox tuname{this, "tuname"};
    Label Label68{this, "Label68", "Password"};
    TextBox TPASS{this, "TPASS"};
    Label Label71{this, "Label71", "Financial Year"};
    ComboBox cmb_fin{this, "cmb_fin", vbComboDropdownList};
    ComboBox cmb_lang{this, "cmb_lang", vbComboDropdownList};
    Frame date_Frame{this, "date_Frame", "Effective Data"};
    Label Label55{this, "Label55", "Effective Data"};
    MaskEdBox gdate1{this, "gdate1", "99/99/9999"};
    MaskEdBox gdate2{this, "gdate2", "99/99/9999"};
    CommandButton Command2{this, "Command2", "&Login"};
    CommandButton Command3{this, "Command3", "E&xit"};
    CommandButton Command1{this, "Command1", "&x"};
    Image Image27{this, "Image27"};
    Image img_Exit{this, "img_Exit"};
    ProgressBar progress1{this, "progress1"};
    Timer Timer1{this, "Timer1"};

    // --- work area -----------------------------------------------------------------------
    Label cap1{this, "cap1", kProductTitle};
    Label cap2{this, "cap2", ""};
    Label top_shape{this, "top_shape", ""};
    Image myimage{this, "myimage"};
    Frame menu_left{this, "menu_left", ""};
    Frame low_frame{this, "low_frame", ""};
    Frame master_frame{this, "master_frame", "Masters"};
    Frame daily_transactions{this, "daily_transactions", ""};
    Frame financial_frame{this, "financial_frame", "Master"};
    Frame crates_frame{this, "crates_frame", "Crates Management"};
    Frame stkframe{this, "stkframe", ""};
    Frame reportframe{this, "reportframe", "Reports"};
    Frame cold_sale_frame{this, "cold_sale_frame", ""};
    CheckBox gsub_led_bikri{this, "gsub_led_bikri", ""};
    CheckBox Newf{this, "Newf", "New Format"};
    CommandButton openprf{this, "openprf", "Prev Prf"};
    CommandButton tabstock{this, "tabstock", ""};
    ReportControl crep;
    Label lbl_general{this, "lbl_general", "Arrival && Sale"};
    Label lbl_multi{this, "lbl_multi", "Multi Party Arrival Mode"};
    Label Label28{this, "Label28", "For Return/Cold Storage Purpose"};
    Label Label33{this, "Label33", "Cold Store Sale"};
    Label Label74{this, "Label74", "Reports"};

    // A tile's picture or caption label by control name (null when there is none).
    Control* tile(const QString& name) const;

    // --- handlers and procedures that the tiles and the login use -------------------------
    void Command2_Click();
    void open_cash_book();
    void all_bal_Click();
    // Hides the content frames, places them, shows the named one.
    void show_frame(const QString& frame_name);
    void show_masters_frame();
    // F1: back to the login pane.
    void log_out();
    Frame* content_frame(const QString& name);
    // The caption of the work area: title, five blanks, firm, " ( ", start-end, ")".
    QString firm_caption() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    void build_layout();
    void build_tiles();
    void fill_company_list();
    void hide_content_frames();
    void place_content_frames();
    void hide_work_frames();
    void complete_login();
    void special_logins();
    bool commission_check();
    void cmb_company_Click();
    void cmb_fin_Click();
    void Timer1_Timer();
    void run_tile_picture(const QString& picture);
    bool logged_in() const;

    std::vector<std::unique_ptr<Control>> tile_controls_;
    QHash<QString, Control*> tiles_;   // lower-case name -> control
};

} // namespace tavro
