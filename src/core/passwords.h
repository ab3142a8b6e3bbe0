#pragma once
// Login passwords: stored as salted hashes of the trimmed, upper-cased text, so that logging in
// behaves as it always did (case and surrounding blanks of the typed text do not matter).
#include <QString>

namespace tavro {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hex of PBKDF2-HMAC-SHA256 of TRIM(UCASE(plain))>", a
// fresh salt each call.
QString hash_password(const QString& plain);
// True when typed matches stored. A stored hash is checked with the iterations it carries. Older
// rows are accepted and *needs_rehash set, so the caller stores hash_password(typed): clear text
// (matching when the upper-cased stored text equals the typed text trimmed and upper-cased), the
// single salted SHA-256 "sha256$<salt hex>$<hex>" of earlier versions, and a hash of fewer
// iterations than today's.
bool check_password(const QString& stored, const QString& typed, bool* needs_rehash = nullptr);
// Equality of two secret texts, taking the same time wherever they differ.
bool same_secret_text(const QString& a, const QString& b);
// Writes the hash of plain as the password of the user row `id` on db_conn.
void store_password(int user_id, const QString& plain);

} // namespace tavro
