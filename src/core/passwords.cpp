#include "core/passwords.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {
// PBKDF2-HMAC-SHA256, stored with its parameters: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
// The count makes one guess cost about a quarter of a second; raising it later leaves stored
// hashes valid (each carries its own count) and they are rehashed at the next login.
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
constexpr int kKeyBytes = 32;
// The single round of salted SHA-256 of earlier versions: accepted, then rehashed.
const QString kOldScheme = QStringLiteral("sha256");

QString normalised(const QString& plain) { return ucase(trim(plain)); }

QString old_digest(const QString& salt_hex, const QString& plain) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::fromHex(salt_hex.toLatin1()));
    h.addData(normalised(plain).toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

QString derived(const QString& salt_hex, int iterations, const QString& plain) {
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, normalised(plain).toUtf8(),
                                                                  QByteArray::fromHex(salt_hex.toLatin1()), iterations,
                                                                  kKeyBytes)
                                   .toHex());
}

} // namespace

bool same_secret_text(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

QString hash_password(const QString& plain) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QString salt_hex = QString::fromLatin1(salt.toHex());
    return kScheme + '$' + QString::number(kIterations) + '$' + salt_hex + '$' + derived(salt_hex, kIterations, plain);
}

bool check_password(const QString& stored, const QString& typed, bool* needs_rehash) {
    if (needs_rehash) *needs_rehash = false;
    const QStringList parts = stored.split('$');
    if (parts.size() == 4 && parts[0] == kScheme) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        // A count out of reason is a damaged row, not a reason to spin for minutes.
        if (!ok || iterations < 1 || iterations > 10000000) return false;
        const bool match = same_secret_text(parts[3], derived(parts[2], iterations, typed));
        if (match && needs_rehash && iterations < kIterations) *needs_rehash = true;
        return match;
    }
    bool ok = false;
    if (parts.size() == 3 && parts[0] == kOldScheme) {
        ok = same_secret_text(parts[2], old_digest(parts[1], typed));
    } else {
        // Clear text of older books.
        ok = same_secret_text(ucase(stored), normalised(typed));
    }
    // Accepted once, then the caller stores the slow hash.
    if (ok && needs_rehash) *needs_rehash = true;
    return ok;
}

void store_password(int user_id, const QString& plain) {
    const QString h = hash_password(plain);
    db_conn.execute(QStringLiteral("update `user` set `password` = ?, `l_login` = ? where `id` = ?"),
                    {h, h, user_id});
}

} // namespace tavro
