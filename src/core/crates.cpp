#include "core/crates.h"

#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

// The CRATE test: the first five characters of the column, upper-cased, are "CRATE".
QString crate_prefix(const QString& column) {
    return QStringLiteral("UPPER(LEFT(") + column + QStringLiteral(", 5)) = 'CRATE'");
}

// Adds the amounts of a "code, amt" select to a column of the caret_party rows with that code.
void add_to_crate_party(Db& db, const QString& column, const QString& select, const QVariantList& binds = {}) {
    const QString col = quoted_identifier(column);
    db.execute(QStringLiteral("UPDATE caret_party c JOIN (") + select + QStringLiteral(") b ON c.code = b.code SET c.") +
                   col + QStringLiteral(" = c.") + col + QStringLiteral(" + b.amt"),
               binds);
}

// Firms whose crate lines count for the party statements: the current firm alone when the
// crates are kept per firm, else all firms.
std::pair<int, int> crate_firm_range(int firm, const ProcedureSettings& s) {
    return s.caret_ind == 1 ? std::pair{firm, firm} : std::pair{1, s.tot_firms};
}

} // namespace

// ---- Crate balances of all parties ----------------------------------------------------------

CrateBalanceRun CrateBalanceRun::from_state() {
    CrateBalanceRun r;
    r.packing = balance_group;
    r.as_of = balance_date;
    r.firm = firm_no;
    r.company_name = tavro::company_name;
    r.fin_start_year = tavro::fin_start_year;
    r.variant = variant_code;
    r.settings = ProcedureSettings::current();
    return r;
}

WorkTableLock recompute_crate_balances(const CrateBalanceRun& run, Db& db) {
    sql::pump_events();
    WorkTableLock hold(db, WorkTables::ClientBalances);
    const bool every_packing = trim(run.packing).isEmpty();
    // The packing filter on a column, with its value to bind (if any) appended to binds.
    auto packing_filter = [&](const QString& column, QVariantList& binds) {
        if (every_packing)
            return QStringLiteral("(UPPER(LEFT(TRIM(") + column + QStringLiteral("), 6)) = 'CARATE' OR UPPER(LEFT(TRIM(") +
                   column + QStringLiteral("), 5)) IN ('CRATE', 'KRATE'))");
        binds << run.packing;
        return QStringLiteral("UPPER(TRIM(") + column + QStringLiteral(")) = ?");
    };
    int first = 1;
    int last = run.settings.caret_ind == 1 ? run.firm : run.settings.tot_firms;
    if (run.settings.caret_ind == 1) first = run.firm;
    // One company counts only its own firm's "CRATE KK" crates from 2019 on.
    const bool perto = trim(run.company_name).toUpper().startsWith(QLatin1String("PERTO")) && run.fin_start_year > 2018;
    QString only_kk;
    if (perto) {
        first = last = run.firm;
        only_kk = QStringLiteral(" AND UPPER(TRIM(pkg_code)) = 'CRATE KK'");
    }
    const bool last_dates = run.variant == QLatin1String("VQD");

    db.transaction([&] {
        db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0, opening = 0"));
        db.execute(QStringLiteral("DELETE FROM crate_sale_date"));
        for (int i = first; i <= last; ++i) {
            // Lines of a firm table up to the as-of date passing the packing filter, summed per key.
            auto post_lines = [&](const QString& column, const QString& base, const QString& key) {
                QVariantList binds{dates::value(run.as_of)};
                const QString where = dates::up_to(QStringLiteral("date")) + QStringLiteral(" AND ") +
                                      packing_filter(QStringLiteral("pkg_code"), binds) + only_kk;
                sql::post(db, column, sql::sums_per(key, QStringLiteral("bag"), sql::table(base, i), where), binds);
            };
            // The latest crate sale to each party under the key, kept when later than one found.
            auto last_sale_date = [&](const QString& key) {
                if (!last_dates) return;
                QVariantList binds{dates::value(run.as_of)};
                const QString where = QStringLiteral(" WHERE ") + dates::up_to(QStringLiteral("date")) +
                                      QStringLiteral(" AND ") + packing_filter(QStringLiteral("pkg_code"), binds);
                db.execute(QStringLiteral("INSERT INTO crate_sale_date (code, last_date) SELECT c.code, d.last_date "
                                          "FROM tbl_client c JOIN (SELECT ") +
                               key +
                               QStringLiteral(" AS code, DATE_FORMAT(MAX(") + dates::col(QStringLiteral("date")) +
                               QStringLiteral("), '%Y-%m-%d') AS last_date FROM ") +
                               sql::table(QStringLiteral("sale"), i) + where + QStringLiteral(" GROUP BY ") + key +
                               QStringLiteral(") d ON c.code = d.code ON DUPLICATE KEY UPDATE "
                                              "last_date = GREATEST(crate_sale_date.last_date, VALUES(last_date))"),
                           binds);
            };
            post_lines(QStringLiteral("opening"), QStringLiteral("careto"), QStringLiteral("client_code"));
            post_lines(QStringLiteral("debit_amt"), QStringLiteral("sale"), QStringLiteral("client_code"));
            post_lines(QStringLiteral("credit_amt"), QStringLiteral("pur"), QStringLiteral("client_code"));
            last_sale_date(QStringLiteral("client_code"));
            post_lines(QStringLiteral("debit_amt"), QStringLiteral("sale"), QStringLiteral("cash_code"));
            last_sale_date(QStringLiteral("cash_code"));
            post_lines(QStringLiteral("debit_amt"), QStringLiteral("sale"), QStringLiteral("load_cust"));
            last_sale_date(QStringLiteral("load_cust"));
            post_lines(QStringLiteral("debit_amt"), QStringLiteral("careti"), QStringLiteral("client_code"));
            post_lines(QStringLiteral("credit_amt"), QStringLiteral("caretr"), QStringLiteral("client_code"));

            const QString stock1 = sql::table(QStringLiteral("stock1"), i);
            // A one-farmer consignment credits its farmer with the crates of its lots.
            QVariantList binds{dates::value(run.as_of)};
            QString where = QStringLiteral(" WHERE h.multi_f = 0 AND ") + dates::up_to(QStringLiteral("h.date")) +
                            QStringLiteral(" AND ") + packing_filter(QStringLiteral("l.packing"), binds);
            sql::post(db, QStringLiteral("credit_amt"),
                      QStringLiteral("SELECT h.g_ldgr AS code, SUM(l.bag) AS amt FROM ") +
                          sql::table(QStringLiteral("stock2"), i) + QStringLiteral(" l JOIN ") + stock1 +
                          QStringLiteral(" h ON h.stk_no = l.S_no") + where + QStringLiteral(" GROUP BY h.g_ldgr"),
                      binds);
            // A several-farmer consignment credits its farmer with the crates sold out of it.
            binds = {dates::value(run.as_of)};
            where = QStringLiteral(" WHERE h.multi_f = 1 AND ") + dates::up_to(QStringLiteral("l.date")) +
                    QStringLiteral(" AND ") + packing_filter(QStringLiteral("l.pkg_code"), binds) +
                    (perto ? QStringLiteral(" AND UPPER(TRIM(l.pkg_code)) = 'CRATE KK'") : QString());
            sql::post(db, QStringLiteral("credit_amt"),
                      QStringLiteral("SELECT h.g_ldgr AS code, SUM(l.bag) AS amt FROM ") +
                          sql::table(QStringLiteral("sale"), i) + QStringLiteral(" l JOIN ") + stock1 +
                          QStringLiteral(" h ON l.stk_no = h.stk_no") + where + QStringLiteral(" GROUP BY h.g_ldgr"),
                      binds);
        }
        db.execute(QStringLiteral("UPDATE tbl_client SET balance = opening + debit_amt - credit_amt"));
        db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0, opening = 0 "
                                  "WHERE code IN ('CASHSALE', 'NO-PETTY', 'SPECIAL') OR name LIKE '*%'"));
    });
    return hold;
}

WorkTableLock recompute_crate_balances(Db& db) { return recompute_crate_balances(CrateBalanceRun::from_state(), db); }

// ---- Crate balance of one party by packing --------------------------------------------------

CratePackingText crate_balance_by_packing(const QString& party, const QString& as_of, int next_line, int short_names,
                                          Db& db) {
    // Per packing: sales + openings + issues - receipts of firms 1 to 7 up to the date.
    QStringList parts;
    QVariantList binds;
    const QString where = QStringLiteral(" WHERE client_code = ? AND ") + dates::up_to(QStringLiteral("date"));
    for (const auto& [base, sign] : {std::pair{QStringLiteral("sale"), QStringLiteral("bag")},
                                     std::pair{QStringLiteral("careto"), QStringLiteral("bag")},
                                     std::pair{QStringLiteral("careti"), QStringLiteral("bag")},
                                     std::pair{QStringLiteral("caretr"), QStringLiteral("-bag")}}) {
        for (int i = 1; i <= 7; ++i) {
            parts << QStringLiteral("SELECT pkg_code AS code, ") + sign + QStringLiteral(" AS amt FROM ") +
                         sql::table(base, i) + where;
            binds << party << dates::value(as_of);
        }
    }
    const auto rows = db.records(
        QStringLiteral("SELECT p.name, k.amt FROM packing p JOIN (SELECT code, SUM(amt) AS amt FROM (") +
            parts.join(QStringLiteral(" UNION ALL ")) +
            QStringLiteral(") u GROUP BY code) k ON p.name = k.code WHERE ") + crate_prefix(QStringLiteral("p.name")) +
            QStringLiteral(" AND k.amt <> 0 ORDER BY k.amt DESC, p.name"),
        binds);
    CratePackingText out;
    const QString separator = next_line == -1 ? QString(QChar(13)) : QStringLiteral(",");
    for (const QSqlRecord& r : rows) {
        if (r.value(1).isNull()) continue;
        const double count = r.value(1).toDouble();
        QString name = trim(r.value(0).toString());
        if (short_names != 0) name = mid(name, 6, 25);
        out.text += name + QStringLiteral(" = ") + cstr(count) + separator;
        out.total += count;
    }
    return out;
}

void crate_balance_by_packing(Db& db) {
    petty_mode = false;
    const CratePackingText t =
        crate_balance_by_packing(statement_party_code, statement_date, crate_text_next_line, crate_text_short_names, db);
    crate_balance_text = t.text;
    crate_balance_total = t.total;
}

CrateOut build_crate_out(const QString& party, const QString& party_name, int firm, Db& db) {
    CrateOut out;
    out.lock = WorkTableLock(db, WorkTables::CrateOut);
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM caret_out"));
        db.execute(QStringLiteral("INSERT INTO caret_out (name, packing, issue, sale, rec, balance) "
                                  "SELECT ?, name, 0, 0, 0, 0 FROM packing WHERE ") +
                       crate_prefix(QStringLiteral("name")) + QStringLiteral(" ORDER BY name"),
                   {party_name});
        // The year's lines of firms 1 to the current one; openings are not read here.
        for (int i = 1; i <= firm; ++i) {
            for (const auto& [base, column] : {std::pair{QStringLiteral("sale"), QStringLiteral("sale")},
                                               std::pair{QStringLiteral("careti"), QStringLiteral("issue")},
                                               std::pair{QStringLiteral("caretr"), QStringLiteral("rec")}}) {
                const QString col = quoted_identifier(column);
                db.execute(QStringLiteral("UPDATE caret_out c JOIN (SELECT UPPER(TRIM(pkg_code)) AS k, SUM(bag) AS amt FROM ") +
                               sql::table(base, i) +
                               QStringLiteral(" WHERE client_code = ? GROUP BY UPPER(TRIM(pkg_code))) s "
                                              "ON UPPER(TRIM(c.packing)) = s.k SET c.") +
                               col + QStringLiteral(" = c.") + col + QStringLiteral(" + s.amt"),
                           {party});
            }
        }
        db.execute(QStringLiteral("UPDATE caret_out SET balance = issue + sale - rec"));
        out.debit_total = sql::total(db, QStringLiteral("SELECT SUM(balance) FROM caret_out WHERE balance > 0"));
        out.credit_total = sql::total(db, QStringLiteral("SELECT SUM(balance) FROM caret_out WHERE balance < 0"));
    });
    return out;
}

WorkTableLock build_crate_out(Db& db) {
    CrateOut out = build_crate_out(crate_out_party_code, preset_party, firm_no, db);
    crate_debit_total = out.debit_total;
    crate_credit_total = out.credit_total;
    return std::move(out.lock);
}

// ---- Crate ledger of one party --------------------------------------------------------------

WorkTableLock build_crate_ledger(const QString& party, const QString& party_name, int firm, Db& db) {
    WorkTableLock hold(db, WorkTables::CrateStatement);
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM caret_dddd"));
        auto issues = [&](const QString& base, const QString& who, const QVariantList& who_binds, const QString& more) {
            for (int i = 1; i <= 7; ++i) {
                QVariantList binds{party, party_name};
                binds << who_binds;
                db.execute(QStringLiteral("INSERT INTO caret_dddd (date, packing, issue, rec, balance, code, name, days, mark) "
                                          "SELECT date, pkg_code, SUM(bag), 0, 0, ?, ?, 0, 0 FROM ") +
                               sql::table(base, i) + QStringLiteral(" WHERE ") + who + QStringLiteral(" AND ") +
                               crate_prefix(QStringLiteral("pkg_code")) + more + QStringLiteral(" GROUP BY date, pkg_code"),
                           binds);
            }
        };
        issues(QStringLiteral("sale"), QStringLiteral("(client_code = ? OR cash_code = ? OR load_cust = ?)"),
               {party, party, party}, {});
        issues(QStringLiteral("careti"), QStringLiteral("client_code = ?"), {party}, {});
        // An opening in the firm's favour counts as an issue on its date.
        issues(QStringLiteral("careto"), QStringLiteral("client_code = ?"), {party}, QStringLiteral(" AND bag > 0"));
        // Settlement order: the running total of the issues of each packing, oldest first.
        db.execute(QStringLiteral("UPDATE caret_dddd d JOIN (SELECT id, SUM(issue) OVER (PARTITION BY packing ORDER BY ") +
                   dates::col(QStringLiteral("date")) +
                   QStringLiteral(", id ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS run FROM caret_dddd) r "
                                  "ON d.id = r.id SET d.balance = r.run"));
        db.execute(QStringLiteral("DELETE FROM caret_pack"));
        db.execute(QStringLiteral("INSERT INTO caret_pack (packing, qty) SELECT name, 0 FROM packing WHERE LEFT(name, 5) = "
                                  "'CRATE' ORDER BY name"));
        const QString caretr = sql::table(QStringLiteral("caretr"), firm);
        const QString careto = sql::table(QStringLiteral("careto"), firm);
        for (const QSqlRecord& p : db.records(QStringLiteral("SELECT packing FROM caret_pack ORDER BY packing"))) {
            const QString packing = p.value(0).toString();
            // Receipts of this firm only; an opening in the party's favour counts as received.
            double received = sql::total(db,
                                         QStringLiteral("SELECT SUM(bag) FROM ") + caretr +
                                             QStringLiteral(" WHERE client_code = ? AND UPPER(TRIM(pkg_code)) = ?"),
                                         {party, packing});
            received -= sql::total(db,
                                   QStringLiteral("SELECT SUM(bag) FROM ") + careto +
                                       QStringLiteral(" WHERE client_code = ? AND UPPER(TRIM(pkg_code)) = ? AND bag < 0"),
                                   {party, packing});
            settle_crate_issues(packing, received, db);
        }
    });
    return hold;
}

WorkTableLock build_crate_ledger(Db& db) { return build_crate_ledger(crate_party_code, crate_party_name, firm_no, db); }

void settle_crate_issues(const QString& packing, double& quantity, Db& db) {
    const auto rows =
        db.records(QStringLiteral("SELECT id, issue FROM caret_dddd WHERE packing = ? ORDER BY balance, id"), {packing});
    for (const QSqlRecord& r : rows) {
        const double issue = r.value(1).toDouble();
        double still_out;
        if (quantity == 0) {
            still_out = issue;
        } else if (issue <= quantity) {
            still_out = 0;
            quantity -= issue;
        } else {
            still_out = issue - quantity;
            quantity = 0;
        }
        db.execute(QStringLiteral("UPDATE caret_dddd SET balance = ? WHERE id = ?"), {still_out, r.value(0)});
    }
}

WorkTableLock crate_totals_by_packing(const QString& party, const QString& party_name, int firm,
                                      const ProcedureSettings& settings, Db& db) {
    WorkTableLock hold(db, WorkTables::CrateStatement);
    const auto [first, last] = crate_firm_range(firm, settings);
    QStringList parts;
    QVariantList binds{party_name, party};
    const QString crates = QStringLiteral(" AND ") + crate_prefix(QStringLiteral("pkg_code"));
    for (int i = first; i <= last; ++i) {
        const QString sale = sql::table(QStringLiteral("sale"), i);
        parts << QStringLiteral("SELECT pkg_code AS code, bag AS o, 0 AS b FROM ") + sql::table(QStringLiteral("careto"), i) +
                     QStringLiteral(" WHERE client_code = ?") + crates
              << QStringLiteral("SELECT pkg_code, bag, 0 FROM ") + sale + QStringLiteral(" WHERE client_code = ?") + crates
              << QStringLiteral("SELECT pkg_code, bag, 0 FROM ") + sale + QStringLiteral(" WHERE cash_code = ?") + crates
              << QStringLiteral("SELECT pkg_code, bag, 0 FROM ") + sql::table(QStringLiteral("careti"), i) +
                     QStringLiteral(" WHERE client_code = ?") + crates
              << QStringLiteral("SELECT pkg_code, 0, bag FROM ") + sql::table(QStringLiteral("caretr"), i) +
                     QStringLiteral(" WHERE client_code = ?") + crates;
        binds << party << party << party << party << party;
    }
    if (parts.isEmpty()) return hold;
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO packing_caret (packing, name, code, wt_per_bag, katt_per_bag, balance) "
                                  "SELECT p.name, ?, ?, k.o, k.b, k.o - k.b FROM packing p JOIN (SELECT code, SUM(o) AS o, "
                                  "SUM(b) AS b FROM (") +
                       parts.join(QStringLiteral(" UNION ALL ")) +
                       QStringLiteral(") u GROUP BY code) k ON p.name = k.code WHERE k.o <> 0 OR k.b <> 0 ORDER BY p.name"),
                   binds);
    });
    return hold;
}

WorkTableLock crate_totals_by_packing(Db& db) {
    return crate_totals_by_packing(crate_party_code, crate_party_name, firm_no, ProcedureSettings::current(), db);
}

// ---- Crate party statement ------------------------------------------------------------------

WorkTableLock build_crate_party(int tot_firms, Db& db) {
    WorkTableLock hold(db, WorkTables::CrateParty);
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM caret_party"));
        db.execute(QStringLiteral(
            "INSERT INTO caret_party (code, name, city, mobile, `open`, `sale`, `rec`, `iss`, `bal`, `sale1`, family_code, tin) "
            "SELECT code, name, city, short_code, 0, 0, 0, 0, 0, 0, family_code, tin FROM tbl_client "
            "WHERE LEFT(client_group, 3) IN ('J61', 'J62') AND code NOT IN ('CASHSALE', 'SPECIAL') ORDER BY name"));
        for (int i = 1; i <= tot_firms; ++i) {
            auto per_party = [&](const QString& base, const QString& key, const QString& where) {
                return sql::sums_per(key, QStringLiteral("bag"), sql::table(base, i), where);
            };
            const QString crates = crate_prefix(QStringLiteral("pkg_code"));
            add_to_crate_party(db, QStringLiteral("open"), per_party(QStringLiteral("careto"), QStringLiteral("client_code"), {}));
            add_to_crate_party(db, QStringLiteral("sale"), per_party(QStringLiteral("sale"), QStringLiteral("client_code"), crates));
            add_to_crate_party(db, QStringLiteral("sale"), per_party(QStringLiteral("sale"), QStringLiteral("cash_code"), crates));
            add_to_crate_party(db, QStringLiteral("iss"), per_party(QStringLiteral("careti"), QStringLiteral("client_code"), {}));
            add_to_crate_party(db, QStringLiteral("rec"), per_party(QStringLiteral("caretr"), QStringLiteral("client_code"), {}));
        }
        roll_up_family_crates(db);
        db.execute(QStringLiteral("UPDATE caret_party SET `bal` = `open` + `sale` + `iss` - `rec`"));
    });
    return hold;
}

WorkTableLock build_crate_party(Db& db) { return build_crate_party(ProcedureSettings::current().tot_firms, db); }

void roll_up_family_crates(Db& db) {
    // Members (tin not "1") add into their family's head (tin "1"), then those with a tin are
    // cleared. Family codes are compared trimmed and in any case, for the sums as for the heads.
    db.execute(QStringLiteral(
        "UPDATE caret_party h JOIN (SELECT UPPER(TRIM(family_code)) AS fam, SUM(`open`) AS o, SUM(`sale`) AS s, SUM(`rec`) AS r, "
        "SUM(`iss`) AS i FROM caret_party WHERE family_code <> '' AND TRIM(tin) <> '1' "
        "GROUP BY UPPER(TRIM(family_code))) m "
        "ON UPPER(TRIM(h.family_code)) = UPPER(TRIM(m.fam)) "
        "SET h.`open` = h.`open` + m.o, h.`sale` = h.`sale` + m.s, h.`iss` = h.`iss` + m.i, h.`rec` = h.`rec` + m.r "
        "WHERE TRIM(h.tin) = '1' AND h.family_code <> ''"));
    db.execute(QStringLiteral("UPDATE caret_party SET `bal` = `open` + `sale` - `rec` + `iss` "
                              "WHERE TRIM(tin) = '1' AND family_code <> ''"));
    db.execute(QStringLiteral("UPDATE caret_party SET `open` = 0, `sale` = 0, `iss` = 0, `rec` = 0 "
                              "WHERE family_code <> '' AND tin <> '' AND TRIM(tin) <> '1'"));
}

} // namespace tavro
