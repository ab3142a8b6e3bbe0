#pragma once
// Rows the arrival tests share: the parties of an arrival's header, items, packings, a customer.
#include "core/state.h"
#include "platform/db/db.h"

namespace tavro::test {

inline void add_arrival_parties() {
    auto party = [](const char* code, const char* name, const char* group) {
        db_conn.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, acc_group) VALUES (?, ?, ?, '')"),
                        {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(group)});
    };
    party("F102", "RAMESH PATIL", "C54");
    party("F103", "SURESH JADHAV", "C54");
    party("NO-SUB", "NO SUB PARTY", "C541");
    party("S1", "NASIK SENDER", "C57");
    party("C1", "COLD ONE", "C58");
    party("T1", "ROAD LINES", "C56");
    party("B1", "BUYER ONE", "J61");
    party("CASHSALE", "CASH SALE", "J61");
    for (const char* item : {"ONION", "POTATO"})
        db_conn.execute(QStringLiteral("INSERT INTO item (name, rate_type, wt_per_bag) VALUES (?, 0, 50)"), {QString::fromLatin1(item)});
    for (const char* p : {"CRATE", "JUTE", "LOOSE"})
        db_conn.execute(QStringLiteral("INSERT INTO packing (name) VALUES (?)"), {QString::fromLatin1(p)});
    db_conn.execute(QStringLiteral("INSERT INTO quality (name) VALUES ('A')"));
    db_conn.execute(QStringLiteral("INSERT INTO crate (name) VALUES ('BLUE')"));
    db_conn.execute(QStringLiteral("INSERT INTO region (name) VALUES ('NASIK')"));
    company_name = QStringLiteral("SHREE TRADERS");
    company_address1 = QStringLiteral("MARKET YARD");
    company_address2 = QStringLiteral("PUNE");
    company_address3 = QString();
    firm_no = 1;
    fin_year = QStringLiteral("20262027");
    fin_start_year = 2026;
    fin_end_year = 2027;
}

inline QVariant cell(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds); }

} // namespace tavro::test
