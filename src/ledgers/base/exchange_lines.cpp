#include "ledgers/base/exchange_lines.h"

#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/schema.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

namespace {

// A table named by a setting: checked, never spliced as typed.
QString exchange_table(const QString& name) { return quoted_identifier(checked_identifier(name)); }

QString client_side(const QString& amount, bool credit) {
    return QStringLiteral("IF(c.acc_group = 'CLIENTS', %1, %2)")
        .arg(credit ? sql_amount(amount) : QStringLiteral("''"), credit ? QStringLiteral("''") : sql_amount(amount));
}

} // namespace

void add_exchange_charge_lines(LedgerBuild& b, const QString& charges_table) {
    if (b.req.party.address != QLatin1String("charges")) return;
    const QString amount = QStringLiteral("(t.chg_amt + t.chg_stax)");
    b.table.insert_select(cols({"f8", "f9", "f6", "f2", "f12", "f4"}),
                          QStringLiteral("SELECT %1, %2, t.bill_no, t.date, ?, COALESCE(c.name, '.') FROM %3 t "
                                         "LEFT JOIN tbl_client c ON c.code = t.client_code WHERE t.chg_code = ?")
                              .arg(client_side(amount, false), client_side(amount, true), exchange_table(charges_table)),
                          {b.req.party.list_text, b.req.party.code});
}

void add_brokerage_lines(LedgerBuild& b, const QString& bill_table) {
    const QString account = b.req.party.code.trimmed().toUpper();
    QString amount;
    if (account == QLatin1String("STAX")) amount = QStringLiteral("(t.other_stax + t.stamp_stax + t.brk_stax)");
    else if (account == QLatin1String("STAMPDUTY")) amount = QStringLiteral("t.stamp_chg");
    else if (account == QLatin1String("BROKRAGE")) amount = QStringLiteral("(t.trd_brk + t.cl_brk)");
    else return;
    b.table.insert_select(cols({"f8", "f9", "f4", "f6", "f2"}),
                          QStringLiteral("SELECT %1, %2, 'MTM Bills', t.bill_no, t.date FROM %3 t JOIN tbl_client c ON c.code = t.client_code")
                              .arg(client_side(amount, false), client_side(amount, true), exchange_table(bill_table)));
}

void set_contract_grid_heads(LedgerGrid& grid) {
    grid.clear_rows();
    grid.set_cols(20);
    static const char* heads[] = {"Sno",     "Date",          "Scrip Code", "Scrip Name",    "Sett No",
                                  "Pur/sell", "Debit",        "Credit",     "client_code",   "Transfer from",
                                  "Refno",   "Closing Stock", "DP Code",    "DP Code_code",  "Isin"};
    for (int c = 0; c < 15; ++c) grid.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
}

void add_contract_lines(LedgerBuild& b, const QString& daily_table, qint64 from_stamp, qint64 to_stamp) {
    b.table.insert_select(cols({"f2", "f3", "f6", "f5", "f4", "f13"}),
                          QStringLiteral("SELECT date, contract, IF(close_qty < 0, 'Sell', 'Pur'), sett_no, 'Payin/Out', close_qty FROM %1 "
                                         "WHERE client_code = ? AND close_qty <> 0 AND date_stamp BETWEEN ? AND ? ORDER BY date_stamp")
                              .arg(exchange_table(daily_table)),
                          {b.req.party.code, from_stamp, to_stamp});
}

void show_exchange_lines(LedgerGrid& grid, const std::vector<LedgerRow>& rows) {
    std::vector<QStringList> cells;
    for (const LedgerRow& r : rows) {
        QStringList c;
        for (int i = 0; i < grid.cols(); ++i) c << QString();
        c[1] = r[2];
        c[6] = r[13];
        c[8] = cstr(val(r[8]));
        cells.push_back(c);
    }
    grid.fill(cells);
}

PlainTotals fill_grid_from_ledger(LedgerGrid& grid, const std::vector<LedgerRow>& rows) {
    std::vector<QStringList> cells;
    double debit = 0, credit = 0;
    for (const LedgerRow& r : rows) {
        QStringList c;
        for (int i = 0; i < grid.cols(); ++i) c << QString();
        for (int k = 0; k <= 10 && k < grid.cols(); ++k) c[k] = r[k + 1];
        debit += val(r[8]);
        credit += val(r[9]);
        cells.push_back(c);
    }
    grid.fill(cells);
    return {format_number(debit, kBalanceAmount), format_number(credit, kBalanceAmount),
            format_number(credit - debit, QStringLiteral("#########.#0"))};
}

} // namespace tavro::ledgers
