#pragma once
// The schema touch-up run at every login and the activity log.
namespace tavro {

// Widens tbl_client.intr_code3 / intr_name3 and parameter.field_value to the sizes the screens
// need. Safe to run again on a database that already has them.
void upgrade_schema();

// Appends one row to `logr` from log_user, log_date, log_time, log_action, log_module_id,
// log_module_name and log_remark.
void write_log();

} // namespace tavro
