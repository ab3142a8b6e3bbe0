#pragma once
// An entry screen with one party field, for the tests of the quick party search: F2 in the field
// opens the dialog for customers, and every party added there comes back into the field.
#include <QStringList>
#include <QVBoxLayout>

#include "masters/party_search_quick.h"
#include "platform/forms/kit.h"

namespace tavro::test {

class EntryStandIn : public Form {
public:
    EntryStandIn() {
        set_caption(QStringLiteral("Entry"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(cmb_party);
        l->addWidget(txt_other);
        cmb_party.set_drop_on_focus(false);
        cmb_party.on_key_down([this](int& k, int) {
            if (k != vbKeyF2) return;
            quick_party_search(this, {QStringLiteral("3"), cmb_party.text(), true, {},
                                      [this](const QString& code, const QString& name) {
                                          added.append(code);
                                          cmb_party.add_item(name);
                                          cmb_party.set_list_index(cmb_party.list_count() - 1);
                                      }});
        });
    }
    ComboBox cmb_party{this, "cmb_party", vbComboDropdown};
    TextBox txt_other{this, "txt_other"};
    QStringList added;   // the codes handed back, in order
};

} // namespace tavro::test
