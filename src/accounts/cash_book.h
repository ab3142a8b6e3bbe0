#pragma once
// The cash book of a day as plain data: two independent sides (receipts into cash on the left,
// payments on the right) built from the firm's vouchers, cash sales and settings; the opening of
// the cash account from the books; the writer that lays a day into the two-sided grid and the
// writer that copies the grid into the print feed `cashbk`. The cash book windows are screens over
// these pieces.
#include <array>
#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

namespace tavro {
class Db;
class DbfDatabase;
class FlexGrid;

enum class CashBookMode { Cash = 1, Bank = 2, Journal = 3 };

struct CashBookOptions {
    int firm = 1;
    CashBookMode mode = CashBookMode::Cash;
    bool combined = false;           // "Cash + Bank Book + Journal"
    bool remark_udhar = false;       // derive the udhar marks from the parties instead of the stored ones
    bool udhar_collection = false;   // "Udhar Collection Combined (Cash + Bank)"
    bool club_cash_only = false;     // "Udhar Collection Combined (Only Cash)"
    bool cash_here = false;          // settings: "Cash Sale Here"
    bool cash_sale_manual = false;   // "Cash Sale Manual Feed"
    bool cash_disc_2 = false;        // "Flat Cash Discount 2%"
    bool cashsaledisc = false;       // "Cash Sale discount 2% auto IN Cash Book"
    bool agent = false;              // "Agent"
    bool commission_firm = false;
    bool older = false;              // the older daily cash book's rules (see build_cash_book_day)
    QString split_date;              // the settings' split date; empty: every day is after it
    QString variant_code;            // firm code: "JV..." counts only group J61 as customers
    QString login_name;
    std::array<QString, 21> firm_names{};
    QString cash_account = QStringLiteral("CA3");
    QString cash_sale_account = QStringLiteral("CASHSALE");

    // The options of the signed-in firm and its settings, with the window's tick boxes unset.
    static CashBookOptions current();
};

// One entry of a side; a blank entry keeps its grid row empty on that side.
struct CashBookLine {
    bool blank = true;
    double amount = 0;
    QString particulars, narration, vno;
    bool has_narration = false;
};

struct CashBookDay {
    QString date;
    bool shows_opening = false;
    double opening = 0;
    std::vector<CashBookLine> receipts, payments;
    double receipt_total = 0, payment_total = 0;   // the sides as shown, the opening included
    double closing = 0;
    QStringList warnings;                           // e.g. a split payment without its parties
};

// The cash account's balance at the start of a day ("dd/mm/yyyy"): opening of the year, cash
// received less cash paid before it, and the cash sales the book counts.
double cash_opening(Db& db, const CashBookOptions& o, const QString& date);

// The book of one day. A day's closing in the cash book is the next day's opening.
CashBookDay build_cash_book_day(Db& db, const CashBookOptions& o, const QString& date);

// The books of every day from `from` to `to` ("dd/mm/yyyy"), handed to `each` in date order. The
// range's vouchers and the cash account's figures are each read once, and every day's opening runs
// on from the day before, so a long range costs about what its vouchers cost to read. Returns the
// number of days (0 when a date is not a date or the range is empty).
int build_cash_book_days(Db& db, const CashBookOptions& o, const QString& from, const QString& to,
                         const std::function<void(const CashBookDay&)>& each);

// Two decimals, a half to the even digit.
double round_money(double v);

// The grid of a cash book: heads, widths and rows for the given book lines.
void set_cash_book_heads(FlexGrid& g);

// Writes a day at the two counters (each the next free row of its side) and advances them; the
// grid grows as needed. In a range (`block`) the day ends with its "Total" and "Closing Balance"
// rows and both counters are left on the Closing Balance row.
void write_cash_book_day(FlexGrid& g, const CashBookDay& day, int& receipt_row, int& payment_row, bool block);

// The heading of a day in a range: "Date = " and the date over both sides, orange cells.
void write_cash_book_heading(FlexGrid& g, int row, const QString& date);

// Copies grid rows 1..rows into the feed `cashbk` (emptied first).
void write_cash_book_feed(DbfDatabase& feeds, const FlexGrid& g, int rows, double opening, double closing,
                          const QString& company, const QString& title);

} // namespace tavro
