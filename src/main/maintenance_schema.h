#pragma once
// The settings form's schema maintenance: the buttons that make tables and the buttons that add,
// widen or re-type columns of tables that exist. Each runs its fixed statements in order on db
// (maintenance_runner.h): a change in place is passed over, so a button may be pressed on an old
// database or a second time on a new one; a refused statement ends the run and is reported.
// A button's closing message ("Over", "Done", "sdf") is shown only when its run completed;
// confirmations ("Interest", "cash load", "crate open") are asked through msg_box.
//
// Firms: the fixed 1 to 7 unless noted; per-firm tables are the base name and the firm number.
#include "main/maintenance_runner.h"

namespace tavro::maintenance {

// ---- Tables made -----------------------------------------------------------------------------
RunReport rnd_table(Db& db = db_conn);                    // Command14: temp_round
RunReport bal_stk(Db& db = db_conn);                      // Command20: bal_stk
RunReport stk_exp_all_table_recreate(Db& db = db_conn);   // Command34: stk_exp of 1-7 and temp_stk_exp made anew, "Over"
RunReport sub_code_table(Db& db = db_conn);               // Command40: sub_led in the sub-code year database
RunReport sub_pmt(Db& db = db_conn);                      // Command42: sub_pmt of 1-7
RunReport client_bank(Db& db = db_conn);                  // Command44: opening/amount to DECIMAL(20,2); client_bank
RunReport sms_setting(Db& db = db_conn);                  // Command50: the SMS queues and logs
RunReport lbr_data(Db& db = db_conn);                     // Command58: lbr_data
RunReport new_pur(Db& db = db_conn);                      // Command60: pur4 in the new-pur year database
RunReport make_area(Db& db = db_conn);                    // Command62: area, counting from 73
RunReport drop_area(Db& db = db_conn);                    // Command63: area dropped
RunReport all_customer(Db& db = db_conn);                 // Command77: cust_all there and f9/total here, "Done"

// ---- Columns changed -------------------------------------------------------------------------
RunReport add_agent_codes(Db& db = db_conn);      // Command2: ag_code, pkg_cd; sale agents' codes, "sdf"
RunReport pursale(Db& db = db_conn);              // Command9: bill number and user columns
RunReport interest(Db& db = db_conn);             // Command11: cash.interest DOUBLE, each statement confirmed
RunReport cash_load(Db& db = db_conn);            // Command13: b1_.tot_item; cash-buyer fields cleared, confirmed
RunReport stk_exp_truck_no(Db& db = db_conn);     // Command15: stk_exp.truck_no
RunReport crate_open(Db& db = db_conn);           // Command16: packing/item opening, confirmed
RunReport widen_arrival_item(Db& db = db_conn);   // Command22: stock1.item of the login's firm
RunReport f17(Db& db = db_conn);                  // Command24: led_out(s).f17 made the row key again
RunReport advance(Db& db = db_conn);              // Command31: lot numbers, openings' extra, dues id/advance
RunReport cold_rent(Db& db = db_conn);            // Command32: exp_ratio.cold_rent
RunReport cash_extra(Db& db = db_conn);           // Command35 "csah extra": cash.interest DECIMAL, cash.extra
RunReport cash_nift(Db& db = db_conn);            // Command36: cash.nift_date
RunReport led_type(Db& db = db_conn);             // Command37: setup.led_type, set to 1
RunReport f22(Db& db = db_conn);                  // Command38: led_out(s).f22, f23
RunReport client_open_amount(Db& db = db_conn);   // Command39: client_open.amount DECIMAL(20,2)
RunReport link_code(Db& db = db_conn);            // Command41: sub_name, link (firms 1-8 for WKH)
RunReport sub_led_link(Db& db = db_conn);         // Command43 "Link": sub_led.link, LINK_CODE
RunReport add_user_charge(Db& db = db_conn);      // Command45 "Update User  Charge": user_charge
RunReport pur_exp_auto(Db& db = db_conn);         // Command47: stock1.pur_Exp_auto
RunReport disc_decimal(Db& db = db_conn);         // Command48: aprint.disc DECIMAL(20,3)
RunReport language(Db& db = db_conn);             // Command49: setup.language made anew
RunReport item_wise_tax(Db& db = db_conn);        // Command51: item/packing comm, mtax, bardana
RunReport dues_columns(Db& db = db_conn);         // Command54: code and mobiles of the dues tables
RunReport caret_view_days(Db& db = db_conn);      // Command55: days, mark; "Over"
RunReport majuri_two(Db& db = db_conn);           // Command56: setup.majuri_two
RunReport marka_width(Db& db = db_conn);          // Command64: marka of load and sale, firms 1 to tot_firms
RunReport split_date(Db& db = db_conn);           // Command65: setup.split_date, set to 31/03/2017
RunReport aadhar(Db& db = db_conn);               // Command69: tbl_client.aadhar, dupl
RunReport mobile_width(Db& db = db_conn);         // Command71: caret_party.mobile VARCHAR(15)
RunReport caret_party(Db& db = db_conn);          // Command72: caret_party.family_code, tin
RunReport update_new_multi(Db& db = db_conn);     // Command73: stock2.rate after bag
RunReport create_width(Db& db = db_conn);         // Command74: caretr code/name widened; codes from names
RunReport new_year_open(Db& db = db_conn);        // Command75: nyear_open.id first

} // namespace tavro::maintenance
