#include "entry/settlement/bardana_rates.h"

#include <QSqlRecord>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro::settle {

namespace {
QString ratios(int firm) { return quoted_identifier(firm_table_name(QStringLiteral("exp_ratio"), firm)); }
} // namespace

BardanaTable load_bardana_ratios(Db& db, int firm, qint64 sno, bool refresh) {
    BardanaTable t;
    if (refresh) db.execute(QStringLiteral("DELETE FROM %1 WHERE `sno` = ?").arg(ratios(firm)), {sno});
    const auto rows = db.records(
        QStringLiteral("SELECT `name`, `bardana`, `bardana_this_truck` FROM %1 WHERE `sno` = ? ORDER BY `name`").arg(ratios(firm)),
        {sno});
    for (const QSqlRecord& r : rows) {
        if (r.value(0).isNull()) continue;
        t.rows.push_back({r.value(0).toString(), cstr(r.value(1).toDouble())});
        t.this_truck = r.value(2).toInt() == 1;
    }
    if (!rows.empty()) return t;
    t.from_master = true;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT `name` FROM packing ORDER BY `name`")))
        if (!r.value(0).isNull()) t.rows.push_back({r.value(0).toString(), QString()});
    return t;
}

void save_bardana_ratios(Db& db, int firm, qint64 sno, const std::vector<BardanaRow>& rows, bool this_truck) {
    db.transaction([&] {
        const bool has_rows =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE `sno` = ? LIMIT 1 FOR UPDATE").arg(ratios(firm)), {sno}).isValid();
        for (const BardanaRow& r : rows) {
            const QString name = r.packing.trimmed().toUpper();
            if (name.isEmpty()) continue;
            if (has_rows)
                db.execute(QStringLiteral("UPDATE %1 SET `bardana` = ?, `bardana_this_truck` = ? WHERE `sno` = ? AND "
                                          "UPPER(TRIM(`name`)) = ?")
                               .arg(ratios(firm)),
                           {val(r.rate), this_truck ? 1 : 0, sno, name});
            else
                db.execute(QStringLiteral("INSERT INTO %1 (`bardana`, `bardana_this_truck`, `sno`, `name`) VALUES (?, ?, ?, ?)")
                               .arg(ratios(firm)),
                           {val(r.rate), this_truck ? 1 : 0, sno, name});
        }
        // The flag is one value for the whole group.
        if (has_rows)
            db.execute(QStringLiteral("UPDATE %1 SET `bardana_this_truck` = ? WHERE `sno` = ?").arg(ratios(firm)),
                       {this_truck ? 1 : 0, sno});
    });
}

} // namespace tavro::settle
