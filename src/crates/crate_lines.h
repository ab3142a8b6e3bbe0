#pragma once
// Crate voucher lines: rows of the sale-line layout in the firm's crate issue (`careti`), receipt
// (`caretr`) and opening (`careto`) tables. A voucher's number is proposed when its form opens and
// taken for good at its first save, under a named lock and in the save's transaction, so two
// clerks never write one number; the later lines of the same opening join it. A crate journal is
// a pair of rows (an issue for the debit party, a receipt for the credit party, `sale_type` 99)
// written and deleted together.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::crates {

// `sale_type` of the two rows of a crate journal; other crate rows never carry it.
inline constexpr int kJournalSaleType = 99;
// The first journal number of a firm; issues and receipts below it keep their own series.
inline constexpr qint64 kFirstJournalNo = 99999;

// One crate line as the voucher forms write it.
struct CrateLine {
    QString client_code;
    QString name;
    double bag = 0;             // crates
    QString pkg_code;           // the crate packing's name
    QString date;               // "dd/mm/yyyy" as typed
    QString cash_name;          // journal: the other party's name; receipts: remark or slip number
};

// The proposed numbers: the firm's largest issue number (journal rows left out) + 1, from 1; the
// largest journal number + 1, from 99999.
qint64 next_issue_number(Db& db, int firm);
qint64 next_journal_number(Db& db, int firm);
// The next voucher number of a crate table ("careti", "caretr", "careto"): its largest number
// outside the journals + 1, from 1.
qint64 next_crate_number(Db& db, const QString& table_base, int firm);
// The named lock under which a voucher number of a firm's crate table is taken.
QString crate_series_lock(const QString& table_base, int firm);

// A voucher being keyed: its number is proposed at open and taken at the first save.
class CrateVoucher {
public:
    enum class Kind { Issue, Journal };
    CrateVoucher(Db& db, Kind kind, int firm);

    // The number shown: proposed until the first save, then the one taken.
    qint64 number() const { return number_; }
    bool taken() const { return taken_; }
    // Proposes a fresh number (a new voucher: form load, after a printed voucher).
    void start();

    // Writes an issue line (careti) under the voucher's number. Returns the number used.
    qint64 save_issue(const CrateLine& line);
    // Writes a journal line: the debit party's issue row and the credit party's receipt row, each
    // naming the other in cash_name, in one transaction. Returns the number used.
    qint64 save_journal(const CrateLine& debit, const CrateLine& credit);

private:
    template <typename Write>
    qint64 save(Write&& write);

    Db& db_;
    Kind kind_;
    int firm_;
    qint64 number_ = 0;
    bool taken_ = false;
};

// Deletes both rows of crate journal `number` of the firm in one transaction (whatever the
// number's size). Returns the rows deleted.
int delete_crate_journal(Db& db, int firm, qint64 number);

// Crates held per crate packing by a party's family: out (sale lines as buyer, loading customer or
// cash party, openings, issues) less back (receipts), over the given firms, for lines whose
// packing name begins "CRATE" and is a packing of the master. Computed in one grouped statement;
// no shared table or packing column is written.
struct PackingBalance {
    QString packing;
    double out = 0;
    double back = 0;
    double balance() const { return out - back; }
};
// The codes counted for a picked party: every party of its family when its family code is not
// blank (and names a party), else the party alone.
QStringList family_party_codes(Db& db, const QString& party_code, const QString& family_code);
std::vector<PackingBalance> family_crate_balances(Db& db, const QStringList& codes, const std::vector<int>& firms);
// The lines of the crate list: "<packing> -> <balance>" per packing with crates counted, then an
// empty line, 37 dashes and "Total      -> <total>"; empty when nothing was counted.
QStringList crate_balance_lines(const std::vector<PackingBalance>& balances);
// A count as the crate lists write it: plain, no thousands separators, no trailing zeros.
QString plain_number(double value);

} // namespace tavro::crates
