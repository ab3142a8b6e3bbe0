#include "core/passwords.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {
const QString kScheme = QStringLiteral("sha256");

QString normalised(const QString& plain) { return ucase(trim(plain)); }

QString digest(const QString& salt_hex, const QString& plain) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::fromHex(salt_hex.toLatin1()));
    h.addData(normalised(plain).toUtf8());
    return QString::fromLatin1(h.result().toHex());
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
    return kScheme + '$' + salt_hex + '$' + digest(salt_hex, plain);
}

bool check_password(const QString& stored, const QString& typed, bool* needs_rehash) {
    if (needs_rehash) *needs_rehash = false;
    const QStringList parts = stored.split('$');
    if (parts.size() == 3 && parts[0] == kScheme) return same_secret_text(parts[2], digest(parts[1], typed));
    // Clear text of older books: accepted once, then the caller rehashes.
    const bool ok = same_secret_text(ucase(stored), normalised(typed));
    if (ok && needs_rehash) *needs_rehash = true;
    return ok;
}

void store_password(int user_id, const QString& plain) {
    const QString h = hash_password(plain);
    db_conn.execute(QStringLiteral("update `user` set `password` = ?, `l_login` = ? where `id` = ?"),
                    {h, h, user_id});
}

} // namespace tavro
