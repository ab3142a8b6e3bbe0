#pragma once
// The report viewer gen_rep ("Report Viwer"): tiles choose a report (its number and title), the
// date boxes give the period, "&Show" runs the report through the Show table: the report's feed
// builder, its feed adjustments, its template and what an empty result does.
#include <deque>
#include <functional>
#include <vector>

#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "reports/day_feeds.h"

namespace tavro {

// The report chosen in the viewer; written only by its tiles and never reset.
extern int report_no;

class gen_rep;

namespace reports {

// What a tile does to the second date box.
enum class Date2 { Hidden, Shown, Unchanged };

// One tile of the viewer: the control clicked (and a label that clicks it too), the report it
// chooses, its title, the date box rule and what it does besides.
struct Tile {
    const char* control;        // Image.., Label6/7 or Command3/5
    const char* label;          // caption label under an image ("" for none)
    const char* label_caption;  // the label's default caption
    bool label_clicks = false;  // the label is clickable too
    int report_no = 0;
    const char* title;          // "" = the label's own caption
    Date2 date2 = Date2::Unchanged;
    enum Extra { None, LoadingList, NoShowKeepAll, ShowAtOnce } extra = None;
};
const std::vector<Tile>& viewer_tiles();

// One report of the Show table.
struct ShowRule {
    std::vector<int> numbers;
    // The feed: built, adjusted and given its template; returns false when the Show ends here
    // (an empty result said so, or the rule ran its own templates).
    std::function<bool(gen_rep&, const FeedRequest&)> run;
    bool general = false;   // the general branch: day sale feed first, "Join firms" head last
};
const std::vector<ShowRule>& show_table();

// An empty result shows its message and the Show ends there (false); true when rows were written.
bool say_empty_result(const FeedResult& result);

} // namespace reports

class gen_rep : public Form {
    Q_OBJECT
public:
    gen_rep();

    Label rep_name{this, "rep_name"};
    Label lbl_date{this, "lbl_date", "Date Range"};
    TextBox date1{this, "date1"};
    TextBox date2{this, "date2"};
    CheckBox chk_date_all{this, "chk_date_all", "All"};
    MonthView mview{this, "mview"};
    CommandButton cmd_show{this, "cmd_show", "&Show"};
    CommandButton Command1{this, "Command1", "E&xit"};
    CheckBox all_cust{this, "all_cust", "Customer summary"};
    CheckBox sartau_summary{this, "sartau_summary", "Sale Register Summary"};
    CheckBox only_complete{this, "only_complete", "Only Complete"};
    CheckBox process_flow{this, "process_flow", "Customer new summary"};
    CheckBox mtax_paid{this, "mtax_paid", "Tax Paid Only"};
    CheckBox join_firm{this, "join_firm", "Join firms"};
    CheckBox pur_check{this, "pur_check", "P"};
    CheckBox malkhata{this, "malkhata", "Mal Khata d"};
    CheckBox malkhata_summary{this, "malkhata_summary", "Mal Khata s"};
    CheckBox sar_summ{this, "sar_summ"};
    CheckBox MTAX_ALL{this, "MTAX_ALL"};
    CheckBox utax_all{this, "utax_all"};
    CheckBox cust_stat{this, "cust_stat"};
    CheckBox Club{this, "Club", "Club"};
    OptionButton detailed{this, "detailed", "Detail"};
    OptionButton summ{this, "summ", "Summary"};
    CommandButton Command2{this, "Command2", "Cash Sale Summary"};
    CommandButton Command3{this, "Command3", "Purchase Register"};
    CommandButton Command5{this, "Command5", "Purchase Register New"};
    CommandButton Command4{this, "Command4", "New Nakal"};
    CommandButton Command6{this, "Command6", "Sartau Summary"};
    Label Label4{this, "Label4", "Daily Sale Proceed Reports"};
    Label Label9{this, "Label9", "Daily Summary"};
    Image Image30{this, "Image30"};
    Label Label46{this, "Label46", "Customers"};
    Label Label6{this, "Label6", "Labour Rep Today"};
    Label Label7{this, "Label7", "Labour Rep Pending"};
    ReportControl crep;

    int calendar_target = 0;

    // The tiles' images and caption labels, made from the tile table.
    Control& tile_control(const QString& name);
    void tile_Click(const reports::Tile& tile);

    void cmd_show_Click();
    void Command4_Click();
    void Command6_Click();
    void Image30_Click();
    void date1_KeyDown(int& key_code, int shift);

    // The run step: the template path set, then run. Returns whether it was produced.
    bool run_template(const QString& path);
    // The viewer's request for a builder.
    reports::FeedRequest request() const;

protected:
    void Form_Load() override;

private:
    bool check_dates();
    std::deque<Image> images_;
    std::deque<Label> labels_;
};

} // namespace tavro
