#pragma once
// Loaders of configuration rows of the year database into the public state: the rate parameters,
// the current firm's row, the report viewer's group names and the exchange segment's table names.
#include <QString>
#include <array>

namespace tavro {

// Reloads param_stax ... param_dal (0 when no row has the code; param_int keeps its value) from
// `parameter`; codes compared trimmed and in capitals, the last row of a code wins. An empty
// table shows "No Parameters Defined" and returns.
void load_parameters();

// Loads the `company` row whose code is company_code into the company globals. A firm kept in a
// database of its own (list_no longer than one character) moves db_conn to list_no & "_" & the
// year, then reloads the parameters and the settings. No row: "No Company Defined" and the firm
// master opens.
void load_company();

// The captions of the report viewer's nine report groups from `rep_name` (sno 1 to 9), kept in
// report_group_names and put on gen_rep's labels when that form is loaded.
void load_report_names();
// The labels of gen_rep that carry the names of rep_name rows 1 to 9 ([0] unused).
inline const std::array<const char*, 10> kReportGroupLabels = {
    "", "Label55", "Label19", "Label18", "Label40", "Label17", "Label39", "Label46", "Label54", "Label56"};

// The table names of the exchange segment exchange_name ("MCX" plain, "NSE-FO" with "3"); any
// other segment changes nothing.
void set_exchange_tables();

} // namespace tavro
