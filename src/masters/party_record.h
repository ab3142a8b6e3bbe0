#pragma once
// The party record `tbl_client`: look-ups by code, name and mobile number, the making of a free
// party code, and the writing of a party's columns into one book (the current year database or
// the other book of a two-book firm).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavro {

class Db;

// A stored party as the look-ups return it.
struct PartyRow {
    int id = 0;
    QString code;
    QString name;
};

// The first party (lowest id) whose code equals code trimmed and upper-cased.
std::optional<PartyRow> find_party_by_code(Db& db, const QString& code);
// The first party whose name, trimmed and upper-cased, equals name trimmed and upper-cased.
std::optional<PartyRow> find_party_by_name(Db& db, const QString& name);
// A party other than the one of except_code (when not empty) that holds mobile as its code or as
// its mobile number (short_code), mobile compared trimmed and upper-cased.
std::optional<PartyRow> find_mobile_holder(Db& db, const QString& mobile, const QString& except_code);
// Number of parties whose code, trimmed, begins with prefix (trimmed), without regard to case.
int count_codes_with_prefix(Db& db, const QString& prefix);

// The code of a new party: firm_code + the first letter of the trimmed name + a number + suffix.
// The number starts at the count of parties + 1 and moves on while the whole code is held by a
// party, so the code made is always free. Empty when the name is blank.
QString next_free_party_code(Db& db, const QString& name, const QString& firm_code, const QString& suffix);

// The columns of one party as the party master writes them, in table order. Columns that are not
// set here are not written (an updated row keeps them; a new row takes the table's defaults).
using PartyColumns = std::vector<std::pair<QString, QVariant>>;

// Writes the party into db: the row of key_code (its first row) is updated when it exists,
// otherwise a row is added. Returns true when a row was added. For the copy of a party into the
// other book of a two-book firm, where the party may be there already.
bool write_party(Db& db, const QString& key_code, const PartyColumns& columns);

// Another party holds the code a new party was to take.
struct DuplicatePartyCode : std::runtime_error {
    explicit DuplicatePartyCode(const QString& code);
    QString code;
};

// Adds a new party: always a new row, never written over a party another clerk added meanwhile
// (the code is a unique key). When the code is held, next_code (when given) names the code to
// try instead and the insert is tried again; without it, or when it gives nothing,
// DuplicatePartyCode is thrown and nothing is stored. `also` runs in the same transaction as
// the insert (rows that go with the party). Call it outside a transaction, so that a refused try
// can be followed by the next one. Returns the code stored.
QString insert_party(Db& db, PartyColumns columns, const std::function<QString()>& next_code = {},
                     const std::function<void()>& also = {});

// Updates the party whose code is key_code. A code changed onto another party's code throws
// DuplicatePartyCode and changes nothing.
void update_party(Db& db, const QString& key_code, const PartyColumns& columns);

// The values of table.column that more than one row holds, at most `limit` of them.
QStringList duplicate_codes(Db& db, const QString& table, const QString& column, int limit = 20);
// Makes table.column a unique key (named key) when no value is held twice; returns the values held
// twice otherwise (the key is then left out until they are corrected). For books made before the
// codes were unique keys (tbl_client.code, acgroup.ordno).
QStringList ensure_unique_code_key(Db& db, const QString& table, const QString& key, const QString& column);

// "YYYY-MM-DD" of a date box holding "dd/mm/yyyy" (or a stored "YYYY-MM-DD"); empty when the
// text is no date.
QString party_date_text(const QString& text);

} // namespace tavro
