#include "platform/dbf/dbf.h"

#include "platform/clock/clock.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <optional>

namespace tavro {

DbfDatabase dbf_db;

DbfError::DbfError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;
constexpr char kFileEnd = 0x1A;

QString lower(const QString& s) { return s.toLower(); }

// ---- values -------------------------------------------------------------------------------

// A number from a value; nullopt for an empty value. Throws for anything that is not a number.
std::optional<double> number_of(const QVariant& v, const QString& column) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        throw DbfError(QStringLiteral("Data type mismatch: a date given for number column %1").arg(column));
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return std::nullopt;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw DbfError(QStringLiteral("Data type mismatch: \"%1\" is not a number (column %2)").arg(t, column));
        return d;
    }
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw DbfError(QStringLiteral("Data type mismatch: not a number for column %1").arg(column));
        return d;
    }
    }
}

// A date from a value: QDate, QDateTime or text "dd/mm/yyyy", "yyyy-mm-dd", "yyyymmdd".
// An invalid QDate for an empty value. Throws for text that is no date.
QDate date_of(const QVariant& v, const QString& column) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    QDate d;
    if (auto m = dmy.match(t); m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (auto m2 = ymd.match(t); m2.hasMatch())
        d = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    else if (auto m3 = compact.match(t); m3.hasMatch())
        d = QDate(m3.captured(1).toInt(), m3.captured(2).toInt(), m3.captured(3).toInt());
    if (!d.isValid())
        throw DbfError(QStringLiteral("Data type mismatch: \"%1\" is not a date (column %2)").arg(t, column));
    return d;
}

std::optional<bool> logical_of(const QVariant& v, const QString& column) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed().toUpper().remove('.');
        if (t.isEmpty() || t == "?") return std::nullopt;
        if (t == "T" || t == "Y" || t == "TRUE" || t == "YES" || t == "1") return true;
        if (t == "F" || t == "N" || t == "FALSE" || t == "NO" || t == "0") return false;
        throw DbfError(QStringLiteral("Data type mismatch: \"%1\" is not a logical value (column %2)").arg(t, column));
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw DbfError(QStringLiteral("Data type mismatch: not a logical value for column %1").arg(column));
    return d != 0;
}

QString text_of(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// UTF-8 bytes of text, cut at a character boundary so that they fit width.
QByteArray fitted_text(const QString& text, int width) {
    QByteArray b = text.toUtf8();
    if (b.size() > width) {
        int cut = width;
        while (cut > 0 && (static_cast<unsigned char>(b[cut]) & 0xC0) == 0x80) --cut;   // continuation byte
        b.truncate(cut);
    }
    return b.leftJustified(width, ' ');
}

QByteArray encode(const DbfField& f, const QVariant& v) {
    switch (f.type) {
    case 'N':
    case 'F': {
        const auto d = number_of(v, f.name);
        if (!d) return QByteArray(f.length, ' ');
        const QByteArray s = format_number(*d, f.decimals > 0 ? QStringLiteral("0.") + QString(f.decimals, '0')
                                                             : QStringLiteral("0")).toLatin1();
        if (s.size() > f.length)
            throw DbfError(QStringLiteral("Numeric field overflow: %1 does not fit column %2 (N %3,%4)")
                               .arg(QString::fromLatin1(s), f.name).arg(f.length).arg(f.decimals));
        return s.rightJustified(f.length, ' ');
    }
    case 'D': {
        const QDate d = date_of(v, f.name);
        if (!d.isValid()) return QByteArray(8, ' ');
        if (d.year() < 1 || d.year() > 9999)
            throw DbfError(QStringLiteral("Date out of range for column %1").arg(f.name));
        return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    case 'L': {
        const auto b = logical_of(v, f.name);
        return QByteArray(1, !b ? ' ' : (*b ? 'T' : 'F'));
    }
    default:
        return fitted_text(text_of(v), f.length);
    }
}

QString decode_text(const QByteArray& raw) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(raw);
    if (utf8.hasError()) s = QString::fromLatin1(raw);   // a file written by another program
    return s;
}

QVariant decode(const DbfField& f, const char* p) {
    QByteArray raw(p, f.length);
    while (!raw.isEmpty() && (raw.back() == ' ' || raw.back() == '\0')) raw.chop(1);
    switch (f.type) {
    case 'N':
    case 'F': {
        const QByteArray t = raw.trimmed();
        if (t.isEmpty()) return {};
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();   // "****" of an overflowed number reads as empty
    }
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        const char c = raw.trimmed().isEmpty() ? ' ' : raw.trimmed().at(0);
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
        return {};
    }
    default:
        return decode_text(raw);
    }
}

// Equality used by update(..., where_column, where_value).
bool same_value(const DbfField& f, const QVariant& stored, const QVariant& wanted) {
    switch (f.type) {
    case 'N':
    case 'F': {
        std::optional<double> w;
        try { w = number_of(wanted, f.name); } catch (const DbfError&) { return false; }
        if (!stored.isValid()) return !w.has_value();
        return w && std::fabs(stored.toDouble() - *w) < 1e-9;
    }
    case 'D': {
        QDate w;
        try { w = date_of(wanted, f.name); } catch (const DbfError&) { return false; }
        return stored.isValid() ? stored.toDate() == w : !w.isValid();
    }
    case 'L': {
        std::optional<bool> w;
        try { w = logical_of(wanted, f.name); } catch (const DbfError&) { return false; }
        if (!stored.isValid()) return !w.has_value();
        return w && stored.toBool() == *w;
    }
    default: {
        auto trimmed_end = [](QString s) {
            while (!s.isEmpty() && s.back() == ' ') s.chop(1);
            return s;
        };
        return trimmed_end(stored.toString()).compare(trimmed_end(text_of(wanted)), Qt::CaseInsensitive) == 0;
    }
    }
}

int field_index(const DbfFields& fields, const QString& column) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int column_or_throw(const DbfFields& fields, const QString& column, const QString& table) {
    const int i = field_index(fields, column.trimmed());
    if (i < 0) throw DbfError(QStringLiteral("Unknown column '%1' in table %2").arg(column, table));
    return i;
}

// ---- file layout --------------------------------------------------------------------------

struct Header {
    DbfFields fields;
    quint32 count = 0;
    int header_length = 0;
    int record_length = 0;
};

quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | u[1] << 8);
}
void put32(char* p, quint32 v) { for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF); }
void put16(char* p, quint16 v) { p[0] = char(v & 0xFF); p[1] = char(v >> 8); }

int record_length(const DbfFields& fields) {
    int n = 1;   // deletion flag
    for (const auto& f : fields) n += f.length;
    return n;
}

// Parses the header and field descriptors; data is at least the header's bytes.
Header parse_header(const QByteArray& data, const QString& path) {
    auto damaged = [&](const QString& why) {
        return DbfError(QStringLiteral("Damaged table file %1: %2").arg(QDir::toNativeSeparators(path), why));
    };
    if (data.size() < kHeaderSize + 1) throw damaged(QStringLiteral("too short"));
    Header h;
    h.count = le32(data.constData() + 4);
    h.header_length = le16(data.constData() + 8);
    h.record_length = le16(data.constData() + 10);
    if (h.header_length < kHeaderSize + 1 || h.header_length > data.size())
        throw damaged(QStringLiteral("bad header length"));
    int offset = 1;
    for (int pos = kHeaderSize; pos + kDescriptorSize <= h.header_length && data[pos] != kHeaderEnd;
         pos += kDescriptorSize) {
        const char* d = data.constData() + pos;
        DbfField f;
        f.name = QString::fromLatin1(QByteArray(d, int(qstrnlen(d, 11)))).trimmed();
        f.type = char(QChar::fromLatin1(d[11]).toUpper().toLatin1());
        f.length = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        if (f.type == 'C') f.length |= f.decimals << 8, f.decimals = 0;   // Clipper/FoxPro long texts
        offset += f.length;
        h.fields.push_back(f);
    }
    if (h.fields.empty()) throw damaged(QStringLiteral("no columns"));
    if (offset != h.record_length) throw damaged(QStringLiteral("record length does not match the columns"));
    return h;
}

QByteArray make_header(const DbfFields& fields, quint32 count) {
    QByteArray h(kHeaderSize + kDescriptorSize * int(fields.size()) + 1, '\0');
    char* p = h.data();
    p[0] = 0x03;   // dBase III / FoxPro 2.x table without memo
    const QDate today = clock::today();
    p[1] = char(today.year() - 1900);
    p[2] = char(today.month());
    p[3] = char(today.day());
    put32(p + 4, count);
    put16(p + 8, quint16(h.size()));
    put16(p + 10, quint16(record_length(fields)));
    int offset = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        char* d = p + kHeaderSize + kDescriptorSize * int(i);
        const QByteArray name = fields[i].name.toUpper().toLatin1();
        memcpy(d, name.constData(), size_t(std::min<qsizetype>(name.size(), 10)));
        d[11] = fields[i].type;
        put32(d + 12, quint32(offset));
        d[16] = char(fields[i].length & 0xFF);
        d[17] = char(fields[i].decimals);
        offset += fields[i].length;
    }
    p[h.size() - 1] = kHeaderEnd;
    return h;
}

QByteArray encode_record(const DbfFields& fields, const QVariantList& values) {
    QByteArray r;
    r.reserve(record_length(fields));
    r.append(' ');
    for (size_t i = 0; i < fields.size(); ++i)
        r.append(encode(fields[i], i < size_t(values.size()) ? values[int(i)] : QVariant()));
    return r;
}

QString folder_of(const QString& folder) {
    return paths::map(folder.isEmpty() ? QStringLiteral("c:\\tavrox") : folder);
}

} // namespace

// ---- DbfRecord ----------------------------------------------------------------------------

DbfRecord::DbfRecord(std::shared_ptr<const DbfFields> fields, QVariantList values)
    : fields_(std::move(fields)), values_(std::move(values)) {}

const DbfFields& DbfRecord::fields() const {
    static const DbfFields none;
    return fields_ ? *fields_ : none;
}

int DbfRecord::index_of(const QString& column) const { return field_index(fields(), column); }

QVariant DbfRecord::value(const QString& column) const {
    const int i = index_of(column);
    return i >= 0 && i < values_.size() ? values_[i] : QVariant();
}

void DbfRecord::set(const QString& column, const QVariant& value) {
    const int i = index_of(column);
    if (i < 0) throw DbfError(QStringLiteral("Unknown column '%1'").arg(column));
    while (values_.size() <= i) values_.append(QVariant());
    values_[i] = value;
}

QStringList DbfRecord::names() const {
    QStringList n;
    for (const auto& f : fields()) n << lower(f.name);
    return n;
}

QVariantMap DbfRecord::to_map() const {
    QVariantMap m;
    const auto& fs = fields();
    for (size_t i = 0; i < fs.size(); ++i) m.insert(lower(fs[i].name), i < size_t(values_.size()) ? values_[int(i)] : QVariant());
    return m;
}

// ---- file level ---------------------------------------------------------------------------

namespace dbf {

QString checked_table_name(const QString& table) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    const QString t = table.trimmed();
    if (!plain.match(t).hasMatch())
        throw DbfError(QStringLiteral("Invalid table name '%1'").arg(table));
    return t;
}

void check_fields(const DbfFields& fields, const QString& table) {
    static const QRegularExpression name_re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,9}$"));
    if (fields.empty()) throw DbfError(QStringLiteral("Table %1 has no columns").arg(table));
    QStringList seen;
    int total = 1;
    for (const auto& f : fields) {
        const auto bad = [&](const QString& why) {
            return DbfError(QStringLiteral("Column '%1' of table %2: %3").arg(f.name, table, why));
        };
        if (!name_re.match(f.name).hasMatch()) throw bad(QStringLiteral("invalid name"));
        if (seen.contains(f.name.toLower())) throw bad(QStringLiteral("declared twice"));
        seen << f.name.toLower();
        switch (f.type) {
        case 'C':
            if (f.length < 1 || f.length > 254 || f.decimals != 0) throw bad(QStringLiteral("text width must be 1 to 254"));
            break;
        case 'N':
        case 'F':
            if (f.length < 1 || f.length > 20) throw bad(QStringLiteral("number width must be 1 to 20"));
            if (f.decimals < 0 || f.decimals > 15 || (f.decimals > 0 && f.decimals > f.length - 2))
                throw bad(QStringLiteral("decimals do not fit the width"));
            break;
        case 'D':
            if (f.length != 8 || f.decimals != 0) throw bad(QStringLiteral("date width must be 8"));
            break;
        case 'L':
            if (f.length != 1 || f.decimals != 0) throw bad(QStringLiteral("logical width must be 1"));
            break;
        default:
            throw bad(QStringLiteral("unknown type '%1'").arg(QChar::fromLatin1(f.type)));
        }
        total += f.length;
    }
    if (total > 4000) throw DbfError(QStringLiteral("Table %1: rows wider than 4000 characters").arg(table));
}

TableData read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbfError(QStringLiteral("Cannot open table file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray data = file.readAll();
    const Header h = parse_header(data, path);
    TableData t;
    t.fields = h.fields;
    // Rows announced but cut off (a file from an interrupted write) are left out.
    const qint64 room = (data.size() - h.header_length) / h.record_length;
    const qint64 n = std::min<qint64>(h.count, room);
    t.rows.reserve(size_t(n));
    for (qint64 r = 0; r < n; ++r) {
        const char* p = data.constData() + h.header_length + r * h.record_length;
        if (*p == '*') continue;   // deleted
        QVariantList row;
        row.reserve(int(h.fields.size()));
        const char* q = p + 1;
        for (const auto& f : h.fields) {
            row.append(decode(f, q));
            q += f.length;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

DbfRows read_records(const QString& path) {
    TableData t = read_file(path);
    auto fields = std::make_shared<const DbfFields>(std::move(t.fields));
    DbfRows out;
    out.reserve(t.rows.size());
    for (auto& r : t.rows) out.emplace_back(fields, std::move(r));
    return out;
}

void write_file(const QString& path, const DbfFields& fields, const std::vector<QVariantList>& rows) {
    check_fields(fields, QFileInfo(path).completeBaseName());
    QByteArray body;
    body.reserve(int(rows.size()) * record_length(fields) + 1);
    for (const auto& r : rows) body.append(encode_record(fields, r));   // may throw: nothing written yet
    body.append(kFileEnd);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbfError(QStringLiteral("Cannot write table file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    file.write(make_header(fields, quint32(rows.size())));
    file.write(body);
    if (!file.commit())
        throw DbfError(QStringLiteral("Cannot write table file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace dbf

// ---- DbfDatabase --------------------------------------------------------------------------

void DbfDatabase::open(const QString& folder) { folder_ = folder; }

QString DbfDatabase::folder() const { return folder_of(folder_); }

void DbfDatabase::declare(const QString& table, const DbfFields& fields) {
    const QString t = dbf::checked_table_name(table);
    dbf::check_fields(fields, t);
    declared_.insert(t.toLower(), fields);
}

void DbfDatabase::ensure(const QString& table, const DbfFields& fields) {
    declare(table, fields);
    const QString path = existing_file(table);
    if (path.isEmpty()) {
        need_file(table);
        return;
    }
    dbf::TableData data = dbf::read_file(path);
    DbfFields missing;
    for (const auto& f : fields)
        if (field_index(data.fields, f.name) < 0) missing.push_back(f);
    if (missing.empty()) return;
    for (const auto& f : missing) data.fields.push_back(f);
    for (auto& r : data.rows)
        for (size_t i = 0; i < missing.size(); ++i) r.append(QVariant());
    dbf::write_file(path, data.fields, data.rows);
}

QString DbfDatabase::existing_file(const QString& table) const {
    const QString wanted = dbf::checked_table_name(table) + QStringLiteral(".dbf");
    const QDir dir(folder());
    if (dir.exists(wanted)) return dir.filePath(wanted);
    const auto entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const auto& e : entries)
        if (e.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

bool DbfDatabase::exists(const QString& table) const { return !existing_file(table).isEmpty(); }

QString DbfDatabase::file_path(const QString& table) const {
    const QString p = existing_file(table);
    return p.isEmpty() ? QDir(folder()).filePath(dbf::checked_table_name(table) + QStringLiteral(".dbf")) : p;
}

QString DbfDatabase::need_file(const QString& table) {
    const QString p = existing_file(table);
    if (!p.isEmpty()) return p;
    const auto it = declared_.constFind(table.trimmed().toLower());
    if (it == declared_.constEnd())
        throw DbfError(QStringLiteral("Table '%1' not found in %2").arg(table, QDir::toNativeSeparators(folder())));
    QDir().mkpath(folder());
    const QString path = file_path(table);
    dbf::write_file(path, *it, {});
    return path;
}

DbfFields DbfDatabase::fields(const QString& table) { return dbf::read_file(need_file(table)).fields; }

DbfRows DbfDatabase::rows(const QString& table) { return dbf::read_records(need_file(table)); }

int DbfDatabase::count(const QString& table) { return int(dbf::read_file(need_file(table)).rows.size()); }

void DbfDatabase::clear(const QString& table) {
    const QString path = need_file(table);
    dbf::write_file(path, dbf::read_file(path).fields, {});
}

void DbfDatabase::insert(const QString& table, const QStringList& columns, const QVariantList& values) {
    insert_rows(table, columns, {values});
}

void DbfDatabase::insert(const QString& table, const QVariantMap& values) {
    insert(table, values.keys(), values.values());
}

void DbfDatabase::insert_rows(const QString& table, const QStringList& columns,
                              const std::vector<QVariantList>& rows) {
    const QString path = need_file(table);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw DbfError(QStringLiteral("Cannot write table file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray head = file.read(kHeaderSize);
    if (head.size() == kHeaderSize && le16(head.constData() + 8) > kHeaderSize)
        head += file.read(le16(head.constData() + 8) - kHeaderSize);
    const Header h = parse_header(head, path);

    std::vector<int> index;
    for (const auto& c : columns) index.push_back(column_or_throw(h.fields, c, table));
    QByteArray block;
    for (const auto& values : rows) {
        if (values.size() != columns.size())
            throw DbfError(QStringLiteral("Insert into %1: %2 columns but %3 values")
                               .arg(table).arg(columns.size()).arg(values.size()));
        QVariantList full;
        for (size_t i = 0; i < h.fields.size(); ++i) full.append(QVariant());
        for (size_t i = 0; i < index.size(); ++i) full[index[i]] = values[int(i)];
        block.append(encode_record(h.fields, full));   // may throw: the file is not touched yet
    }
    // Rows past the announced count (an interrupted write) are overwritten.
    const qint64 room = (file.size() - h.header_length) / h.record_length;
    const qint64 count = std::min<qint64>(h.count, std::max<qint64>(room, 0));
    const qint64 end = h.header_length + count * h.record_length;
    block.append(kFileEnd);
    char stamp[8];
    const QDate today = clock::today();
    stamp[0] = char(today.year() - 1900);
    stamp[1] = char(today.month());
    stamp[2] = char(today.day());
    put32(stamp + 3, quint32(count + qint64(rows.size())));
    bool ok = file.seek(end) && file.write(block) == block.size() && file.resize(end + block.size()) &&
              file.seek(1) && file.write(stamp, 7) == 7 && file.flush();
    if (!ok)
        throw DbfError(QStringLiteral("Cannot write table file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void DbfDatabase::rewrite(const QString& table, const std::function<int(dbf::TableData&)>& change, int* touched) {
    const QString path = need_file(table);
    dbf::TableData data = dbf::read_file(path);
    const int n = change(data);
    if (touched) *touched = n;
    if (n > 0) dbf::write_file(path, data.fields, data.rows);
}

int DbfDatabase::update(const QString& table, const QVariantMap& set, const QString& where_column,
                        const QVariant& where_value) {
    int n = 0;
    rewrite(table, [&](dbf::TableData& data) {
        std::vector<std::pair<int, QVariant>> sets;
        for (auto it = set.begin(); it != set.end(); ++it)
            sets.emplace_back(column_or_throw(data.fields, it.key(), table), it.value());
        const int w = where_column.isEmpty() ? -1 : column_or_throw(data.fields, where_column, table);
        int changed = 0;
        for (auto& r : data.rows) {
            if (w >= 0 && !same_value(data.fields[size_t(w)], r[w], where_value)) continue;
            for (const auto& [i, v] : sets) r[i] = v;
            ++changed;
        }
        return changed;
    }, &n);
    return n;
}

int DbfDatabase::update_if(const QString& table, const std::function<bool(const DbfRecord&)>& where,
                           const std::function<void(DbfRecord&)>& change) {
    int n = 0;
    rewrite(table, [&](dbf::TableData& data) {
        auto fields = std::make_shared<const DbfFields>(data.fields);
        int changed = 0;
        for (auto& r : data.rows) {
            DbfRecord rec(fields, r);
            if (where && !where(rec)) continue;
            change(rec);
            r = rec.values();
            ++changed;
        }
        return changed;
    }, &n);
    return n;
}

int DbfDatabase::remove_if(const QString& table, const std::function<bool(const DbfRecord&)>& where) {
    int n = 0;
    rewrite(table, [&](dbf::TableData& data) {
        auto fields = std::make_shared<const DbfFields>(data.fields);
        const size_t before = data.rows.size();
        std::erase_if(data.rows, [&](const QVariantList& r) { return where(DbfRecord(fields, r)); });
        return int(before - data.rows.size());
    }, &n);
    return n;
}

int DbfDatabase::append_from(const QString& table, const QString& source) {
    const dbf::TableData src = dbf::read_file(need_file(source));
    const DbfFields target = fields(table);
    QStringList columns;
    std::vector<int> from;
    for (size_t i = 0; i < src.fields.size(); ++i)
        if (field_index(target, src.fields[i].name) >= 0) {
            columns << src.fields[i].name;
            from.push_back(int(i));
        }
    std::vector<QVariantList> rows;
    rows.reserve(src.rows.size());
    for (const auto& r : src.rows) {
        QVariantList v;
        for (int i : from) v.append(r[i]);
        rows.push_back(std::move(v));
    }
    if (!rows.empty()) insert_rows(table, columns, rows);
    return int(rows.size());
}

} // namespace tavro
