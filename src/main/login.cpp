#include "main/login.h"

#include <QSqlRecord>

#include "core/firm.h"
#include "core/passwords.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro::login {

YearBounds financial_year_bounds(const QDate& day) {
    if (day.month() >= 4) return {day.year(), day.year() + 1};
    return {day.year() - 1, day.year()};
}

QStringList financial_years(const QDate& today) {
    QStringList years;
    const int last = financial_year_bounds(today).start;
    for (int y = kFirstListedYear; y <= last; ++y) years << QString::number(y) + QString::number(y + 1);
    return years;
}

QString year_database(const QString& year_text) {
    // year_database_name takes the standard prefix when MYDATA.TXT gave none.
    return year_database_name(year_text);
}

bool database_exists(const QString& database) {
    return db_conn
               .scalar(QStringLiteral("select count(*) from information_schema.schemata where schema_name = ?"),
                       {database})
               .toInt() > 0;
}

OtherBook other_book_of(const QString& prefix, const QString& year_text) {
    const QString p = trim(prefix);
    OtherBook b;
    const int digit = static_cast<int>(val(mid(p, p.size() - 1, 1)));
    if (digit == 1) {
        b.other_book_no = 2;
        b.first_book = true;
    } else {
        b.other_book_no = 1;
        b.first_book = false;
    }
    b.other_book_db = checked_identifier(left(p, p.size() - 2) + QString::number(b.other_book_no) + "_" +
                                         checked_year_text(year_text));
    return b;
}

std::optional<int> check_user(const QString& typed_name, const QString& typed_password) {
    // The users screen stores a name as typed, blanks included: blanks around it do not matter here.
    const auto rows = db_conn.records(
        QStringLiteral("select `id`, `password` from `user` where upper(trim(`name`)) = ? order by `id`"),
        {ucase(trim(typed_name))});
    for (const QSqlRecord& r : rows) {
        bool needs_rehash = false;
        if (!check_password(r.value(QStringLiteral("password")).toString(), typed_password, &needs_rehash))
            continue;
        const int id = r.value(QStringLiteral("id")).toInt();
        // A row of older books still holding the clear text: store its hash from now on.
        if (needs_rehash) store_password(id, typed_password);
        return id;
    }
    return std::nullopt;
}

namespace {

bool table_exists(const QString& table) {
    return db_conn
               .scalar(QStringLiteral("select count(*) from information_schema.tables "
                                      "where table_schema = database() and table_name = ?"),
                       {table})
               .toInt() > 0;
}

} // namespace

void reset_voucher_stamps() {
    for (int firm = 1; firm <= 3; ++firm) {
        const QString table = firm_table_name(QStringLiteral("cash"), firm);
        // Older books may lack a firm's voucher table; there is nothing to reset then.
        if (!table_exists(table)) continue;
        db_conn.execute(QStringLiteral("update ") + quoted_identifier(table) +
                        QStringLiteral(" set vdate_stamp = '0' where vdate_stamp = '2'"));
    }
}

void check_exp_ratio_columns(int firm) {
    // Arrival's expense-ratio table of the firm; older books may not have one.
    const QString table = checked_identifier(QStringLiteral("exp_ratio") + QString::number(firm));
    if (!table_exists(table)) return;
    const QSqlRecord rec = db_conn.query(QStringLiteral("select * from ") + quoted_identifier(table) +
                                         QStringLiteral(" limit 0"))
                               .record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << ucase(trim(rec.fieldName(i)));
    for (const QString col : {QStringLiteral("bank_Exp"), QStringLiteral("trk_on_gross"), QStringLiteral("union_Exp")}) {
        if (names.contains(ucase(col))) continue;
        db_conn.execute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD `") + col +
                        QStringLiteral("` INT( 1 ) NOT NULL ;"));
    }
}

} // namespace tavro::login
