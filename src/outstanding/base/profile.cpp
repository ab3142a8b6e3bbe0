#include "outstanding/base/profile.h"

namespace tavro::outstanding {

OutstandingProfile outstand_profile(const QString& firm_code, bool first_book) {
    OutstandingProfile p;
    p.slip_templates = {{SlipPurpose::Kalam, QStringLiteral("rcheck")},
                        {SlipPurpose::OnAccount, QStringLiteral("orcheck")},
                        {SlipPurpose::DetailReceipt, QStringLiteral("rcheck")},
                        {SlipPurpose::AdvanceAdjustment, QStringLiteral("archeck")},
                        {SlipPurpose::PayAndClear, QStringLiteral("drcheck")}};
    if (firm_code.trimmed().toUpper() == QLatin1String("ZU"))
        p.book_variant_template = first_book ? QStringLiteral("rcheck1") : QStringLiteral("rcheck2");
    p.reminder_overdue_text = QStringLiteral("DOLVE :QBT Durori ");
    p.reminder_total_text = QStringLiteral("Dear ");
    return p;
}

} // namespace tavro::outstanding
