#include "entry/sale_base/entry_mode.h"

#include <QStringList>

namespace tavro::sale {

bool EntryMode::is(const char* upper) const { return text.trimmed().toUpper() == QLatin1String(upper); }

EntryMode entry_mode(const QString& text) {
    EntryMode m;
    m.text = text;
    const QString u = text.trimmed().toUpper();
    auto set = [&m](ModeKind k, const char* table, bool posts, ArrivalCounter c) {
        m.kind = k;
        m.table_base = QString::fromLatin1(table);
        m.posts_to_lots = posts;
        m.counter = c;
    };
    if (u == QLatin1String("SALE")) set(ModeKind::Sale, "sale", true, ArrivalCounter::BagSold);
    else if (u == QLatin1String("TRANS")) set(ModeKind::Trans, "trans", true, ArrivalCounter::Transfer);
    else if (u.startsWith(QLatin1String("BI"))) set(ModeKind::Bikri, "bikri", false, ArrivalCounter::None);
    else if (u == QLatin1String("LOAD")) set(ModeKind::Load, "load", true, ArrivalCounter::Load);
    else if (u == QLatin1String("CARETI")) set(ModeKind::CrateIssue, "careti", false, ArrivalCounter::None);
    else if (u == QLatin1String("CARETR")) set(ModeKind::CrateReceipt, "caretr", false, ArrivalCounter::None);
    else if (u == QLatin1String("CARETO")) set(ModeKind::CrateOpening, "careto", false, ArrivalCounter::None);
    else if (u == QLatin1String("OPEN")) set(ModeKind::Open, "", false, ArrivalCounter::None);
    return m;
}

const QStringList& posting_line_tables() {
    static const QStringList t{QStringLiteral("sale"), QStringLiteral("trans"), QStringLiteral("load")};
    return t;
}

} // namespace tavro::sale
