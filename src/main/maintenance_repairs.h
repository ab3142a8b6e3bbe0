#pragma once
// The settings form's data repairs: arrival and sale figures re-established from the rows they
// derive from, and the party master and opening rows put right. Each runs its statements in
// order on db without a transaction (maintenance_runner.h); a refused statement ends the run and
// is reported. The buttons ask for the administrator and the operator code before calling these
// (maintenance.h); the functions themselves ask nothing, apart from their own messages.
//
// Firm ranges, as each button has always worked: "1-7" the fixed seven, "1-6" the fixed six,
// "tot_firms" 1 to the settings' number of firms, "current" firm_no.
#include <QStringList>
#include <functional>
#include <vector>

#include "main/maintenance_runner.h"

namespace tavro::maintenance {

// Shows where a long run is (the settings form's caption).
using Progress = std::function<void(const QString&)>;

// ---- Arrivals and sale lines -------------------------------------------------------------------
// Command10 "Sale Type", 1-7: a sale line's sale_type = its arrival's pur_flag.
RunReport sale_type(Db& db = db_conn);
// Command17 "Zu Error", current: every arrival without lot rows gets one ("NO-SUB"), filled from
// its sale lines and its stk_exp row; listed receives those arrival numbers, in order. With none:
// "No Error Found".
RunReport zu_error(QStringList& listed, Db& db = db_conn);
// Command18 "update_load_c_name" (1-7), Command26 "test re" (current, then "Over"): a loading
// line's unique_code = its loading customer's name.
RunReport load_customer_names(Db& db = db_conn);
RunReport test_re(Db& db = db_conn);
// Command23 "date_r", current: a complete arrival's date_r = the date of its last sale line.
RunReport completion_dates(Db& db = db_conn);
// Command25 "F_Date_Stamp", 1-7: net proceeds by sale lines (date_stamp) and by bikri lines
// (f_date_stamp) of every arrival.
RunReport net_proceeds_stamps(Db& db = db_conn);
// Command28 "New update(ZU)", current: bag_sold from the sale lines; stk_comp where all are sold.
RunReport bags_sold(Db& db = db_conn);
// Command33 "stk exp all": the whole stk_exp of firms 1 to tot_firms rebuilt from lots, headers and
// sale lines (only firm 1's emptied when "Stock Exp Seperate" is unticked); last sale dates of the
// current firm; "Over Today Work".
RunReport stk_exp_all(const Progress& progress = {}, Db& db = db_conn);
// Command53 "bikri +sale mis", current, firm code ZU only: lot expense totals; missing lot
// expenses taken from bstock2.
RunReport bikri_sale_mis(Db& db = db_conn);
// Command5 "Cash 2% set", 1-7, when "Flat Cash Discount 2%" is ticked: cash-sale discount 2 %.
RunReport cash_discount_2(Db& db = db_conn);
// Command78, 1-7: "SPECIAL" lines after 21/09/2019 moved to "SPECIAL-5", with its name.
RunReport special_after_split(Db& db = db_conn);
// Command8 "Stk Exp Update", 1-7: the short rebuild of stk_exp (expense sums and dates).
RunReport stk_exp_update(Db& db = db_conn);

// ---- Parties and openings ----------------------------------------------------------------------
// Command27 "Opening": empty tags and names of the opening rows; the opening-stamp year's openings
// stamped 01/04/2013.
RunReport opening_repair(Db& db = db_conn);
// Command30 "APRINT", tot_firms: farmers that arrivals name but the party master lacks are made
// again ("Over", then "Done"); then the program ends.
RunReport lost_farmers(Db& db = db_conn);
// Command52: the duplicate codes of adv_src, the first row of each kept; "Over" when found.
RunReport adv_src_duplicates(const Progress& progress = {}, Db& db = db_conn);
// Command59 "group update": each party's acc_group from its group code.
RunReport group_update(Db& db = db_conn);
// Command61 "All code": customers (J61) that occur in no sale, crate, voucher or opening row are
// deleted. Marks firms 1-7, and later firms up to tot_firms whose tables exist.
RunReport all_code(Db& db = db_conn);
// Command66 "Name Update", 1-6: parties without a name take a buyer's or farmer's name; "over".
RunReport name_update(Db& db = db_conn);
// Command67 "sender", 1-6: the senders (C57) made again from the arrivals.
RunReport sender(Db& db = db_conn);
// Command68 "Remove Duplicate": rows sharing a code, all but the first (lowest id) deleted; "Over"
// when found.
RunReport remove_duplicate(Db& db = db_conn);
// Command70 "Tel No Update": empty mobile numbers from old_client; "over".
RunReport tel_no_update(Db& db = db_conn);

// ---- The voucher names check (form `error`) ----------------------------------------------------
struct VoucherNameMismatch {
    QString code;        // the party's code
    QString name;        // the party's name now
    QString type;        // voucher type
    QString voc_no;
    QString acc_code;    // debit_acc or credit_acc
    QString acc_name;    // dname or cname, as stored
    QString amount;      // debit_amt or credit_amt
};
// The current firm's voucher lines whose account is a party while the stored name differs from it.
std::vector<VoucherNameMismatch> voucher_name_mismatches(bool debit_side, Db& db = db_conn);
// Every voucher line of the current firm whose stored name is a party's name (trimmed) takes that
// party's code; names empty or matching no party keep their codes. "Repaired".
RunReport repair_voucher_codes(Db& db = db_conn);

// ---- The arrival-number check (form `data_corrupt`) --------------------------------------------
// The distinct arrival numbers of the current firm's lot rows, ascending.
std::vector<qint64> lot_arrival_numbers(Db& db = db_conn);
// The numbers between a and b, written one after another ("567" for 4 and 8); empty when none.
QString missing_between(qint64 a, qint64 b);

} // namespace tavro::maintenance
