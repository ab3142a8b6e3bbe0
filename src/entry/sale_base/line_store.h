#pragma once
// The one sale-line store of the sale-entry screens: saves a line (a new one, or in place of a
// stored one) and deletes a line, each in one transaction together with the recount of what the
// line moves: the `sold` bags and balances of the old and the new lot, and the counters of the
// arrival (consignment), all worked out from the stored lines, never from a screen's grid. Only
// the lots of the arrivals concerned are touched. Savers of one arrival are serialised on its
// header row, so clerks saving at once never lose each other's bags.
//
//   SaleLineStore store(db_conn, entry_mode("sale"), firm_no);
//   qint64 id = store.save(line);            // new line
//   store.save(changed, id);                 // the same line changed (maybe to another lot)
//   store.remove(id);
#include <QString>
#include <optional>
#include <stdexcept>

#include "entry/sale_base/entry_mode.h"
#include "entry/sale_base/sale_line.h"

namespace tavro {
class Db;
}

namespace tavro::sale {

// A line the store will not write: its message is the one to show the clerk.
class LineRefused : public std::runtime_error {
public:
    explicit LineRefused(const QString& message);
    QString message() const { return message_; }
private:
    QString message_;
};

// The message of a line whose lot is not one of its arrival's lots.
inline const QString kLotNotChosen = QStringLiteral("Please Select Lot No Properly");

class SaleLineStore {
public:
    // The mode picks the line table (of the given firm) and whether lines post to lots and arrival.
    SaleLineStore(Db& db, EntryMode mode, int firm);

    // Writes the line: an insert when id is empty, else the replacement of line id (which keeps
    // its sub-party texts). In a posting mode the lot must be one of the arrival's lots
    // (LineRefused otherwise). Transfer lines count as returned when transfer_is_return, else as
    // sent to cold. Returns the line's id. Throws DbError; nothing is written then.
    qint64 save(const SaleLine& line, std::optional<qint64> id = std::nullopt, bool transfer_is_return = false);
    // Deletes line id and recounts its lot and arrival. False when there was no such line.
    bool remove(qint64 id);

    // Recounts one arrival from its stored lines, inside the caller's transaction or its own.
    void recount_arrival(qint64 stk_no, bool transfer_is_return = false);

    // Bags not yet gone from a lot, read now (another clerk's sales count): `bag` less the bags of
    // every stored line of the lot; nullopt when the arrival has no such lot.
    std::optional<double> lot_balance(qint64 stk_no, const QString& lot_no);

    QString line_table() const { return line_table_; }
    const EntryMode& mode() const { return mode_; }

private:
    void lock_arrivals(qint64 a, qint64 b);
    void check_lot(const SaleLine& line);
    QString lot_sums_sql(bool by_lot) const;

    Db& db_;
    EntryMode mode_;
    int firm_;
    QString line_table_;
    QString lot_table_;
    QString arrival_table_;
};

} // namespace tavro::sale
