#pragma once
// Rounds the net sale of every lot of one arrival (or of all arrivals) of a firm to the whole
// rupee, keeps each lot's rounding difference in agent_charge and writes the arrival totals.
#include "platform/db/db.h"

namespace tavro {

// For every lot of the firm's stock2 (stock_number > 0: the lots with that s_no; otherwise all):
// net_sale = gross_sale - tot_Exp rounded to the rupee, a half always upward, and agent_charge
// = net_sale - (gross_sale - tot_Exp). For each arrival with lots: stock1.f_date_u = sum of
// agent_charge, stock1.net_sale = sum of net_sale. One transaction. Returns the arrival's total
// difference, rounded to the paisa (0 when every arrival was asked for or it has no lots).
double recompute_lot_charges_in_firm(int stock_number, int firm, Db& db = db_conn);
// The same for firm_no; sets arrival_round_off.
void recompute_lot_charges(int stock_number, Db& db = db_conn);

} // namespace tavro
