#pragma once
// The settings form's whole-table tools: "Blank" empties the year's transactions of every firm,
// "Query" runs a statement the operator typed, "Repair" clears party rows without a code or name
// and runs the server's table repair. The buttons ask for the administrator and the operator code
// before calling these (maintenance.h).
#include "main/maintenance_runner.h"

namespace tavro::maintenance {

// Command12 "Blank": shows the connection (password masked), asks "confirm"; on Yes empties the
// transaction tables of firms 1 to tot_firms and client_open. A table the database does not have
// is passed over. No closing message.
RunReport blank_year(Db& db = db_conn);
// Command19 "Query": shows the text, asks "update query"; on Yes runs it as one statement and says
// "Done". Rows a query returns are not shown.
RunReport run_typed_statement(const QString& statement, Db& db = db_conn);
// Command21 "Repair": party rows without code or name deleted, REPAIR TABLE on the current firm's
// main tables and tbl_client, the ledger work tables emptied. No closing message.
RunReport repair_tables(Db& db = db_conn);

// The connection string with the value of PWD masked.
QString masked_connection_string(const QString& connection_string);

} // namespace tavro::maintenance
