#include "core/access_code.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>

#include "core/passwords.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"

namespace tavro {
namespace {

const QString kSecretKey = QStringLiteral("admin/access_secret");

// The installation's secret; made on first use and kept readable by the owner only.
QByteArray installation_secret() {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings settings(file, QSettings::IniFormat);
    QByteArray secret = QByteArray::fromHex(settings.value(kSecretKey).toByteArray());
    if (secret.size() < 16) {
        secret = QByteArray(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), secret.size() / 4);
        settings.setValue(kSecretKey, QString::fromLatin1(secret.toHex()));
        settings.sync();
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return secret;
}

} // namespace

QString access_code_for(const QDate& day) {
    const QByteArray mac = QMessageAuthenticationCode::hash(day.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                                                            installation_secret(), QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(8)).toUpper();
}

bool ask_access_code(const QString& title) {
    const QString typed = masked_input(QStringLiteral("Enter Password"), title);
    return !access_code.isEmpty() && same_secret_text(typed, access_code);
}

bool refuse_unless_admin(int icon) {
    if (user_is_admin || user_name.trimmed().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0) return true;
    msg_box(QStringLiteral("You are not authorise to use this module"), vbOKOnly, icon, QStringLiteral("Access Denied"));
    return false;
}

bool show_access_code() {
    if (!refuse_unless_admin()) return false;
    msg_box(QStringLiteral("Today's access code: ") + access_code, vbOKOnly, vbInformation,
            QStringLiteral("Access Code"));
    return true;
}

} // namespace tavro
