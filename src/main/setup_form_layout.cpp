// The settings form's layout: the settings in reading order, the user-charge box and the
// launchers beside them, and the maintenance buttons of the form and of its two administrator
// frames, each handed to the maintenance operations by its control name.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "main/setup_form.h"

namespace tavro {
namespace {

enum class Place { Form, OpFrame, Frame1 };

struct MaintenanceButton {
    const char* name;
    const char* caption;
    Place place;
};

// Every maintenance button of the form, in the order it is laid out in its place.
const MaintenanceButton kMaintenanceButtons[] = {
    {"Command21", "Repair", Place::Form},
    {"Command33", "stk exp all", Place::Form},
    {"Command52", "Command52", Place::Form},
    {"Command66", "Name Update", Place::Form},
    {"Command77", "All Customer", Place::Form},

    {"Command2", "Command2", Place::OpFrame},
    {"Command5", "Cash 2% set", Place::OpFrame},
    {"Command8", "Stk Exp Update", Place::OpFrame},
    {"Command9", "pursale", Place::OpFrame},
    {"Command10", "Sale Type", Place::OpFrame},
    {"Command11", "Interest", Place::OpFrame},
    {"Command12", "Blank", Place::OpFrame},
    {"Command13", "cash load", Place::OpFrame},
    {"Command14", "rnd table", Place::OpFrame},
    {"Command15", "stk exp tr", Place::OpFrame},
    {"Command16", "crate open", Place::OpFrame},
    {"Command18", "update_load_c_name", Place::OpFrame},
    {"Command19", "Query", Place::OpFrame},
    {"Command20", "bal_stk", Place::OpFrame},
    {"Command22", "Command22", Place::OpFrame},
    {"Command23", "date_r", Place::OpFrame},
    {"Command24", "f17", Place::OpFrame},
    {"Command25", "F_Date_Stamp", Place::OpFrame},
    {"Command26", "test re", Place::OpFrame},
    {"Command27", "Opening", Place::OpFrame},
    {"Command30", "APRINT", Place::OpFrame},
    {"Command31", "Advance", Place::OpFrame},
    {"Command32", "Cold Rent", Place::OpFrame},
    {"Command35", "csah extra", Place::OpFrame},
    {"Command36", "Cash nift", Place::OpFrame},
    {"Command37", "Led_type", Place::OpFrame},
    {"Command39", "client Open", Place::OpFrame},
    {"Command40", "sub code table", Place::OpFrame},
    {"Command41", "link code", Place::OpFrame},
    {"Command42", "sub pmt", Place::OpFrame},
    {"Command43", "Link", Place::OpFrame},
    {"Command44", "Client Bank", Place::OpFrame},
    {"Command75", "New year Open", Place::OpFrame},
    {"Command78", "Command78", Place::OpFrame},

    {"Command17", "Zu Error", Place::Frame1},
    {"Command28", "New update(ZU)", Place::Frame1},
    {"Command34", "stk_exp_all_table_recreate", Place::Frame1},
    {"Command38", "f22", Place::Frame1},
    {"Command45", "Update User  Charge", Place::Frame1},
    {"Command47", "Pur Exp Auto", Place::Frame1},
    {"Command48", "Disc Decimal", Place::Frame1},
    {"Command49", "Language", Place::Frame1},
    {"Command50", "SMS setting", Place::Frame1},
    {"Command51", "Item wise tax", Place::Frame1},
    {"Command53", "bikri +sale mis", Place::Frame1},
    {"Command54", "Command54", Place::Frame1},
    {"Command55", "Caret_View days", Place::Frame1},
    {"Command56", "majuri_two", Place::Frame1},
    {"Command58", "Lbr data", Place::Frame1},
    {"Command59", "group update", Place::Frame1},
    {"Command60", "New Pur", Place::Frame1},
    {"Command61", "All code", Place::Frame1},
    {"Command62", "Command62", Place::Frame1},
    {"Command63", "Command63", Place::Frame1},
    {"Command64", "Marka_width", Place::Frame1},
    {"Command65", "Split_date", Place::Frame1},
    {"Command67", "sender", Place::Frame1},
    {"Command68", "Remove Duplicate", Place::Frame1},
    {"Command69", "Aadhar", Place::Frame1},
    {"Command70", "Tel No Update", Place::Frame1},
    {"Command71", "Mobile Width", Place::Frame1},
    {"Command72", "caret_party", Place::Frame1},
    {"Command73", "Update New Multi", Place::Frame1},
    {"Command74", "Create Width", Place::Frame1},
};

// Adds buttons to a grid, `per_row` to a row, from row `first_row` on.
void add_buttons(QGridLayout* g, const std::vector<QWidget*>& buttons, int per_row, int first_row = 0) {
    for (int i = 0; i < int(buttons.size()); ++i) g->addWidget(buttons[i], first_row + i / per_row, i % per_row);
}

} // namespace

void setup::lay_out() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // The settings, two columns of check boxes with the boxes of numbers between them.
    auto* settings = new QGridLayout;
    top->addLayout(settings, 2);
    int r = 0;
    auto pair = [&](QWidget* a, QWidget* b) {
        // Left-aligned at their own size, so that a click on a box lands on it.
        settings->addWidget(a, r, 0, Qt::AlignLeft);
        if (b) settings->addWidget(b, r, 1, Qt::AlignLeft);
        ++r;
    };
    pair(iscode, netwt);
    pair(agent, cold);
    pair(sender, transport);
    pair(quality, Load_tulai);
    pair(load_tulai_auto, multi_farmer);
    pair(cash_here, lotno);
    {
        auto* row = new QHBoxLayout;
        row->addWidget(lbl_load);
        row->addWidget(load);
        row->addWidget(Label2);
        row->addWidget(tulai);
        settings->addLayout(row, r++, 0, 1, 2);
    }
    pair(comm_agency, discount);
    pair(chk_stk_manual, sub_farmer_bikri);
    pair(chk_show_billno, caret_ind);
    pair(rokad_asitis, stk_Exp_seperate);
    pair(majuri_two, f_caret_sale_only);
    {
        auto* row = new QHBoxLayout;
        row->addWidget(lbl_ent_style);
        row->addWidget(ent_style);
        row->addStretch(1);
        settings->addLayout(row, r++, 0, 1, 2);
    }
    pair(cash_sale_manual, cash_disc_2);
    pair(load_cust, round_off);
    pair(round_paise, nullptr);
    pair(user_right, cashsaledisc);
    round_paise.set_tool_tip(QStringLiteral("Round off above paise"));

    // Beside them: the user charge, the market fee and the launchers.
    auto* side = new QVBoxLayout;
    top->addLayout(side, 1);
    auto* uf = new QGridLayout(user_Frame.widget());
    uf->addWidget(lbl_nuser, 0, 0);
    uf->addWidget(nuser, 0, 1);
    uf->addWidget(Command76, 1, 1);
    side->addWidget(user_Frame);
    auto* mt = new QHBoxLayout;
    mt->addWidget(lbl_mtax);
    mt->addWidget(txt_mtax);
    side->addLayout(mt);
    side->addWidget(Command6);
    side->addWidget(Command7);

    // The form's own maintenance buttons, then Apply and Exit.
    auto* own = new QGridLayout;
    side->addLayout(own);
    side->addStretch(1);
    auto* apply_row = new QHBoxLayout;
    apply_row->addWidget(Command1);
    apply_row->addWidget(Command4);
    side->addLayout(apply_row);

    // The administrator's frames.
    auto* op = new QGridLayout(op_frame.widget());
    auto* codes = new QHBoxLayout;
    codes->addWidget(firm_code);
    codes->addWidget(tot_firms);
    codes->addWidget(Text1, 1);
    firm_code.set_tool_tip(QStringLiteral("Firm code"));
    tot_firms.set_tool_tip(QStringLiteral("Number of firms"));
    op->addLayout(codes, 0, 0, 1, 8);
    outer->addWidget(op_frame);
    auto* f1 = new QGridLayout(Frame1.widget());
    outer->addWidget(Frame1);

    std::vector<QWidget*> own_buttons, op_buttons{Command3}, f1_buttons{Command46};
    for (const MaintenanceButton& m : kMaintenanceButtons) {
        auto b = std::make_unique<CommandButton>(this, QLatin1String(m.name), QLatin1String(m.caption));
        CommandButton* p = b.get();
        p->on_click([this, p] { run_maintenance(*p); });
        (m.place == Place::Form ? own_buttons : m.place == Place::OpFrame ? op_buttons : f1_buttons).push_back(*p);
        maintenance_.push_back(std::move(b));
    }
    add_buttons(own, own_buttons, 2);
    add_buttons(op, op_buttons, 8, 1);
    auto* f1_buttons_grid = new QGridLayout;
    add_buttons(f1_buttons_grid, f1_buttons, 7);
    f1->addLayout(f1_buttons_grid, 0, 0);
    f1->addWidget(zulist, 0, 1);
    f1->setColumnStretch(0, 1);

    // Enter walks the settings in reading order, then to "&Apply".
    set_flow({&iscode, &netwt, &agent, &cold, &sender, &transport, &quality, &Load_tulai, &load_tulai_auto,
              &multi_farmer, &cash_here, &lotno, &load, &tulai, &comm_agency, &discount, &chk_stk_manual,
              &sub_farmer_bikri, &chk_show_billno, &caret_ind, &rokad_asitis, &stk_Exp_seperate, &majuri_two,
              &ent_style, &cash_sale_manual, &cash_disc_2, &load_cust, &round_off, &round_paise, &user_right,
              &cashsaledisc, &Command1});
}

CommandButton* setup::button(const QString& name) const { return qobject_cast<CommandButton*>(control(name)); }

} // namespace tavro
