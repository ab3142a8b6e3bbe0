#pragma once
// The update panel that the balance screen and the trial-balance screen both carry: the book
// checks listed in its grid, the repairs with what they changed, the recount ("New_update Bkr")
// and, on the balance screen, the system check panel and the voucher restore ("CC"). The host
// places the controls; the work is in book_checks and book_repairs.
#include <QObject>
#include <functional>

#include "accounts/book_checks.h"
#include "accounts/book_repairs.h"
#include "platform/forms/kit.h"

class QGridLayout;

namespace tavro {

class BookPanel : public QObject {
    Q_OBJECT
public:
    explicit BookPanel(Form* host);

    // On the update panel.
    CommandButton Command10;   // "1"
    CommandButton Command11;   // "2"
    CommandButton Command12;   // "3"
    CommandButton Command15;   // "Load Check"
    CommandButton Command16;   // "Multi"
    CommandButton Command18;   // "Command18": lots without an arrival
    CommandButton Command19;   // "Sub party corr"
    CommandButton Command13;   // "Stk_Exp_update"
    CommandButton Command17;   // "Command17": lots' sales from the sale lines
    CommandButton new_upd;     // "New_update Bkr"
    TextBox start_no;
    FlexGrid ugrid;
    // The recount's list of stray lot expenses (hidden until a recount lists them).
    ListBox List1;
    // The system check panel (balance screen).
    CommandButton Command21;   // "Systen Check": shows eframe
    CommandButton Command28;   // "CC": voucher restore
    Frame eframe;
    ListBox List2;
    CommandButton Command22;   // "System Check"
    CommandButton Command24;   // "Referesh System"
    CommandButton Command26;   // "Update Part2"
    CommandButton Command25;   // "O&kay"
    // The duplicate-key list (a hidden frame of the balance screen).
    Frame Frame6;
    FlexGrid egrid;
    CommandButton Command7;

    // Whether the recount first lists the stray lot expenses (the screens differ).
    std::function<bool()> lists_stray_expenses = [] { return true; };
    // The firm whose voucher table the restore puts back (its copy is cash<firm>_temp).
    int restore_firm = 3;

    // Puts the update panel's controls into the host's update frame layout, rows row .. row + 3.
    void place_update_controls(QGridLayout* layout, int row);
    // The host places eframe, Frame6 (hidden: no control shows it), Command21 and Command28, or
    // hides the two buttons; the frames lay out their own controls.

    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command15_Click();
    void Command16_Click();
    void Command18_Click();
    void Command19_Click();
    void Command13_Click();
    void Command17_Click();
    void new_upd_Click();
    void Command22_Click();
    void Command24_Click();
    void Command26_Click();
    void Command28_Click();
    void Command7_Click();

    // A grid as a check left it (the update panel's ugrid by default).
    void show_check(const books::BookCheck& check);
    void show_check(const books::BookCheck& check, FlexGrid& grid);

private:
    std::vector<int> firms() const;
    void report(const books::RepairReport& r);
    void lay_out_system_check();
    void lay_out_duplicate_keys();
    Form* host_;
};

} // namespace tavro
