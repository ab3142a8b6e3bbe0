#pragma once
// The farmer's bill of one arrival: the bill rows of its lines in the report feed dbill (the
// line, the arrival header and the expense lot on every row), the company head with the net
// proceeds in words, and the template the mode, the bill format and the firm switches choose.
// The feed is written first; the arrival's counters (bags sold, last sale date) recounted from
// the lines and the print count are written only after the report ran, in one transaction, so a
// bill that stops ("Print Error") or fails to print changes nothing in the books.
//
//   FarmerBillRequest rq = ...;
//   FarmerBill bill = write_farmer_bill(db_conn, dbf_db, rq);
//   if (!bill.ok) { show bill.error; return; }
//   crep.set_report_file_name(farmer_bill_template(...)); ...; if (crep.set_action(1)) count_bill_print(...);
#include <QString>

#include "entry/sale_base/entry_mode.h"

namespace tavro {
class Db;
class DbfDatabase;
}

namespace tavro::settle {

// The "Bill Format" options; Detailed also when none is chosen.
enum class BillFormat { Detailed, RateWise, Average, LotAndRate };

struct BillTemplateChoice {
    sale::EntryMode mode;
    BillFormat format = BillFormat::Detailed;
    bool company_allow = false;      // the firm has its own bill template
    int firm = 1;
    bool pending_confirmed = false;  // a pending arrival's bill, passed with the operator code
    bool agent_setting = false;      // setup.agent
};
// The template path: lbill in the load mode, else fbill / fbillr / fbilla / fbill_lr by format,
// fbill<firm> for a firm with its own, hfbill for a confirmed pending bill under the agent setting.
QString farmer_bill_template(const BillTemplateChoice& c);

struct FarmerBillRequest {
    qint64 stk_no = 0;
    int firm = 1;
    sale::EntryMode mode;            // its table holds the lines (bikri when the arrival has some)
    bool agent_setting = false;      // rates per 40 of weight; the expense lot's number on every row
    // The company head.
    QString company_name, address1, address2, address3;
    QString contact1, contact2, contact3;   // the firm's contact lines
    QString branch_code;
};

struct FarmerBill {
    bool ok = false;
    QString error;                   // "Please Re-check and correct this arrival Entry no = N"
    QString source_table;            // base name the lines were read from
    int rows = 0;
    bool second_rate = false;        // some line carries a second rate unlike its rate
    double gross = 0, expenses = 0, net = 0;   // the net the words say (bikri's when there is one)
    QString words;
};
inline const QString kBillErrorTitle = QStringLiteral("Print Error");

// Empties dbill and writes the bill of the arrival. Reads only; writes nothing to the books.
FarmerBill write_farmer_bill(Db& db, DbfDatabase& feeds, const FarmerBillRequest& rq);

// After the report ran: bags sold and the last sale date recounted from the arrival's lines in the
// mode's table (base name), and the print counted, in one transaction.
void count_bill_print(Db& db, int firm, const QString& line_table, qint64 stk_no);

} // namespace tavro::settle
