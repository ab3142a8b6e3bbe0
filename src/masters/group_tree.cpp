#include "masters/group_tree.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "masters/account_groups.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

bool code_held(Db& db, const QString& code) {
    return db.scalar(QStringLiteral("select count(*) from acgroup where binary trim(ordno) = ?"), {code}).toInt() > 0;
}

// Moves the last character of code on until no group holds the code.
QString free_code(Db& db, QString code) {
    while (code_held(db, code)) code.back() = QChar(code.back().unicode() + 1);
    return code;
}

} // namespace

QString next_primary_group_code(Db& db) {
    QChar highest;
    for (const QSqlRecord& r : db.records(QStringLiteral("select trim(ordno) from acgroup where length(trim(ordno)) > 0"))) {
        const QChar first = r.value(0).toString().at(0).toUpper();
        if (highest.isNull() || first > highest) highest = first;
    }
    const QString code = highest.isNull() ? QStringLiteral("A") : QString(QChar(highest.unicode() + 1));
    return free_code(db, code);
}

QString next_child_group_code(Db& db, const QString& parent_code) {
    const QString parent = trim(parent_code);
    QChar last;
    for (const QSqlRecord& r : db.records(QStringLiteral("select trim(ordno) from acgroup where length(trim(ordno)) = ? "
                                                         "and binary left(trim(ordno), ?) = ?"),
                                          {int(parent.size()) + 1, int(parent.size()), parent})) {
        const QChar c = r.value(0).toString().back();
        if (last.isNull() || c > last) last = c;
    }
    return free_code(db, parent + (last.isNull() ? QStringLiteral("1") : QString(QChar(last.unicode() + 1))));
}

acc_grp::acc_grp() {
    set_caption(QStringLiteral("GROUP ENTRY"));
    set_enter_moves(false);
    auto* outer = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Combo1, 0, 1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(Option1);
    kind->addWidget(Option2);
    g->addLayout(kind, 1, 1);
    g->addWidget(Label2, 2, 0);
    g->addWidget(Combo2, 2, 1);
    outer->addLayout(g);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    outer->addLayout(buttons);
    // The window adds groups; the list for choosing a group to change stays out of the way.
    Combo1.set_visible(false);

    Text1.on_key_down([this](int& k, int s) { Text1_KeyDown(k, s); });
    Combo1.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        Combo1.set_visible(false);
        Text1.set_visible(true);
        Text1.set_focus();
        Combo2.set_visible(true);
    });
    Combo2.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command1.set_focus();
    });
    Option1.on_click([this] {
        Label2.set_visible(false);
        Combo2.set_visible(false);
    });
    Option2.on_click([this] {
        Label2.set_visible(true);
        Combo2.set_visible(true);
    });
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { unload(); });
}

void acc_grp::Form_Activate() {
    fill_group_lists();
    Option2.set_value(true);
    Text1.set_focus();
}

void acc_grp::fill_group_lists() {
    Combo1.clear();
    Combo2.clear();
    group_codes.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("Select parnam, ordno from acgroup order by parnam"))) {
        Combo1.add_item(r.value(0).toString());
        Combo2.add_item(r.value(0).toString());
        group_codes.push_back(trim(r.value(1).toString()));
    }
    if (Combo1.list_count() > 0) {
        Combo1.set_list_index(0);
        Combo2.set_list_index(0);
    }
}

bool acc_grp::name_taken(const QString& name) {
    if (db_conn.scalar(QStringLiteral("select count(*) from acgroup where upper(trim(parnam)) = ?"), {ucase(trim(name))})
            .toInt() == 0)
        return false;
    msg_box(QStringLiteral("THIS NAME ALREADY EXIST"));
    Text1.set_focus();
    return true;
}

void acc_grp::Text1_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn || trim(Text1.text()).isEmpty()) return;
    if (name_taken(Text1.text())) return;
    Label2.set_visible(true);
    Combo2.set_visible(true);
    if (Option1.value()) {
        Combo2.set_visible(false);
        Command1.set_focus();
    } else {
        Combo2.set_focus();
    }
}

void acc_grp::Command1_Click() {
    const QString name = ucase(trim(Text1.text()));
    if (name.isEmpty()) {
        Text1.set_focus();
        return;
    }
    if (name_taken(name)) return;
    QString parent;
    if (!Option1.value()) {
        const int i = Combo2.list_index();
        if (i < 0 || i >= int(group_codes.size())) {
            Combo2.set_focus();
            return;
        }
        parent = group_codes[size_t(i)];
    }
    const bool primary = Option1.value();
    add_group(
        db_conn,
        [&] { return primary ? next_primary_group_code(db_conn) : next_child_group_code(db_conn, parent); },
        [&](const QString& code) {
            db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno, grup, `primary`, opening, debit, "
                                           "credit, balance, grp_code) values (?, ?, ?, ?, '0', '0', '0', '0', '68')"),
                            {name, code, parent, primary ? QStringLiteral("Y") : QStringLiteral("N")});
        });
    Text1.set_text(QString());
    fill_group_lists();
    Text1.set_focus();
}

TAVRO_REGISTER_FORM(acc_grp)

} // namespace tavro
