#pragma once
#include <functional>
// The arrival's rows: header, lots, expense ratios, the panel's sale lines, the lot statement
// feed. Every save that writes several rows is one transaction; a new arrival takes its number
// under a server lock at its first store, so two clerks never share a number and a save never
// replaces a header it did not load.
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "entry/arrival_base/arrival_calc.h"
#include "entry/arrival_base/arrival_profile.h"
#include "entry/sale_base/sale_line.h"
#include "platform/db/db.h"

namespace tavro::arrival {

// The header row as the screen writes it (the columns the save names), plus the values kept
// from the stored row and the farmer's purchase percentages.
struct Header {
    qint64 stk_no = 0;
    QString date, g_ldgr, s_code, c_code, t_code;
    int pur_flag = 0, pur_exp_auto = 0, pur_type = 0;
    int tavro_tax = 0, commision = 0, exp_sub = 0, bill_sub = 0;
    QString f_name, s_name, c_name, t_name, truck_no, gate_pass_no, remark, first_item;
    double pur_gross = 0, pur_truck = 0, pur_majuri = 0, pur_other = 0, pur_net = 0;
    double lot_no = 0;          // total bags
    double tot_exp = 0, net_sale = 0, f_date_u = 0;
    // Kept from the stored row (0 and empty for a new arrival).
    double bag_sold = 0, lot_ret = 0, lot_cold = 0, lot_load = 0, stk_comp = 0, no_print = 0, gross_sale = 0;
    double bikri_amount = 0;
    QString date_r;
    // The farmer's purchase percentages, stored with the farmer.
    double per1 = 0, per2 = 0;
};

// One lot as the screen stores it.
struct Lot {
    qint64 id = 0;              // 0: a new lot
    QString party, item, lot_no, bags, weight, packing, quality, crate_type;
    std::vector<double> expenses;   // in the order of the profile's expense columns
    double pur_rate = 0, pur_amt = 0;
    int row = 0;                // its grid row (comm_ret)
    QString truck_no;
    QString party_code;         // part of the key
};

// Where a store left things.
struct StoreResult {
    qint64 stk_no = 0;          // the number the arrival has (a new one may differ from the one proposed)
    bool renumbered = false;    // the proposed number was taken by another clerk meanwhile
    qint64 lot_id = 0;
    QString key;
};

// The panel's sale line goes through this, so that the arrival screen posts a line exactly as the
// sale form does (line, lot and arrival figures in one transaction). A variant with another line
// table or rule installs its own.
class SaleLinePoster {
public:
    virtual ~SaleLinePoster() = default;
    // Saves the line in the firm's line table of that base name with its postings; returns its
    // id. Throws sale::LineRefused (a message for the clerk) or DbError; nothing is written then.
    virtual qint64 post_line(Db& db, const QString& table_base, int firm, const sale::SaleLine& line) = 0;
};
// The poster in use: the sale screens' one sale-line store.
SaleLinePoster& sale_line_poster();
void set_sale_line_poster(std::unique_ptr<SaleLinePoster> poster);

class ArrivalStore {
public:
    ArrivalStore(Db& db, const ArrivalProfile& profile, int firm);

    QString table(const QString& base) const;

    // MAX(stk_no) + 1 (1 for an empty book): the number a new arrival is offered.
    qint64 next_number();
    std::optional<QSqlRecord> header(qint64 stk_no);
    std::vector<QSqlRecord> lots(qint64 stk_no);

    // Stores the header and one lot in one transaction: a new header (is_new) takes its number
    // under the numbering lock, a loaded one is updated in place (columns other code keeps stay);
    // a changed lot key follows to the sale lines; bal_qty = bag - sold, bal_wt = wt - sold_wt.
    // With expense_lot_only (single-farmer mode) the panel's figures stand on the arrival's
    // expense lot (its first) and the other lots carry zeros.
    StoreResult store_lot(Header header, bool is_new, const Lot& lot, const QString& old_key,
                          bool expense_lot_only);
    // The header alone (final save); same rules.
    StoreResult save_header(Header header, bool is_new);

    enum class DeleteResult { Deleted, HasSales, NotFound, LastLot };
    // Deletes a lot that no sale line carries, and rewrites the header's bag total and item list,
    // in one transaction. The last lot of an arrival stays.
    DeleteResult delete_lot(qint64 stk_no, qint64 lot_id);

    // The expense lot (the arrival's first) takes the panel's figures.
    void save_lot_expenses(qint64 stk_no, const std::vector<double>& values);
    // Sale lines of the arrival: sale_type 1 when the firm bought it, else 0.
    void set_sale_type(qint64 stk_no);

    // Ratio group of an arrival, ordered by name.
    std::vector<QSqlRecord> ratios(qint64 sno);
    std::optional<Ratio> ratio_for(qint64 sno, const QString& packing);
    // Replaces an arrival's ratio group in one transaction; refuses (false) a number not above 0,
    // so the firm's standing rates (sno 0) are never touched.
    bool replace_ratios(qint64 sno, const std::vector<Ratio>& rows, double post, double sutli, int bardana_this_truck);
    bool delete_ratios(qint64 sno);

    // Fills dbill with the arrival's lots (the lot statement) and the head.
    int fill_lot_statement(qint64 stk_no, const QString& farmer, const QString& truck);
    // Fills dbill with the arrival's sale lines and the company head (no print).
    int fill_sale_lines(qint64 stk_no);
    // Bags and net weight of the arrival's sale lines (nothing when it has none).
    std::optional<std::pair<double, double>> sale_sums(qint64 stk_no);

    // Adds a region of that name when none matches trimmed and in capitals.
    void add_region_if_missing(const QString& name);

private:
    // Runs a store; a new arrival's store holds the numbering lock, so its number is taken once.
    void under_number_lock(bool is_new, const std::function<void()>& run);
    qint64 write_header(Header& h, bool is_new, bool& renumbered);
    void refresh_items(qint64 stk_no);
    int fill_dbill(const QString& sql, const QStringList& cols, qint64 stk_no);
    Db& db_;
    ArrivalProfile profile_;
    int firm_;
};

} // namespace tavro::arrival
