#pragma once
// Shared pieces of the masters' screen tests: a fresh default instance of a screen, and the rows
// that the party master reads (account groups, states, cities, the firm, parties).
#include <QtTest>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "support/keys.h"

namespace tavro::test {

// Throws away the default instance of F (if any) and shows a new one, active.
template <class F>
F& fresh_form() {
    if (auto* f = form_if_exists<F>()) {
        f->hide();
        delete f;
    }
    auto& f = form<F>();
    show_and_activate(f);
    return f;
}

// The combo has the keyboard: focused, or its list dropped down over it.
inline bool combo_has_keys(ComboBox& c) { return c.has_focus() || c.dropped(); }

inline void add_group(const QString& name, const QString& code, const QString& parent) {
    db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno, grup) values (?, ?, ?)"), {name, code, parent});
}

inline void add_party(const QString& code, const QString& name, const QString& group = QStringLiteral("J61"),
                      const QString& mobile = {}) {
    db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group, acc_group, short_code, "
                                   "intr_code3, intr_name3) values (?, ?, ?, ?, ?, '', '')"),
                    {code, name, group, group == QLatin1String("J61") ? QStringLiteral("CUSTOMERS") : QString(), mobile});
}

inline QVariant party_value(const QString& code, const QString& column) {
    return db_conn.scalar(QStringLiteral("select ") + quoted_identifier(column) +
                              QStringLiteral(" from tbl_client where code = ? order by id limit 1"),
                          {code});
}

inline int party_count(const QString& code) {
    return db_conn.scalar(QStringLiteral("select count(*) from tbl_client where code = ?"), {code}).toInt();
}

// The masters the party master lists: groups, states (one active), cities, and firm 1.
inline void add_party_master_lists() {
    add_group(QStringLiteral("CUSTOMERS"), QStringLiteral("J61"), QStringLiteral("J6"));
    add_group(QStringLiteral("COMMISSION AGENCY"), QStringLiteral("C51"), QStringLiteral("C5"));
    add_group(QStringLiteral("FARMERS"), QStringLiteral("C54"), QStringLiteral("C5"));
    add_group(QStringLiteral("SUB PARTIES"), QStringLiteral("C541"), QStringLiteral("C54"));
    for (const auto& [name, active] : {std::pair{"GUJARAT", 0}, {"MAHARASHTRA", 1}, {"RAJASTHAN", 0}})
        db_conn.execute(QStringLiteral("insert into state (name, active, client_code) values (?, ?, 'ALL')"),
                        {QString::fromLatin1(name), active});
    for (const char* city : {"PUNE", "NASIK"})
        db_conn.execute(QStringLiteral("insert into region (name) values (?)"), {QString::fromLatin1(city)});
    db_conn.execute(QStringLiteral("insert into company (code, name, priority, active) values ('F1', 'FIRST FIRM', 0, 1)"));
    db_conn.execute(QStringLiteral("insert into company (code, name, priority, active) values ('F2', 'SECOND FIRM', 1, 1)"));
    firm_no = 1;
}

} // namespace tavro::test
