#pragma once
// Small readers shared by the crate tests: rows of a statement as text, and a PDF's text.
#include <QProcess>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "platform/db/db.h"

namespace tavro::test {

// The rows of a statement, cells joined by ':' and rows by ';'.
inline QString rows(const QString& sql) {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
        out << cells.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(';'));
}

// The text of a PDF as pdftotext lays it out.
inline QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tavro::test
