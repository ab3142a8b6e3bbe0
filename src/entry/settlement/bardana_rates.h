#pragma once
// An arrival's own bardana (gunny-bag) charge per packing, kept in the firm's expense-ratio
// table under the arrival's number, with the flag that the arrival's sale lines take them.
#include <QString>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::settle {

struct BardanaRow {
    QString packing;
    QString rate;        // as stored or typed ("" for a packing without a rate yet)
};

struct BardanaTable {
    std::vector<BardanaRow> rows;
    bool this_truck = false;   // the group's flag (the last row's)
    bool from_master = false;  // the arrival had no rows: every packing of the master, no rates
};

// The group of an arrival ordered by packing name; with refresh its rows are deleted first, so
// the list starts again from the packing master.
BardanaTable load_bardana_ratios(Db& db, int firm, qint64 sno, bool refresh);

// Stores the rows in one transaction: inserts one row per packing (trimmed, in capitals) when the
// group has none, else updates the rate and flag of the rows whose packing matches (a packing
// without a row is left out). Rates count by their leading number, 0 when none.
void save_bardana_ratios(Db& db, int firm, qint64 sno, const std::vector<BardanaRow>& rows, bool this_truck);

} // namespace tavro::settle
