// The year-end transfer of open kalams into the next year's openings.
#include "outstanding/base/year_end.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlRecord>

#include "platform/db/date_column.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

QString next_year_database(const QString& database, const QString& fin_year) {
    static const QRegularExpression pair(QStringLiteral("^(\\d{4})(\\d{4})$"));
    const auto m = pair.match(fin_year);
    if (!m.hasMatch()) return {};
    const int start = m.captured(1).toInt(), end = m.captured(2).toInt();
    if (end != start + 1 || !database.endsWith(fin_year)) return {};
    const QString next = database.left(database.size() - fin_year.size()) + QString::number(start + 1) +
                         QString::number(end + 1);
    try {
        return checked_identifier(next);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

YearEndResult transfer_kalams_to_next_year(const YearEndRequest& rq, Db& db) {
    YearEndResult r;
    r.next_database = next_year_database(rq.database, rq.fin_year);
    if (r.next_database.isEmpty()) {
        r.outcome = YearEndOutcome::BadYear;
        r.message = QStringLiteral("The financial year of this database is not known: nothing transferred");
        return r;
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ? AND "
                                 "table_name = 'client_open'"),
                  {r.next_database})
            .toInt() == 0) {
        r.outcome = YearEndOutcome::NoNextYear;
        r.message = QStringLiteral("The next year's books (%1) do not exist yet: nothing transferred").arg(r.next_database);
        return r;
    }
    const QString source = checked_identifier(rq.source_table);
    const QString target = quoted_identifier(r.next_database) + QStringLiteral(".client_open");
    NamedLock lock(db, QStringLiteral("tavro_year_end"));
    const int total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + source + QStringLiteral(" WHERE balance > 0")).toInt();
    if (total == 0) {
        r.outcome = YearEndOutcome::NoRecords;
        r.message = QStringLiteral("No Record Exist");
        return r;
    }
    if (rq.progress) rq.progress(0, total);
    for (const QSqlRecord& x : db.records(QStringLiteral("SELECT DISTINCT o.name, o.code FROM ") + source +
                                          QStringLiteral(" o LEFT JOIN tbl_client c ON c.code = o.code WHERE o.balance > 0 "
                                                         "AND (TRIM(o.code) = '' OR c.code IS NULL) ORDER BY o.name")))
        r.not_carried << QStringLiteral("%1 (%2)").arg(trim(x.value(0).toString()), trim(x.value(1).toString()));
    const QString firm_expr = rq.kalam_firm ? QStringLiteral("o.firm") : QStringLiteral("?");
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM nyear_open"));
        QVariantList binds{rq.company, format_date(rq.today, QStringLiteral("yyyy-mm-dd"))};
        if (!rq.kalam_firm) binds << rq.firm;
        r.carried = db.execute(
            QStringLiteral("INSERT INTO nyear_open (id, client_id, name, company, amount, date, date_r, date_stamp, firm, "
                           "exchange, extra) SELECT 0, o.code, o.name, ?, o.balance, ?, '99', o.expiry, ") +
                firm_expr + QStringLiteral(", '', o.gross_amt FROM ") + source +
                QStringLiteral(" o JOIN tbl_client c ON c.code = o.code WHERE o.balance > 0 ORDER BY o.name, ") +
                dates::col(QStringLiteral("o.expiry")),
            binds);
        // The rows an earlier transfer carried for the same firms give way to these.
        if (rq.kalam_firm)
            db.execute(QStringLiteral("DELETE FROM ") + target +
                       QStringLiteral(" WHERE date_r = '99' AND firm IN (SELECT DISTINCT firm FROM nyear_open)"));
        else
            db.execute(QStringLiteral("DELETE FROM ") + target + QStringLiteral(" WHERE date_r = '99' AND firm = ?"), {rq.firm});
        db.execute(QStringLiteral("INSERT INTO ") + target +
                   QStringLiteral(" (client_id, name, company, amount, date, date_r, date_stamp, firm, exchange, extra) "
                                  "SELECT client_id, name, company, amount, date, date_r, date_stamp, firm, exchange, extra "
                                  "FROM nyear_open"));
    });
    if (rq.progress) rq.progress(total, total);
    r.message = r.not_carried.isEmpty()
                    ? QStringLiteral("Transfered")
                    : QStringLiteral("Transfered %1 kalams. Not carried (no party master row): %2")
                          .arg(r.carried)
                          .arg(r.not_carried.join(QStringLiteral(", ")));
    return r;
}

QString year_end_password() {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings ini(file, QSettings::IniFormat);
    const QLatin1String key("outstanding/year_end_password");
    if (!ini.contains(key)) {
        ini.setValue(key, QStringLiteral("tirn"));
        ini.sync();
    }
    return ini.value(key).toString();
}

} // namespace tavro::outstanding
