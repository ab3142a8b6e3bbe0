#include "platform/db/db.h"

#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

namespace tavro {

Db db_conn{"db_conn"};

namespace {

// Number carried by refusals of our own, which have no server error behind them.
constexpr int kOwnRefusal = 0;
// The server's "lock wait timeout" number, for a named lock not had in time.
constexpr int kLockWaitTimeout = 1205;

DbError from_sql_error(const QSqlError& e) {
    bool ok = false;
    const int number = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.driverText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    return DbError(ok ? number : kOwnRefusal, text);
}

QString error_what(int number, const QString& text) {
    return QStringLiteral("Database error %1: %2").arg(number).arg(text);
}

// Lock names are server-wide; the work tables they guard belong to one database.
QString lock_name_for(const Db& db, const QString& name) {
    QString full = db.database_name().isEmpty() ? name : db.database_name() + '.' + name;
    if (full.size() > 64) {
        const QByteArray h = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex();
        full = QStringLiteral("tavro.") + QString::fromLatin1(h);
    }
    return full;
}

} // namespace

DbError::DbError(int number, const QString& text)
    : std::runtime_error(error_what(number, text).toStdString()), number_(number), text_(text) {}

Db::Db(QString connection_name) : name_(std::move(connection_name)) {}

void close_all_connections() {
    for (const QString& name : QSqlDatabase::connectionNames()) {
        {
            QSqlDatabase d = QSqlDatabase::database(name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

Db::~Db() {
    // At program exit (no application object left) Qt's own globals close the connections;
    // touching them from a static destructor is not safe.
    if (!QCoreApplication::instance()) return;
    if (!QSqlDatabase::contains(name_)) return;
    {
        QSqlDatabase d = QSqlDatabase::database(name_, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

void Db::open(const DbParams& params) {
    close();
    params_ = params;

    QSqlDatabase d = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
    if (!d.isValid() || !d.driver()) {
        throw DbError(kOwnRefusal, QStringLiteral("The MySQL database driver (QMYSQL) is not available; "
                                                  "install the package libqt6sql6-mysql."));
    }
    QString host = params.host.trimmed();
    if (params.unix_socket.isEmpty() &&
        (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        host = QStringLiteral("127.0.0.1");
    d.setHostName(host);
    d.setPort(params.port);
    d.setUserName(params.user);
    d.setPassword(params.password);
    d.setDatabaseName(params.database);
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_RECONNECT=0;CLIENT_FOUND_ROWS");
    if (!params.unix_socket.isEmpty()) options += QStringLiteral(";UNIX_SOCKET=") + params.unix_socket;
    d.setConnectOptions(options);
    if (!d.open()) {
        const DbError e = from_sql_error(d.lastError());
        d.close();
        throw e;
    }
    try {
        execute(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(kSessionSqlMode)));
        // Values and session variables in the collation of the stored text: no collation mix.
        execute(QStringLiteral("SET NAMES %1 COLLATE %2")
                    .arg(QLatin1String(schema::kTextCharset), QLatin1String(schema::kTextCollation)));
        check_table_name_case(scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt());
    } catch (...) {
        close();
        throw;
    }
}

void Db::close() {
    tx_depth_ = 0;
    rollback_only_ = false;
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase d = QSqlDatabase::database(name_, false);
        d.close();
    }
}

bool Db::is_open() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void Db::use_database(const QString& database) {
    DbParams p = params_;
    p.database = database;
    open(p);
}

QSqlDatabase Db::qt() const {
    return QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false) : QSqlDatabase();
}

QString Db::quoted_literal(const QString& text) const {
    QSqlDatabase d = qt();
    if (!d.isOpen()) throw DbError(kOwnRefusal, QStringLiteral("No database connection is open."));
    QSqlField f(QStringLiteral("v"), QMetaType(QMetaType::QString));
    f.setValue(text.isNull() ? QStringLiteral("") : text);
    return d.driver()->formatValue(f, false);
}

QSqlQuery Db::query(const QString& sql, const QVariantList& binds) {
    QSqlDatabase d = qt();
    if (!d.isOpen()) throw DbError(kOwnRefusal, QStringLiteral("No database connection is open."));
    QSqlQuery q(d);
    if (binds.isEmpty()) {
        // Text protocol: takes every statement (USE, SET, DDL) the server accepts.
        if (!q.exec(sql)) throw from_sql_error(q.lastError());
        return q;
    }
    if (!q.prepare(sql)) throw from_sql_error(q.lastError());
    for (const QVariant& v : binds) {
        // Qt binds a null QString as SQL NULL; a text box's empty text is meant as ''.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.addBindValue(QStringLiteral(""));
        else
            q.addBindValue(v);
    }
    if (!q.exec()) throw from_sql_error(q.lastError());
    return q;
}

int Db::execute(const QString& sql, const QVariantList& binds) {
    return query(sql, binds).numRowsAffected();
}

QVariant Db::scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = query(sql, binds);
    if (q.next()) return q.value(0);
    return {};
}

std::vector<QSqlRecord> Db::records(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = query(sql, binds);
    std::vector<QSqlRecord> rows;
    if (q.size() > 0) rows.reserve(static_cast<size_t>(q.size()));
    while (q.next()) rows.push_back(q.record());
    return rows;
}

void Db::begin() {
    if (tx_depth_ == 0) {
        execute(QStringLiteral("START TRANSACTION"));
        rollback_only_ = false;
    }
    ++tx_depth_;
}

void Db::commit() {
    if (tx_depth_ == 0) return;
    if (tx_depth_ > 1) {
        --tx_depth_;
        return;
    }
    tx_depth_ = 0;
    if (rollback_only_) {
        rollback_only_ = false;
        execute(QStringLiteral("ROLLBACK"));
        throw DbError(kOwnRefusal, QStringLiteral("The transaction was rolled back because a part of it failed."));
    }
    execute(QStringLiteral("COMMIT"));
}

void Db::rollback() {
    if (tx_depth_ == 0) return;
    if (tx_depth_ > 1) {
        // An inner part failed: the whole outer transaction must not be committed.
        --tx_depth_;
        rollback_only_ = true;
        return;
    }
    tx_depth_ = 0;
    rollback_only_ = false;
    execute(QStringLiteral("ROLLBACK"));
}

void Db::transaction(const std::function<void()>& fn) {
    begin();
    try {
        fn();
    } catch (...) {
        try {
            rollback();
        } catch (...) {
            // The original failure is the one to report.
        }
        throw;
    }
    commit();
}

NamedLock::NamedLock(Db& db, const QString& name, int timeout_seconds)
    : db_(db), name_(lock_name_for(db, name)) {
    const QVariant got = db_.scalar(QStringLiteral("SELECT GET_LOCK(?, ?)"), {name_, timeout_seconds});
    if (got.isNull() || got.toInt() != 1) {
        throw DbError(kLockWaitTimeout,
                      QStringLiteral("Another workstation is running the same work (lock \"%1\" was not "
                                     "free within %2 seconds). Please try again in a moment.")
                          .arg(name, QString::number(timeout_seconds)));
    }
}

NamedLock::~NamedLock() {
    try {
        if (db_.is_open()) db_.scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {name_});
    } catch (...) {
        // A lost connection releases the lock on the server anyway.
    }
}

QString checked_identifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_$]+$"));
    if (name.isEmpty() || name.size() > 64 || !plain.match(name).hasMatch()) {
        throw std::invalid_argument(
            QStringLiteral("Not a plain identifier: \"%1\"").arg(name.left(80)).toStdString());
    }
    return name;
}

QString firm_table_name(const QString& base, int firm) {
    checked_identifier(base);
    if (!schema::is_per_firm(base))
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not a per-firm table of the schema").arg(base).toStdString());
    if (firm < 1 || firm > 99)
        throw std::invalid_argument(QStringLiteral("Firm number %1 is out of range").arg(firm).toStdString());
    return base.toLower() + QString::number(firm);
}

QString quoted_identifier(const QString& name) {
    return QLatin1Char('`') + checked_identifier(name) + QLatin1Char('`');
}

void check_table_name_case(int lower_case_table_names) {
    if (lower_case_table_names == 0) {
        throw DbError(kOwnRefusal,
                      QStringLiteral("The database server compares table names by letter case "
                                     "(lower_case_table_names = 0). Tavro needs a server started with "
                                     "lower_case_table_names = 1."));
    }
}

} // namespace tavro
