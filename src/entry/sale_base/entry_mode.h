#pragma once
// The entry modes of the sale-entry screens: the mode an opener passes (the old `entry_table`
// text) resolved once into its line table and its posting rule. Mode texts compare trimmed and
// without regard to case, here only.
#include <QString>

namespace tavro::sale {

enum class ModeKind { Sale, Trans, Bikri, Load, CrateIssue, CrateReceipt, CrateOpening, Open, Other };

// Which consignment counter a mode's lines add up into.
enum class ArrivalCounter { None, BagSold, Transfer, Load };

struct EntryMode {
    QString text;            // the mode as the opener gave it ("sale", "LOAD", ...)
    ModeKind kind = ModeKind::Other;
    QString table_base;      // base name of the line table, lower case ("sale", "careti")
    bool posts_to_lots = false;           // the line moves the lots' sold bags and the arrival
    ArrivalCounter counter = ArrivalCounter::None;

    bool is_crate() const {
        return kind == ModeKind::CrateIssue || kind == ModeKind::CrateReceipt || kind == ModeKind::CrateOpening;
    }
    // The mode as typed: "load" and "trans" in small letters escape the all-zero line check.
    bool exactly(const char* s) const { return text == QLatin1String(s); }
    bool is(const char* upper) const;      // trimmed, in capitals
};

// Resolves a mode text. Unknown texts give kind Other with no table (the screen refuses them).
EntryMode entry_mode(const QString& text);

// The line tables whose lines leave the lots (sold, returned, sent to cold, loaded).
const QStringList& posting_line_tables();

} // namespace tavro::sale
