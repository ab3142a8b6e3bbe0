#pragma once
// Arrivals, lots and buyers of the sale-entry tests, put straight into the year's tables.
#include <QString>
#include <QVariantMap>

#include "../core/procedure_fixture.h"

namespace tavro::fixture {

// An arrival header of firm `firm`.
inline void arrival(int firm, qint64 stk_no, QVariantMap more = {}) {
    more.insert(QStringLiteral("stk_no"), stk_no);
    if (!more.contains(QStringLiteral("date"))) more.insert(QStringLiteral("date"), QStringLiteral("01/06/2020"));
    if (!more.contains(QStringLiteral("f_name"))) more.insert(QStringLiteral("f_name"), QStringLiteral("RAMESH"));
    line(QStringLiteral("stock1"), firm, more);
}

// A lot of an arrival: its number, item, bags and weight.
inline void lot(int firm, qint64 stk_no, const QString& lot_no, double bags, double wt = 0, QVariantMap more = {}) {
    more.insert(QStringLiteral("s_no"), stk_no);
    more.insert(QStringLiteral("lot_no"), lot_no);
    more.insert(QStringLiteral("bag"), bags);
    more.insert(QStringLiteral("wt"), wt);
    if (!more.contains(QStringLiteral("bal_qty"))) more.insert(QStringLiteral("bal_qty"), bags);
    if (!more.contains(QStringLiteral("bal_wt"))) more.insert(QStringLiteral("bal_wt"), wt);
    if (!more.contains(QStringLiteral("item"))) more.insert(QStringLiteral("item"), QStringLiteral("POTATO"));
    if (!more.contains(QStringLiteral("packing"))) more.insert(QStringLiteral("packing"), QStringLiteral("JUTE"));
    line(QStringLiteral("stock2"), firm, more);
}

} // namespace tavro::fixture
