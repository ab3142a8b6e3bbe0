#pragma once
// Loaders of configuration rows of the year database into the public state: the rate parameters,
// the current firm's row, the report viewer's group names and the exchange segment's table names.
// Each hands back the message its screen shows (none when all went well); none shows one itself.
#include <QString>
#include <array>
#include <optional>

#include "platform/dialogs/dialogs.h"

namespace tavro {

// Reloads param_stax ... param_dal (0 when no row has the code; param_int keeps its value) from
// `parameter`; codes compared trimmed and in capitals, the last row of a code wins. An empty
// table gives "No Parameters Defined".
std::optional<Notice> load_parameters();

// Loads the `company` row whose code is company_code into the company globals. A firm kept in a
// database of its own (list_no longer than one character) moves db_conn to list_no & "_" & the
// year, then reloads the parameters and the settings (their notice is handed back). No row: the
// firm master opens, and "No Company Defined".
std::optional<Notice> load_company();

// The captions of the report viewer's nine report groups from `rep_name` (sno 1 to 9), kept in
// report_group_names and put on gen_rep's labels when that form is loaded.
// An empty table gives "No Reports Name Defined".
std::optional<Notice> load_report_names();
// The labels of gen_rep that carry the names of rep_name rows 1 to 9 ([0] unused).
inline const std::array<const char*, 10> kReportGroupLabels = {
    "", "Label55", "Label19", "Label18", "Label40", "Label17", "Label39", "Label46", "Label54", "Label56"};

// The table names of the exchange segment exchange_name ("MCX" plain, "NSE-FO" with "3"); any
// other segment changes nothing. "MCX" gives the notice "MCX".
std::optional<Notice> set_exchange_tables();

} // namespace tavro
