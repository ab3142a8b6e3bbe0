#pragma once
// The statements of many parties in one run: each party's ledger is built in the same private
// work table and written to its own PDF file, with progress after each party.
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "ledgers/base/ledger_base.h"
#include "ledgers/statement_pdf.h"

namespace tavro::ledgers {

struct StatementBatch {
    QString folder;              // where the files go, one per party
    QString afm_folder;          // font metrics
    QString exchange;
    QDate today;
};

// The file of a party's statement within the folder: "ledger_" and the code, every character
// other than a letter, digit or '-' written as '_' and its hex code, so a code never leaves the
// folder or clashes with another.
QString statement_file_name(const QString& code);

// The statement heads (phone, e-mail, PAN) of every party by code, in one read.
std::map<QString, StatementParty> statement_parties(Db& db);

// Views each party with the profile (the request's window and options, the party switched) and
// writes its statement; progress(done, total) after each party, false stops the run. Returns the
// number of files written. A party whose build refuses gets no file.
int write_party_statements(LedgerTable& table, const LedgerProfile& profile, const LedgerRequest& request,
                           const std::vector<LedgerParty>& parties, const StatementBatch& batch,
                           const std::function<bool(int, int)>& progress = {});

} // namespace tavro::ledgers
