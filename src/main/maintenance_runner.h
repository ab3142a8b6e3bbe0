#pragma once
// How the settings form's maintenance buttons run: fixed statements sent one at a time on one
// connection, without a transaction. A change already in place is passed over; a statement the
// server refuses ends the run there, and what ran before it stays in force. The run's report
// says which statements ran, what was passed over and which statement was refused, so the
// button can tell the operator the truth.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/db/db.h"

namespace tavro::maintenance {

struct RunReport {
    QStringList ran;            // statements the server accepted, in order
    QStringList passed_over;    // changes found in place, with the reason
    bool refused = false;       // a statement was refused: the run ended there
    int error_number = 0;
    QString error_text;         // the server's text
    QString refused_statement;
    bool completed() const { return !refused; }
};

// Asks whether to send a statement (the text shown); false passes it over.
using Confirm = std::function<bool(const QString& text)>;

// A column as a statement adds it: name and full definition ("VARCHAR(10) NOT NULL DEFAULT ''").
struct Column {
    QString name;
    QString definition;
};
Column text_column(const QString& name, int length);              // VARCHAR(n) NOT NULL DEFAULT ''
Column number_column(const QString& name, const QString& type);   // type NOT NULL DEFAULT 0

// The statements of one run on one connection. Every runner throws DbError when the server
// refuses; run_steps turns that into the report.
class Steps {
public:
    Steps(Db& db, RunReport& report) : db_(db), report_(report) {}
    Db& db() { return db_; }
    RunReport& report() { return report_; }

    // Sends one statement (values bound) and notes it. Returns the rows affected.
    int exec(const QString& sql, const QVariantList& binds = {});
    // Sends a statement that returns rows (REPAIR TABLE, a typed query) and notes it.
    QSqlQuery query(const QString& sql, const QVariantList& binds = {});
    void pass_over(const QString& what) { report_.passed_over << what; }

    // Whether the table exists in database (empty: the one the connection has open).
    bool table_exists(const QString& table, const QString& database = {});

    // CREATE TABLE where the database has no table of that name.
    void create_table(const QString& table, const QString& body, const QString& options,
                      const QString& database = {});
    // The same from a table the schema declares (base name), as `table`.
    void create_declared(const QString& base, const QString& table, const QString& database = {});
    void drop_table(const QString& table);
    // Adds, in one statement and in the order given, the columns the table lacks (names compared
    // trimmed, without regard to case). place is appended to the last column ("AFTER `bag`",
    // "FIRST"). confirm, when set, is asked with the statement before it is sent. A table that
    // does not exist is the server's refusal, as in the three below.
    void add_columns(const QString& table, const QList<Column>& columns, const QString& place = {},
                     const Confirm& confirm = {});
    // Drops the column; a table without it is passed over.
    void drop_column(const QString& table, const QString& column);
    // Gives existing columns a new type in one statement, keeping names and places. A column that
    // has the type already, or a text column already wider in the same character set, is passed
    // over (the widening buttons never narrow). A missing column is the server's refusal.
    void change_columns(const QString& table, const QList<Column>& columns);

    // A column as the server describes it.
    struct ColumnInfo {
        QString name;
        QString type;       // "varchar(100)", lower case
        QString charset;
        bool not_null = false;
    };
    QList<ColumnInfo> column_info(const QString& table);

private:
    Db& db_;
    RunReport& report_;
};

// Runs body; a refusal (DbError, or a name that fails its check) ends it and is reported.
RunReport run_steps(Db& db, const std::function<void(Steps&)>& body);
// The same, then the button's closing message ("Over", "Done") when the run completed.
RunReport run_steps(Db& db, const std::function<void(Steps&)>& body, const QString& closing);

// The per-firm table of a fixed base name: "sale" + 3 -> "sale3". Only code-chosen bases.
QString per_firm_table(const QString& base, int firm);
// A table of another database: `database`.`table`, both checked.
QString qualified_table(const QString& database, const QString& table);
// 1..n as a list.
QList<int> firms_upto(int last);
// fn(n) for the firm numbers 1 to last.
template <class Fn>
void for_firms(int last, Fn fn) {
    for (int n = 1; n <= last; ++n) fn(n);
}

// The databases of other years that single buttons name. They are installation settings
// ([maintenance] in the settings file, written with these defaults on first read) and are
// checked as plain names before use.
struct OtherYearDatabases {
    QString new_pur;          // "New Pur" makes pur4 there (qd_tavro_mis_20162017)
    QString all_customer;     // "All Customer" makes cust_all there (qyr_tavro_mis_20192020)
    QString sub_code;         // "sub code table" makes sub_led there (tavro_mis_20142015)
    QString opening_stamp;    // "Opening" stamps its openings (tavro_mis_20132014)
};
OtherYearDatabases other_year_databases();

// The administrator (user_is_admin, or the user named ADMIN) who gives the operator access code.
// Anyone else is told that the module is not for them; a wrong or cancelled code shows nothing.
// title: the code prompt's own title, where the button gives it one.
bool operator_allowed(const QString& title = {});

// The message that tells of a refused statement: the server's text, the statement and what ran
// before it. Shown by show_refusal.
QString refusal_text(const RunReport& report);
void show_refusal(const RunReport& report);

} // namespace tavro::maintenance
