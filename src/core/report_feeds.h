#pragma once
// The layouts of the report feeds that the program writes in the installation folder. A feed
// file that is missing (a fresh installation) is made empty, with these columns, on its first use.
#include <QString>

#include "platform/dbf/dbf.h"

namespace tavro {

// The general report feed dbill: one set of columns shared by every bill, list and register print.
const DbfFields& dbill_fields();

// The ledger and statement feed out: every print of ledger lines, balances and statements writes
// the columns it needs (dates, order, particulars, amounts, packing, names, the head).
const DbfFields& out_fields();
// The two-sided final accounts feed final: left and right names and amounts, headings, head.
const DbfFields& final_fields();
// The trial balance feed trial_p: group, particulars, opening split Dr/Cr, debit, credit,
// balance split Cr/Dr, the head.
const DbfFields& trial_p_fields();
// The two-column ledger print's feed old_led.
const DbfFields& old_led_fields();

// Declares the feeds on the report-feed database (the program's dbf_db unless another is given).
void declare_report_feeds(DbfDatabase& db = dbf_db);

// Makes sure the file of a declared feed has every column of its layout: a missing file is made,
// an existing one gets the columns it lacks (its rows and own columns kept). Throws DbfError for
// a feed without a layout here.
void ensure_report_feed(const QString& table, DbfDatabase& db = dbf_db);

} // namespace tavro
