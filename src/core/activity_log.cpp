#include "core/activity_log.h"

#include "core/state.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"

namespace tavro {

void upgrade_schema() {
    // Books of older versions hold latin1 text: converted once, byte for byte, to text in any script.
    schema::convert_text_columns(db_conn);
    // The two agency columns are widened in the character set of every other text (not latin1,
    // which would turn a Hindi name into "?").
    db_conn.execute(QStringLiteral(
        " ALTER TABLE `tbl_client` CHANGE `intr_code3` `intr_code3` VARCHAR( 100 ) CHARACTER SET %1 COLLATE "
        "%2 NOT NULL ,CHANGE `intr_name3` `intr_name3` VARCHAR( 200 ) CHARACTER SET %1 COLLATE "
        "%2 NOT NULL ").arg(QLatin1String(schema::kTextCharset), QLatin1String(schema::kTextCollation)));
    db_conn.execute(QStringLiteral(" ALTER TABLE `parameter` CHANGE `field_value` `field_value` DECIMAL( 20, 2 ) NOT NULL "));
    // Books of an earlier version get the columns added since, then the dates' server-side twins
    // (once; slow on a big year).
    schema::ensure_declared_columns(db_conn);
    schema::ensure_date_columns(db_conn);
}

void write_log() {
    db_conn.execute(QStringLiteral("insert into logr (`user`, `date`, `time`, `action`, `module_id`, `module_name`, "
                                   "`remark`) values (?, ?, ?, ?, ?, ?, ?)"),
                    {log_user, log_date, log_time, log_action, log_module_id, log_module_name, log_remark});
}

} // namespace tavro
