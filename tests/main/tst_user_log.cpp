// The user log book: the day's rows, the filters as the clerk moves through them, and the
// export to a workbook (cells read back in memory).
#include <QtTest>

#include "core/activity_log.h"
#include "core/state.h"
#include "main/user_log.h"
#include "main_fixture.h"
#include "platform/app/end_program.h"
#include "fresh_form.h"
#include "support/keys.h"

using namespace tavro;

class TstUserLog : public QObject {
    Q_OBJECT
    test::MainFixture fx;
    std::unique_ptr<FixedClock> fixed;
    QStringList opened;

    static logr& fresh_log() { return test::fresh_form<logr>(); }
    static void log_row(int id, const QString& user, const QString& date, const QString& action,
                        const QString& module) {
        db_conn.execute(QStringLiteral("insert into logr (id, `user`, `date`, `time`, `action`, module_id, "
                                       "module_name, remark) values (?, ?, ?, '10:00:00', ?, '37', ?, 'No Remark')"),
                        {id, user, date, action, module});
    }
    // The users of the listed rows, in grid order.
    static QStringList listed(logr& f) {
        QStringList out;
        for (int r = 1; r < f.grid_log.rows() && !f.grid_log.text_matrix(r, 1).isEmpty(); ++r)
            out << f.grid_log.text_matrix(r, 1) + QLatin1Char('/') + f.grid_log.text_matrix(r, 8);
        return out;
    }

    // A clerk's mouse pick: into the combo, then a click on the item.
    static void pick(ComboBox& combo, const QString& item) {
        test::focus(combo);
        for (int i = 0; i < combo.list_count(); ++i)
            if (combo.list(i) == item) combo.set_list_index(i);
        combo.close_up();
        test::settle();
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("userlog"));
        set_shell_open_hook([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void cleanupTestCase() {
        set_shell_open_hook({});
        if (auto* f = form_if_exists<logr>()) f->unload();
        fx.stop();
    }
    void init() {
        fx.reset();
        fixed = std::make_unique<FixedClock>(QStringLiteral("15/04/2020"));
        opened.clear();
        for (const char* n : {"RAVI", "ADMIN"}) test::add_user(QLatin1String(n), QStringLiteral("x"));
        db_conn.execute(QStringLiteral("insert into log_module (name) values ('Sale Entry'), ('Purchase Sale analysis')"));
        log_row(1, QStringLiteral("RAVI"), QStringLiteral("15/04/2020"), QStringLiteral("New"), QStringLiteral("Sale Entry"));
        log_row(2, QStringLiteral("ADMIN"), QStringLiteral("15/04/2020"), QStringLiteral("Edit"), QStringLiteral("Sale Entry"));
        log_row(3, QStringLiteral("RAVI"), QStringLiteral("14/04/2020"), QStringLiteral("New"), QStringLiteral("Sale Entry"));
        log_row(-4, QStringLiteral("GHOST"), QStringLiteral("15/04/2020"), QStringLiteral("New"), QStringLiteral("Sale Entry"));
        // The one event the program logs.
        log_user = QStringLiteral("ADMIN");
        log_date = QStringLiteral("15/04/2020");
        log_time = QStringLiteral("11:00:00");
        log_action = QStringLiteral("New Entry");
        log_module_id = QStringLiteral("37");
        log_module_name = QStringLiteral("Purchase Sale analysis");
        log_remark = QStringLiteral("No Remark");
        write_log();
    }
    void cleanup() { fixed.reset(); }

    void lists_todays_rows_at_load() {
        logr& f = fresh_log();
        QCOMPARE(f.txt_date1.text(), QStringLiteral("15/04/2020"));
        QCOMPARE(listed(f), (QStringList{"RAVI/1", "ADMIN/2", "ADMIN/4"}));
        QCOMPARE(f.grid_log.text_matrix(3, 4), QStringLiteral("New Entry"));
        QCOMPARE(f.grid_log.text_matrix(3, 6), QStringLiteral("Purchase Sale analysis"));
        QCOMPARE(f.grid_log.col_width(8), 0);
        QCOMPARE(f.cmb_action.list_count(), 7);
        QCOMPARE(f.cmb_user.list(0), QStringLiteral("ADMIN"));
        QCOMPARE(f.cmb_mod_name.list(1), QStringLiteral("Sale Entry"));
    }

    void the_list_follows_the_date_being_typed() {
        logr& f = fresh_log();
        test::focus(f.txt_date1);
        f.txt_date1.set_text(QString());
        f.txt_date1.set_sel_start(0);
        test::type(QStringLiteral("140"));
        QVERIFY(listed(f).isEmpty());
        test::type(QStringLiteral("42020"));
        QCOMPARE(listed(f), QStringList{"RAVI/3"});
        test::enter();
        QVERIFY(f.cmb_action.has_focus() || f.cmb_action.dropped());
    }

    void enter_goes_round_the_filters() {
        logr& f = fresh_log();
        test::focus(f.txt_date1);
        for (Control* next : {static_cast<Control*>(&f.cmb_action), static_cast<Control*>(&f.cmb_mod_name),
                              static_cast<Control*>(&f.cmb_user), static_cast<Control*>(&f.txt_date1)}) {
            test::enter();
            auto* combo = qobject_cast<ComboBox*>(next);
            QVERIFY2(next->has_focus() || (combo && combo->dropped()), qPrintable(next->name()));
            if (combo && combo->dropped()) combo->close_up();   // the list opened on entry
        }
    }

    void filters_as_the_clerk_moves_through_them() {
        logr& f = fresh_log();
        pick(f.cmb_user, QStringLiteral("RAVI"));
        QCOMPARE(listed(f), QStringList{"RAVI/1"});
        // Entering the module combo drops the user choice.
        test::focus(f.cmb_mod_name);
        QCOMPARE(f.cmb_user.list_index(), -1);
        QCOMPARE(listed(f).size(), 3);
        pick(f.cmb_mod_name, QStringLiteral("Sale Entry"));
        QCOMPARE(listed(f), (QStringList{"RAVI/1", "ADMIN/2"}));
        // Then an action: both narrow the list.
        pick(f.cmb_action, QStringLiteral("Edit"));
        QCOMPARE(f.cmb_mod_name.list_index(), 1);
        QCOMPARE(listed(f), QStringList{"ADMIN/2"});
    }

    void export_to_a_workbook() {
        logr& f = fresh_log();
        test::click(f.cmd_rpt);
        const Workbook* wb = f.last_workbook();
        QVERIFY(wb);
        QCOMPARE(opened.size(), 1);
        const Worksheet& ws = wb->sheet(0);
        QCOMPARE(ws.text(1, 1).trimmed(), QStringLiteral("User Log"));
        QVERIFY(ws.merged().contains(sheets::parse_range(QStringLiteral("A1:H1"))));
        QVERIFY(ws.is_bold(QStringLiteral("Z2")));
        QStringList heads;
        for (int c = 1; c <= 8; ++c) heads << ws.text(2, c);
        QCOMPARE(heads, (QStringList{"User", "Date", "Time", "Action", "Module_id", "Module_Name", "Remark", ""}));
        QCOMPARE(ws.text(3, 1), QStringLiteral("RAVI"));
        QCOMPARE(ws.text(5, 4), QStringLiteral("New Entry"));
        QCOMPARE(ws.text(5, 7), QStringLiteral("No Remark"));
        QCOMPARE(ws.last_row(), 5);
    }

    void export_of_an_empty_list() {
        logr& f = fresh_log();
        f.txt_date1.set_text(QStringLiteral("01/01/2019"));
        f.fill_log_grid();
        test::click(f.cmd_rpt);
        QCOMPARE(f.last_workbook()->sheet(0).last_row(), 2);
        // A list whose first row has no user: the export stops there, before the named rows.
        log_row(5, QString(), QStringLiteral("01/01/2019"), QStringLiteral("View"), QStringLiteral("Sale Entry"));
        log_row(6, QStringLiteral("RAVI"), QStringLiteral("01/01/2019"), QStringLiteral("View"), QStringLiteral("Sale Entry"));
        f.fill_log_grid();
        QCOMPARE(f.grid_log.text_matrix(1, 8), QStringLiteral("5"));
        QCOMPARE(f.grid_log.text_matrix(2, 1), QStringLiteral("RAVI"));
        test::click(f.cmd_rpt);
        QCOMPARE(f.last_workbook()->sheet(0).last_row(), 2);
    }
};

QTEST_MAIN(TstUserLog)
#include "tst_user_log.moc"
