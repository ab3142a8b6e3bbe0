#include "main/error_form.h"

#include <QGridLayout>

#include "main/maintenance_repairs.h"

namespace tavro {

error::error() {
    set_caption(QStringLiteral("Data Error"));
    auto* g = new QGridLayout(this);
    g->addWidget(mgrid, 0, 0, 1, 4);
    g->addWidget(Command1, 1, 1);
    g->addWidget(Command3, 1, 2);
    g->addWidget(Command2, 1, 3);
    g->setColumnStretch(0, 1);
    Command1.on_click([this] { Command1_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    set_flow({&Command1, &Command3, &Command2});
}

void error::Command1_Click() {
    using maintenance::VoucherNameMismatch;
    const std::vector<VoucherNameMismatch> debit = maintenance::voucher_name_mismatches(true);
    const std::vector<VoucherNameMismatch> credit = maintenance::voucher_name_mismatches(false);
    mgrid.set_cols(10);
    mgrid.set_rows(std::max<int>(5000, int(debit.size() + credit.size()) + 6));
    mgrid.clear();
    const char* heads[] = {"Sno", "code", "Name", "", "Voc no ", "Acc code", "Acc name", "debit_amt"};
    for (int c = 0; c < 8; ++c) mgrid.set_text_matrix(0, c, QLatin1String(heads[c]));

    int r = 1;
    auto list = [&](const std::vector<VoucherNameMismatch>& lines) {
        for (const VoucherNameMismatch& m : lines) {
            const QString cells[] = {QString::number(r), m.code, m.name, m.type, m.voc_no, m.acc_code, m.acc_name, m.amount};
            for (int c = 0; c < 8; ++c) mgrid.set_text_matrix(r, c, cells[c]);
            ++r;
        }
    };
    list(debit);
    r += 2;
    list(credit);

    if (debit.empty() && credit.empty()) {
        msg_box(QStringLiteral("No Data Corruption Found"));
        return;
    }
    mgrid.set_rows(r + 3);
    for (int c : {0, 3}) mgrid.set_col_width(c, 500);
    for (int c : {1, 5}) mgrid.set_col_width(c, 1000);
    for (int c : {2, 6}) mgrid.set_col_width(c, 4500);
}

void error::Command3_Click() {
    // Rewrites the account codes of the firm's vouchers: for the administrator only.
    if (!maintenance::operator_allowed()) return;
    const maintenance::RunReport report = maintenance::repair_voucher_codes();
    if (report.refused) maintenance::show_refusal(report);
}

void error::Command2_Click() { unload(); }

TAVRO_REGISTER_FORM(error)

} // namespace tavro
