#include "main/maintenance_reset.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"

namespace tavro::maintenance {

QString masked_connection_string(const QString& connection_string) {
    static const QRegularExpression pwd(QStringLiteral("(PWD\\s*=)[^;]*"), QRegularExpression::CaseInsensitiveOption);
    QString text = connection_string;
    text.replace(pwd, QStringLiteral("\\1********"));
    return text;
}

RunReport blank_year(Db& db) {
    return run_steps(db, [](Steps& s) {
        msg_box(masked_connection_string(conn_string));
        if (msg_box(QStringLiteral("confirm"), vbYesNo, vbNoIcon, QStringLiteral("DEl")) != vbYes) {
            s.pass_over(QStringLiteral("not confirmed"));
            return;
        }
        QSet<QString> present;
        {
            QSqlQuery q = s.db().query(QStringLiteral("select lower(table_name) from information_schema.tables "
                                                      "where table_schema = database()"));
            while (q.next()) present.insert(q.value(0).toString());
        }
        // A firm whose tables were never made, or a loading-book table beyond the three, has
        // nothing to empty.
        auto empty = [&](const QString& table) {
            if (!present.contains(table.toLower())) {
                s.pass_over(QStringLiteral("no table %1").arg(table));
                return;
            }
            s.exec(QStringLiteral("delete from ") + quoted_identifier(table));
        };
        const int last = setup_int(QStringLiteral("tot_firms"));
        for (int n = 1; n <= last; ++n) {
            for (const char* base : {"sale", "bikri", "cash", "stock1", "stock2", "careti", "caretr", "trans", "b1_", "b2_",
                                     "exp_ratio", "l", "load", "stk_exp", "pur", "sub_pmt"})
                empty(per_firm_table(QLatin1String(base), n));
            empty(QStringLiteral("client_open"));
            empty(per_firm_table(QStringLiteral("careto"), n));
        }
        for (int n = 1; n <= last; ++n) empty(per_firm_table(QStringLiteral("sale_summ"), n));
        for (int n = 1; n <= last; ++n) empty(per_firm_table(QStringLiteral("bstock2"), n));
    });
}

RunReport run_typed_statement(const QString& statement, Db& db) {
    return run_steps(db, [&](Steps& s) {
        msg_box(statement);
        if (msg_box(QStringLiteral("update query"), vbYesNo, vbNoIcon, QStringLiteral("Confirm Execute query")) != vbYes) {
            s.pass_over(QStringLiteral("not confirmed"));
            return;
        }
        // Running the typed statement is this button's whole purpose: it goes to the server as typed.
        s.query(statement);
        msg_box(QStringLiteral("Done"), vbOKOnly, vbInformation);
    });
}

RunReport repair_tables(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.exec(QStringLiteral("delete from tbl_client where length(code) = 0 or length(name) = 0"));
        for (const char* base : {"sale", "cash", "stock1", "stock2", "careti", "caretr", "bikri"})
            s.query(QStringLiteral("repair table ") + per_firm_table(QLatin1String(base), firm_no));
        s.query(QStringLiteral("repair table tbl_client"));
        s.query(QStringLiteral("repair table ") + per_firm_table(QStringLiteral("careto"), firm_no));
        for (const char* work : {"led_out", "led_outs"}) {
            if (s.table_exists(QLatin1String(work)))
                s.exec(QStringLiteral("truncate table ") + QLatin1String(work));
            else
                s.pass_over(QStringLiteral("no table %1").arg(QLatin1String(work)));
        }
    });
}

} // namespace tavro::maintenance
