#include "ledgers/base/statement_batch.h"

#include <QDir>
#include <QSqlQuery>
#include <future>

#include "ledgers/base/ledger_outputs.h"

namespace tavro::ledgers {

QString statement_file_name(const QString& code) {
    QString out = QStringLiteral("ledger_");
    for (const char c : code.toUtf8()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (plain) out += QLatin1Char(c);
        else out += QStringLiteral("_%1").arg(uint(uchar(c)), 2, 16, QLatin1Char('0'));
    }
    return out + QStringLiteral(".pdf");
}

std::map<QString, StatementParty> statement_parties(Db& db) {
    std::map<QString, StatementParty> out;
    QSqlQuery q = db.query(QStringLiteral("SELECT code, name, phone, email, pan FROM tbl_client ORDER BY id DESC"));
    // The first row of a code wins, as the lookup by code takes it.
    while (q.next())
        out[q.value(0).toString().toUpper()] = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                q.value(3).toString(), q.value(4).toString()};
    return out;
}

int write_party_statements(LedgerTable& table, const LedgerProfile& profile, const LedgerRequest& request,
                           const std::vector<LedgerParty>& parties, const StatementBatch& batch,
                           const std::function<bool(int, int)>& progress) {
    const std::map<QString, StatementParty> heads = statement_parties(table.db());
    const QDir folder(batch.folder);
    const LedgerSettings settings = LedgerSettings::current();
    int written = 0, done = 0;
    const int total = int(parties.size());
    // Each file is written on a second thread while the next party's ledger is built; one file
    // at a time, and a failure stops the run where it occurred.
    std::future<void> pending;
    auto finish_pending = [&] {
        if (pending.valid()) pending.get();
    };
    for (const LedgerParty& p : parties) {
        LedgerRequest req = request;
        req.party = p;
        LedgerBuild b(table, req, settings);
        build_ledger(b, profile);
        if (b.message.isEmpty()) {
            const LedgerResult res = show_ledger(table, req, false);
            const auto it = heads.find(p.code.toUpper());
            StatementParty head = it != heads.end() ? it->second : StatementParty{p.code, {}, {}, {}, {}};
            head.name = p.list_text;
            Statement statement = statement_of(res, head, batch.exchange, batch.today);
            finish_pending();
            pending = std::async(std::launch::async, [statement = std::move(statement), path = folder.filePath(statement_file_name(p.code)),
                                                      afm = batch.afm_folder] { write_statement_pdf(statement, path, afm); });
            ++written;
        }
        ++done;
        if (progress && !progress(done, total)) break;
    }
    finish_pending();
    return written;
}

} // namespace tavro::ledgers
