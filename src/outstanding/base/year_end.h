#pragma once
// The year-end transfer: the customers' open kalams carried into the next year's database as
// opening rows (one per kalam, dated with its kalam date, marked '99'), so the kalams keep their
// age across the year end. The rows the transfer carried before for the same firm are replaced
// in the same transaction; hand-entered openings and the next year's table stay as they are.
// Customers are taken by code; a kalam whose code has no party master row is listed, not
// carried. The next year's database must exist already (years are made outside the program).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/db.h"

namespace tavro::outstanding {

struct YearEndRequest {
    QString source_table = QStringLiteral("out_view");
    QString fin_year;             // "20252026": the login's year
    QString database;             // the year's database, its name ending with fin_year
    int firm = 1;                 // firm stamped on the carried rows (the one-firm desk: the firm in use)
    bool kalam_firm = false;      // stamp each row with its kalam's firm instead (all-firm views)
    QString company;
    QDate today;
    std::function<void(int done, int total)> progress;
};

enum class YearEndOutcome { Transferred, NoRecords, BadYear, NoNextYear };

struct YearEndResult {
    YearEndOutcome outcome = YearEndOutcome::Transferred;
    QString next_database;
    int carried = 0;
    QStringList not_carried;      // "NAME (code)" of kalams whose customer is unknown
    QString message;              // what to tell the clerk
};

// "tavro_20252026" with "20252026" -> "tavro_20262027"; empty when the year text is no pair of
// consecutive years or the name does not end with it.
QString next_year_database(const QString& database, const QString& fin_year);

YearEndResult transfer_kalams_to_next_year(const YearEndRequest& request, Db& db = db_conn);

// The transfer password: an installation setting ([outstanding] year_end_password, "tirn"
// until changed).
QString year_end_password();

} // namespace tavro::outstanding
