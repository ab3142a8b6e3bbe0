#include "main/data_corrupt.h"

#include <QGridLayout>

#include "main/maintenance_repairs.h"

namespace tavro {

data_corrupt::data_corrupt() {
    set_caption(QStringLiteral("Data Corruption Checkig"));
    auto* g = new QGridLayout(this);
    g->addWidget(mgrid, 0, 0, 1, 3);
    g->addWidget(Command1, 1, 1);
    g->addWidget(Command2, 1, 2);
    g->setColumnStretch(0, 1);
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    set_flow({&Command1, &Command2});
}

void data_corrupt::Command1_Click() {
    const std::vector<qint64> numbers = maintenance::lot_arrival_numbers();
    // Room for the heading, every number and three empty rows after them.
    const int filled = int(numbers.size());
    mgrid.set_cols(4);
    mgrid.set_rows(std::max(5000, filled + 4));
    mgrid.clear();
    mgrid.set_text_matrix(0, 0, QStringLiteral("Sno"));
    mgrid.set_text_matrix(0, 1, QStringLiteral("Stk No"));
    if (numbers.empty()) {
        msg_box(QStringLiteral("No Data Corruption Found"));
        return;
    }
    for (int r = 1; r <= filled; ++r) {
        mgrid.set_text_matrix(r, 0, QString::number(r));
        mgrid.set_text_matrix(r, 1, QString::number(numbers[size_t(r - 1)]));
    }
    mgrid.set_rows(filled + 1 + 3);
    // The number before each gap gets the missing numbers beside it.
    for (int i = 1; i <= mgrid.rows() - 2; ++i) {
        const qint64 a = mgrid.text_matrix(i, 1).toLongLong();
        const qint64 b = mgrid.text_matrix(i + 1, 1).toLongLong();
        mgrid.set_text_matrix(i, 2, b != a + 1 ? maintenance::missing_between(a, b) : QString());
    }
}

void data_corrupt::Command2_Click() { unload(); }

TAVRO_REGISTER_FORM(data_corrupt)

} // namespace tavro
