#pragma once
// Bank accounts of the ledgers (`client_bank`): the form `IFSC_CODE` adds accounts and lists them
// with a search and a sort; the party edit form records accounts of the party it shows through
// the same boxes and the same save.
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

// The entry boxes of one bank account, as both bank forms have them.
struct BankBoxes {
    TextBox& bank;
    TextBox& accno;
    TextBox& branch;
    TextBox& ifsc;
    TextBox& party;
    TextBox& short_name;
    TextBox& remark;
};

// Stores one account of the ledger code/name from the boxes, as typed, then empties the boxes
// that differ from one account to the next (holder, account number, IFSC, remark, branch): the
// bank and short name stay for the next account of the same bank.
void save_bank_account(const QString& code, const QString& name, const BankBoxes& boxes);
// Each box takes at most what its column of the bank accounts holds.
void bind_bank_boxes(const BankBoxes& boxes);

// The search and sort entries of the listing and the column each stands for.
inline const char* const kBankListEntries[] = {"Name", "Bank", "IFSC", "ACCNO", "LINK Party"};
inline const char* const kBankListColumns[] = {"party", "bank", "ifsc", "accno", "name"};

class IFSC_CODE : public Form {
    Q_OBJECT
public:
    IFSC_CODE();

    ComboBox Combo1{this, "Combo1", vbComboDropdownList};
    TextBox Text1{this, "Text1"};
    ComboBox Combo2{this, "Combo2", vbComboDropdownList};
    CommandButton Command1{this, "Command1", "Refresh"};
    FlexGrid g{this, "g"};
    Frame bframe{this, "bframe", "Client Bank Details"};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdownList};
    TextBox txt_bank{this, "txt_bank"};
    TextBox txt_accno{this, "txt_accno"};
    TextBox txt_branch{this, "txt_branch"};
    TextBox txt_ifsc{this, "txt_ifsc"};
    TextBox txt_party{this, "txt_party"};
    TextBox txt_short{this, "txt_short"};
    TextBox txt_remark{this, "txt_remark"};
    CommandButton Command3{this, "Command3", "&Save"};
    CommandButton Command4{this, "Command4", "E&xit"};

    // Ledger codes by position in cmb_name ("NA" first).
    std::vector<QString> ledger_codes;

    void refresh_bank_list();
    void Command3_Click();

protected:
    void Form_Load() override;
};

} // namespace tavro
