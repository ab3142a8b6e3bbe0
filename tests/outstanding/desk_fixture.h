#pragma once
// The collection desk's tests: a fixed day, sales put into the books, and the outstanding table
// built for every customer as the one-firm desk builds it (receipts and openings of firm 1).
#include <QDate>
#include <QProcess>
#include <QString>

#include "core/kalam_engine.h"
#include "core/procedure_fixture.h"

namespace tavro::desk_fixture {

inline const QDate kToday(2026, 5, 15);
inline const QString kTodayText = QStringLiteral("15/05/2026");

inline void sale(const QString& party, int firm, const QString& date, double amount) {
    fixture::line(QStringLiteral("sale"), firm, {{"client_code", party}, {"date", date}, {"net_amt", amount}, {"amt", amount}});
}

inline void build_all() {
    kalam::Request rq;
    rq.bill_firms = {1, 7};
    rq.receipt_firms = {1, 1};
    rq.opening_firms = {1, 1};
    rq.advance_apart = true;
    rq.as_of = kToday;
    rq.whole_rupees = true;
    (void)kalam::build(rq, kalam::Destination::OutView);
}

inline QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tavro::desk_fixture
