#pragma once
// A customer's bill-wise dues (one row per bill date and firm) with receipts knocked off the
// oldest bills first, built into the shared work table dddd: before a date in one firm
// (build_party_dues), or kalam by kalam over the firms with the daily round-off
// (build_rounded_dues, build_rounded_dues_in_firm).
//
// dddd is read by the caller after the build, so the build returns the held lock of the dues
// tables; keep it until dddd has been read.
#include <QDate>
#include <QString>

#include "core/balances.h"
#include "platform/db/schema.h"
#include "platform/dialogs/dialogs.h"

#include <optional>

namespace tavro {

// The thirteen columns of the dues layout, in order (dddd, dddd1, out_view, sin_view, ...):
// rows are copied between these tables by position. For an area that declares such a table:
//   static tavro::schema::Declare t{"sin_view", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};
inline constexpr const char* kDuesLayoutColumns = R"(
  `expiry` VARCHAR(50) NOT NULL DEFAULT '',
  `firm` INT NOT NULL DEFAULT 0,
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `final` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `gross_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `days` INT NOT NULL DEFAULT 0,
  `id` INT(20) NOT NULL AUTO_INCREMENT PRIMARY KEY,
  `advance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `mobile1` VARCHAR(12) NOT NULL DEFAULT '',
  `mobile2` VARCHAR(12) NOT NULL DEFAULT '')";
inline constexpr const char* kDuesLayoutOptions = tavro::schema::kTableOptions;

enum class DuesOutcome {
    Built,        // dddd holds the dues
    UndatedBill,  // a bill without a date stopped the build ("Error in Above customer")
    NoSetupRow,   // the setup table has no row ("Error Contract Developer")
};

// The message a screen shows for an outcome that stopped a build (none for Built).
std::optional<Notice> dues_notice(DuesOutcome outcome);

struct DuesBuild {
    WorkTableLock lock;          // hold while reading dddd
    DuesOutcome outcome = DuesOutcome::Built;
    double total = 0;            // build_party_dues: the outstanding before the date
};

// ---- One party before a date, in the logged-in firm -----------------------------------------

struct PartyDuesRequest {
    QString party;            // statement_party_code
    QString as_of;            // statement_date, "dd/mm/yyyy": only bills and receipts before it
    int firm = 1;             // firm_no: openings, receipts and manual cash-sale bills
    QString variant;          // variant_code: "L-VQD" and "QJ" round each day's bill
    ProcedureSettings settings;
    static PartyDuesRequest from_state();
};

// Sales and loading-bill journals of firms 1 to 7, the opening of the firm; receipts of the firm
// knocked off oldest first (kalam::knock_off). One transaction, a fixed number of statements.
// A bill whose date is empty or not a real day stops the build (UndatedBill).
[[nodiscard]] DuesBuild build_party_dues(const PartyDuesRequest& request, Db& db = db_conn);
// From the public state: sets petty_mode False and party_dues_total (kept when the build stops
// on an undated bill; the screen shows dues_notice of the outcome).
[[nodiscard]] DuesBuild build_party_dues(Db& db = db_conn);

// ---- Kalams over firms, rounded per day -----------------------------------------------------

struct RoundedDuesRequest {
    QString party;
    int first_firm = 1;       // the firms whose books count
    int last_firm = 1;
    int login_firm = 1;       // firm_no: dues up to the split date are filed under it
    ProcedureSettings settings;
    QDate today;              // the age of each kalam is counted to this day
};

[[nodiscard]] DuesBuild build_rounded_dues(const RoundedDuesRequest& request, Db& db = db_conn);
// Over firms 1 to setup.tot_firms / over one firm, the login firm and today from the public
// state; the screen shows dues_notice of the outcome.
[[nodiscard]] DuesBuild build_rounded_dues(const QString& party, Db& db = db_conn);
[[nodiscard]] DuesBuild build_rounded_dues_in_firm(const QString& party, int firm, Db& db = db_conn);

} // namespace tavro
