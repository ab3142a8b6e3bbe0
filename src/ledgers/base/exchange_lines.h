#pragma once
// The ledger of a commodity-exchange client: its bill charges, the tax and brokerage accounts of
// its bills and its open contracts as ledger rows, and the plain refill of the grid from the work
// table. The exchange tables are named by the exchange selection and passed in.
#include "ledgers/base/ledger_base.h"
#include "ledgers/base/ledger_grid.h"

namespace tavro::ledgers {

// A party whose address reads "charges": one row per bill charge booked to it (charge and its
// tax), a credit when the bill's client is of the account group CLIENTS, else a debit.
void add_exchange_charge_lines(LedgerBuild& b, const QString& charges_table);

// The accounts STAX, STAMPDUTY and BROKRAGE: one "MTM Bills" row per bill of the bill table.
void add_brokerage_lines(LedgerBuild& b, const QString& bill_table);

// The party's open positions of the daily open-and-close table within the stamps (seconds since
// 1970): contract, "Sell"/"Pur" by the quantity's sign, settlement, "Payin/Out".
void add_contract_lines(LedgerBuild& b, const QString& daily_table, qint64 from_stamp, qint64 to_stamp);
void set_contract_grid_heads(LedgerGrid& grid);

// The exchange rows in the grid: date, f13 and the debit as a number.
void show_exchange_lines(LedgerGrid& grid, const std::vector<LedgerRow>& rows);

// f1..f11 of every row from grid row 1, and the totals boxes' texts (debit, credit, credit − debit).
struct PlainTotals {
    QString debit;
    QString credit;
    QString balance;
};
PlainTotals fill_grid_from_ledger(LedgerGrid& grid, const std::vector<LedgerRow>& rows);

} // namespace tavro::ledgers
