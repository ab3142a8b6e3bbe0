#pragma once
// The program's public state: one instance of each variable for the whole run, visible to every
// form and procedure, read and written directly on the user-interface thread. Openers set the
// dispatch presets immediately before showing a form; the shared procedures take their inputs
// from here and leave their results here.
//
// Types follow the old program: text = QString (empty at start), Integer = int (0), Boolean =
// bool (false), Double = double (0). Arrays keep their old bounds (0 to N => N + 1 entries).
#include <QString>
#include <array>
#include <functional>

#include "platform/db/db.h"

namespace tavro {

// ---- Connection ---------------------------------------------------------------------------
// db_conn itself is declared in platform/db/db.h.
extern Db other_book_conn;          // second book of a two-book firm (on other_book_db)
extern QString conn_string;         // connection string last used for db_conn
extern QString server_address;      // database server's address (IP.DAT)
extern QString db_prefix;           // database-name prefix from MYDATA.TXT; empty when absent
extern QString startup_db_name;     // prefix & "20202021" when MYDATA.TXT is present, else empty
extern QString other_book_db;       // database of the other book; emptied at every login

// ---- Firm and company ---------------------------------------------------------------------
extern int firm_no;                 // company.priority + 1; suffix of every per-firm table
extern int login_firm_no;           // firm chosen at login (all-firm loops restore firm_no)
extern QString variant_code;        // client-firm variant code, from setup.firm_code
extern QString login_company_code;
extern QString company_code;        // code of the company row that load_company reads
extern QString company_name;
extern QString company_address1;
extern QString company_address2;
extern QString company_address3;
extern QString company_city;
extern QString company_contact1;    // intr_name1
extern QString company_contact2;    // intr_name2
extern bool company_allow;          // company.allow = 1
extern bool commission_firm;        // company.catg = 1
extern bool two_book_firm;          // variant code ZU
extern bool first_book;             // book digit of the prefix is 1
extern int other_book_no;           // 1 or 2

// ---- Company lists (main window; r = 0-based position in priority order) -------------------
extern std::array<QString, 11> company_list_name;       // [r + 1]
extern std::array<QString, 11> company_list_address1;   // [r + 1]
extern std::array<QString, 11> company_list_type;       // [r + 1]
extern std::array<QString, 11> company_list_cont_type;  // [r + 1]; 6 = order-book firm
extern std::array<QString, 11> company_list_contact1;   // [r + 1]
extern std::array<QString, 11> company_list_contact2;   // [r + 1]
extern std::array<QString, 11> company_list_contact3;   // [r + 1]
extern std::array<int, 31> company_list_priority;       // [r]
extern std::array<QString, 31> company_list_code;       // [r]
extern std::array<QString, 21> firm_branch_code;        // [r + 1], read by firm_no
extern std::array<QString, 21> firm_name;               // [r + 1], read by firm_no

// ---- Year and period ----------------------------------------------------------------------
extern QString fin_year;            // "20202021"
extern int fin_start_year;
extern int fin_end_year;
extern QString login_fin_year;
extern QString caption_fin_year;
extern QString from_date;           // "dd/mm/yyyy"
extern QString to_date;             // "dd/mm/yyyy"

// ---- User and log -------------------------------------------------------------------------
extern QString login_name;          // as typed
extern QString user_name;           // trimmed, capitals
extern int user_id;
extern bool user_is_admin;
extern int login_count;
extern QString log_user;
extern QString log_date;
extern QString log_time;
extern QString log_action;
extern QString log_module_id;
extern QString log_module_name;
extern QString log_remark;

// ---- Dispatch presets (set by the opener right before showing a form) ----------------------
extern QString entry_table;         // base name of the next entry form's transaction table
extern QString master_table;        // table edited by frm_entry
extern QString preset_party;        // party for a ledger or report form (empty = all)
extern bool petty_mode;             // petty-customer mode (group J611)
extern QString selected_party_code;
extern QString selected_party_name;
extern bool bikri_mode;
extern bool sell_from_arrival;
extern QString sell_lot;            // unique_code of the lot to sell
extern QString sell_packing;
extern QString search_kind;         // "0" at start; kind for new_code
extern bool reload_parties;
extern QString new_party_code;
extern QString new_party_name;      // name of the party new_code added last
extern QString parent_party_code;   // farmer whose sub-farmer new_code adds (family_code)
extern int client_form_mode;
extern bool open_voucher;
extern int open_voucher_no;
extern QString open_voucher_type;
extern bool ledger_from_outstanding;
extern int cash_book_kind;          // 1 cash, 2 bank, 3 journal
extern QString balance_mode;        // "B", "T", "P" or "R"
extern bool sub_ledger_bikri;
extern bool batch_billing;
extern bool setup_hide_on_load;     // the settings form hides itself when it loads
extern bool crate_summary_popup;
// The crate register opened for one day's collection (F3 in a sale screen's crate date); the same
// flag as crate_summary_popup under the name the entry screens use, so one switch serves both.
extern bool& crate_day_collection;
extern QString issue_table;         // base name of the farmer-sale issue screen's table ("bikri")
extern double cold_stk_no;          // arrival whose cold-store movements the cold-store form shows

// ---- SMS and dates ------------------------------------------------------------------------
extern int sms_port;
extern QString sms_text;
extern QString today_text;          // "dd/mm/yyyy"
extern QString date_format;         // "dd/mm/yyyy"
extern QString access_code;         // operator access code, eight characters

// ---- Parameters (table parameter; load_parameters) ----------------------------------------
extern double param_stax;           // STAX
extern double param_mtax;           // MTAX
extern double param_comm;           // COMM
extern double param_user;           // USER
extern double param_order;          // ORDER
extern double param_lbru;           // LBRU
extern double param_lbrl;           // LBRL
extern double param_lbrt;           // LBRT
extern double param_dal;            // DAL
extern double param_int;            // INT

// ---- Commodity exchange -------------------------------------------------------------------
extern QString exchange_name;       // "MCX" or "NSE-FO"
extern int exchange_id;
extern int exchange_segment;
extern QString exch_mrg_trns_fee_table;
extern QString exch_daily_table;
extern QString exch_cash_table;
extern QString exch_charges_table;
extern QString exch_client_chg_table;
extern QString exch_parameter_table;
extern QString exch_open_close_table;
extern QString exch_bill_chg_table;
extern QString exch_contract_table;
extern QString exch_margin_table;
extern QString exch_close_table;
extern QString exch_sett_type_table;
extern QString exch_sett_sch_table;
extern QString exch_user_table;

// ---- Balance procedure inputs and results -------------------------------------------------
extern QString balance_group;       // account group for recompute_group_balances
extern QString balance_date;        // "dd/mm/yyyy"
extern bool only_opening;
extern int from_bikri;              // the box's value, 1 or 0
extern double party_balance_amount;
extern QString party_balance_kind;

// ---- Dues, lot-charge and crate procedure inputs and results ------------------------------
extern QString statement_party_code;
extern QString statement_date;      // "dd/mm/yyyy"
extern double party_dues_total;
extern double arrival_round_off;
extern int crate_text_next_line;    // -1: entries end with a line break instead of a comma
extern int crate_text_short_names;  // not 0: packing names without their first five characters
extern QString crate_balance_text;
extern double crate_balance_total;
extern QString crate_out_party_code;
extern double crate_debit_total;
extern double crate_credit_total;
extern QString crate_party_code;
extern QString crate_party_name;

// ---- Hand-over to forms built elsewhere ---------------------------------------------------
// Captions of the report viewer's nine report groups (index = sno 1..9; [0] unused), kept by
// load_report_names for gen_rep to apply when it loads; report_names_loaded tells it they are set.
extern std::array<QString, 10> report_group_names;
extern bool report_names_loaded;
// Shows the main window's loading tile img_load; the main window installs it. When unset,
// load_company looks the control up by name on the registered frm_main.
extern std::function<void()> show_loading_tile;

} // namespace tavro
