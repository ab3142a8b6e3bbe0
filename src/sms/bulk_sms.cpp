#include "sms/bulk_sms.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "platform/db/db.h"

namespace tavro {

namespace {
constexpr int kMessageLength = 125;
}

QString sms_party_row(const QString& name, const QString& mobile) {
    const QString shown = name.toUpper().left(50);
    return shown + QString(std::max<qsizetype>(0, 50 - shown.trimmed().size()), QLatin1Char(' ')) + mobile;
}

sms::sms() {
    set_caption(QStringLiteral("Message(SMS)"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cash_party);
    auto* g = new QGridLayout(cash_party.widget());
    g->addWidget(lbl_group, 0, 0);
    g->addWidget(cmb_acc_group, 0, 1, 1, 2);
    g->addWidget(lbl_search, 1, 0);
    g->addWidget(stext, 1, 1);
    g->addWidget(Command4, 1, 2);
    g->addWidget(cash_list, 2, 0, 1, 3);
    auto* marks = new QHBoxLayout;
    marks->addWidget(Command2);
    marks->addWidget(Command3);
    marks->addStretch(1);
    g->addLayout(marks, 3, 0, 1, 3);
    g->addWidget(Text1, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command13);
    buttons->addWidget(Command1);
    g->addLayout(buttons, 5, 0, 1, 3);
    outer->addWidget(mframe);
    auto* m = new QVBoxLayout(mframe.widget());
    m->addWidget(modem.panel());
    mframe.set_visible(false);

    cash_list.set_multi_select(vbMultiSelectSimple);
    static_cast<QWidget*>(cash_list)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    static_cast<QWidget*>(cash_list)->setMinimumSize(560, 260);
    Text1.set_max_length(kMessageLength);

    Command4.on_click([this] { list_sms_parties(); });
    stext.on_change([this] { list_sms_parties(); });
    Command2.on_click([this] {
        for (int i = 0; i < cash_list.list_count(); ++i) cash_list.set_selected(i, true);
    });
    Command3.on_click([this] {
        for (int i = 0; i < cash_list.list_count(); ++i) cash_list.set_selected(i, false);
    });
    Command13.on_click([this] { Command13_Click(); });
    Command1.on_click([this] { modem.btnQuit_Click(); });
}

void sms::Form_Load() {
    // The first list has no filter: the group combo is still empty.
    list_sms_parties();
    cmb_acc_group.clear();
    group_codes.assign(1, QString());
    cmb_acc_group.add_item(QStringLiteral("<<- All ->>"));
    int preset = 0;
    const auto rows = db_conn.records(QStringLiteral("Select * from acgroup order by parnam"));
    for (const QSqlRecord& r : rows) {
        const QString name = r.value(QStringLiteral("parnam")).toString();
        cmb_acc_group.add_item(name);
        group_codes.push_back(r.value(QStringLiteral("ordno")).toString());
        if (name.trimmed().toUpper() == QLatin1String("CLIENTS")) preset = int(group_codes.size()) - 1;
    }
    if (!rows.empty()) cmb_acc_group.set_list_index(preset);
}

void sms::list_sms_parties() {
    cash_list.clear();
    party_mobiles.clear();
    QString sql = QStringLiteral("select name, short_code from tbl_client where name is not null and name <> ''");
    QVariantList binds;
    const int group = cmb_acc_group.list_index();
    if (group > 0 && group < int(group_codes.size())) {
        sql += QStringLiteral(" and client_group = ?");
        binds << group_codes[size_t(group)];
    }
    const QString search = stext.text().trimmed();
    if (!search.isEmpty()) {
        sql += QStringLiteral(" and upper(left(name, ?)) = ?");
        binds << int(search.size()) << search.toUpper();
    }
    sql += QStringLiteral(" order by upper(name)");
    for (const QSqlRecord& r : db_conn.records(sql, binds)) {
        const QString mobile = r.value(1).toString();
        if (mobile.trimmed().size() != 10) continue;
        cash_list.add_item(sms_party_row(r.value(0).toString(), mobile));
        party_mobiles.push_back(mobile);
    }
    if (cash_list.list_count() > 0) {
        cash_list.set_list_index(0);
        if (isVisible()) cash_list.set_focus();
    }
}

void sms::Command13_Click() {
    const QString message = Text1.text();
    if (message.size() <= 3) {
        msg_box(QStringLiteral("Please Enter Proper Message"), vbOKOnly, vbInformation, QStringLiteral("Fail to Send"));
        return;
    }
    int sent = 0;
    QStringList failed;
    for (int i = 0; i < cash_list.list_count() && i < int(party_mobiles.size()); ++i) {
        if (!cash_list.selected(i)) continue;
        cash_list.set_list_index(i);
        modem.txtNumber.set_text(party_mobiles[size_t(i)]);
        modem.txtMessage.set_text(message);
        mframe.set_visible(true);
        modem.btnSend_Click();
        if (modem.last_send_ok()) ++sent;
        else failed << cash_list.list(i).left(50).trimmed() + QStringLiteral(" (") + party_mobiles[size_t(i)].trimmed() + ')';
    }
    mframe.set_visible(false);
    // "Sent Successfully" only when every marked party's message went to the modem.
    if (failed.isEmpty()) {
        msg_box(QStringLiteral("Sent Successfully"), vbOKOnly, vbInformation, QStringLiteral("Message Status"));
    } else {
        msg_box(QStringLiteral("Sent to %1 of %2 parties. Not sent:\n").arg(sent).arg(sent + failed.size()) +
                    failed.join(QLatin1Char('\n')),
                vbOKOnly, vbExclamation, QStringLiteral("Message Status"));
    }
    cash_list.set_focus();
}

TAVRO_REGISTER_FORM(sms)

} // namespace tavro
