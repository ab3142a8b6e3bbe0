#pragma once
// The report-feed database: a folder of FoxPro 2.6 / dBase III tables (.dbf), one file per table,
// file names matched without regard to case. The screens empty a feed, write one row per printed
// line, stamp the company head on every row and run a report template on the file.
//
// Values are always passed as values: no statement text is ever built from them. A table name is
// a plain file base name (letters, digits, '_'), a column name a dBase field name.
//
// Writes: an insert appends in place; clear, update and remove rewrite the file atomically.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavro {

// A failure on a feed: missing table or column, a bad name, a value that does not fit or is of
// the wrong kind, a damaged file.
class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString& text);
    QString text() const { return text_; }
private:
    QString text_;
};

// One column of a table. Types: 'C' text (width 1..254), 'N' and 'F' numbers (width 1..20,
// decimals 0..15 and less than width - 1 when set), 'D' date (width 8, stored yyyymmdd),
// 'L' logical (width 1).
struct DbfField {
    QString name;        // up to 10 characters; stored in capitals, matched without regard to case
    char type = 'C';
    int length = 10;
    int decimals = 0;

    static DbfField text(const QString& name, int width) { return {name, 'C', width, 0}; }
    static DbfField number(const QString& name, int width, int decimals = 0) { return {name, 'N', width, decimals}; }
    static DbfField floating(const QString& name, int width, int decimals = 0) { return {name, 'F', width, decimals}; }
    static DbfField date(const QString& name) { return {name, 'D', 8, 0}; }
    static DbfField logical(const QString& name) { return {name, 'L', 1, 0}; }
};
using DbfFields = std::vector<DbfField>;

// One row read from a table. Values: text as QString (trailing blanks removed), numbers as
// double, dates as QDate, logicals as bool; an empty number, date or logical is an invalid
// QVariant. Column names are matched without regard to case.
class DbfRecord {
public:
    DbfRecord() = default;
    DbfRecord(std::shared_ptr<const DbfFields> fields, QVariantList values);

    QVariant value(const QString& column) const;              // invalid when no such column
    QVariant operator[](const QString& column) const { return value(column); }
    bool contains(const QString& column) const { return index_of(column) >= 0; }
    // Changes a value (inside update_if); throws DbfError for an unknown column. The value is
    // checked and fitted to the column when the row is written.
    void set(const QString& column, const QVariant& value);
    int index_of(const QString& column) const;
    QStringList names() const;                                 // lower case, in file order
    QVariantMap to_map() const;                                // lower-case column -> value
    const QVariantList& values() const { return values_; }
    const DbfFields& fields() const;

private:
    std::shared_ptr<const DbfFields> fields_;
    QVariantList values_;
};
using DbfRows = std::vector<DbfRecord>;

namespace dbf {
// File-level access, for a .dbf given by path (the report runner reads feeds this way).
struct TableData {
    DbfFields fields;
    std::vector<QVariantList> rows;   // live rows only (rows marked deleted are skipped)
};
TableData read_file(const QString& path);
DbfRows read_records(const QString& path);
// Writes a whole table (header, descriptors, records, end marker) atomically. Values are
// fitted to their columns as by DbfDatabase::insert.
void write_file(const QString& path, const DbfFields& fields, const std::vector<QVariantList>& rows);
// Checks a layout (names, types, widths); throws DbfError.
void check_fields(const DbfFields& fields, const QString& table);
// A table name must be a plain file base name: letters, digits and '_' only.
QString checked_table_name(const QString& table);
} // namespace dbf

class DbfDatabase {
public:
    // Without a folder: the installation folder "c:\tavrox" (through paths::map), looked up at
    // each use so that a changed installation root is followed.
    DbfDatabase() = default;
    explicit DbfDatabase(const QString& folder) { open(folder); }

    // Opens a folder: a real path or an old "c:\..." path (mapped). Creates nothing.
    void open(const QString& folder);
    QString folder() const;

    // Declares a feed's layout: a declared feed that does not exist yet is created empty on its
    // first use. ensure() declares and creates it now; on an existing file it adds the declared
    // columns that the file lacks (rows kept, the file's own columns and widths kept).
    void declare(const QString& table, const DbfFields& fields);
    void ensure(const QString& table, const DbfFields& fields);

    bool exists(const QString& table) const;
    // The table's file: the existing one (matched without regard to case), else where a new
    // one would be written ("<folder>/<table>.dbf").
    QString file_path(const QString& table) const;
    DbfFields fields(const QString& table);

    // Empties the table ("delete * from table").
    void clear(const QString& table);
    // Appends one row: columns named, values in the same order; other columns stay empty.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values);
    void insert(const QString& table, const QVariantMap& values);
    // Appends many rows in one pass (same column list for all).
    void insert_rows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows);
    // Sets columns on every row, or on the rows whose where_column equals where_value (text
    // compared without regard to case or trailing blanks, numbers as numbers, dates as dates).
    // Returns the rows changed.
    int update(const QString& table, const QVariantMap& set, const QString& where_column = {},
               const QVariant& where_value = {});
    // General forms: change the rows a predicate accepts / remove them. Return the rows touched.
    int update_if(const QString& table, const std::function<bool(const DbfRecord&)>& where,
                  const std::function<void(DbfRecord&)>& change);
    int remove_if(const QString& table, const std::function<bool(const DbfRecord&)>& where);
    // Copies every row of source into table, column by column of the same name
    // ("insert into table select * from source"). Returns the rows copied.
    int append_from(const QString& table, const QString& source);

    DbfRows rows(const QString& table);
    int count(const QString& table);

private:
    QString existing_file(const QString& table) const;
    QString need_file(const QString& table);               // creates a declared table if missing
    void rewrite(const QString& table, const std::function<int(dbf::TableData&)>& change, int* touched);

    QString folder_;
    QHash<QString, DbfFields> declared_;                    // lower-case table -> layout
};

// The report-feed database of the program, on the installation folder.
extern DbfDatabase dbf_db;

} // namespace tavro
