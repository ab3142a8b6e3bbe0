#pragma once
// Shared fixture of the main-window tests: a year database named as the login names it (a
// prefix standing for MYDATA.TXT's, then the year), firms, users, and a fixed clock.
#include <QtTest>

#include <memory>

#include "core/passwords.h"
#include "main/frm_main.h"
#include "support/keys.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/app/end_program.h"
#include "platform/db/db.h"
#include "support/test_db.h"
#include "support/test_env.h"

namespace tavro::test {

// The year of the test database; the clock is fixed inside it unless a test moves it.
inline const QString kYear = QStringLiteral("20202021");

struct MainFixture {
    QString prefix;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    void start(const QString& hint) {
        home = std::make_unique<TestHome>();
        // The report templates that ship with the program, in the installation's report folder.
        const QDir shipped(QStringLiteral(TAVRO_SOURCE_DIR "/reports"));
        for (const QString& f : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            QFile in(shipped.filePath(f));
            if (in.open(QIODevice::ReadOnly))
                home->write_file(QStringLiteral("c:\\tavrox\\report\\") + f, in.readAll());
        }
        // Ends as a book-1 prefix does ("..._b1_"), for the two-book firm.
        prefix = unique_test_database_name(hint) + QStringLiteral("_b1_");
        TestDatabaseOptions o;
        o.name = prefix + kYear;
        tdb = std::make_unique<TestDatabase>(o, hint);
        db_prefix = prefix;
        set_end_program_hook([](int) {});
    }
    void stop() {
        clock.reset();
        set_end_program_hook({});
        tdb.reset();
        home.reset();
    }
    // Empties the tables, puts back the rows the login reads, and resets the state that a test
    // may have changed.
    void reset() {
        clock.reset();
        clock = std::make_unique<FixedClock>(QStringLiteral("15/02/2021"));
        tdb->db();   // back on the test database
        tdb->clear_tables();
        reset_end_program_requested();
        db_conn.execute(QStringLiteral("insert into parameter (code, field_name, field_value) values ('MTAX', 'Market fee', 1)"));
        db_conn.execute(QStringLiteral("insert into rep_name (sno, name) values (1, 'Detail Report')"));
        db_conn.execute(QStringLiteral("insert into setup (code) values (1)"));
        clear_setup_values();
        variant_code.clear();
        sms_text.clear();
        user_is_admin = false;
        login_count = 0;
        firm_no = 0;
        company_list_cont_type.fill(QString());
        company_list_code.fill(QString());
        company_list_name.fill(QString());
        firm_branch_code.fill(QString());
        firm_name.fill(QString());
    }
};

inline void add_firm(const QString& code, const QString& name, int priority, int active = 1, int cont_type = 0,
                     const QVariant& branch_code = QVariant(), int catg = 1) {
    db_conn.execute(QStringLiteral("insert into company (code, name, priority, active, cont_type, branch_code, catg, "
                                   "address1, intr_name1) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {code, name, priority, active, cont_type, branch_code, catg, name + QStringLiteral(" Road"),
                     QStringLiteral("Bank of ") + code});
}

// A user row; hashed unless clear_text (older books).
inline int add_user(const QString& name, const QString& password, bool clear_text = false) {
    db_conn.execute(QStringLiteral("insert into `user` (name, password, l_login) values (?, ?, ?)"),
                    {name, clear_text ? password : hash_password(password), QString()});
    return db_conn.scalar(QStringLiteral("select max(id) from `user`")).toInt();
}

// Throws the main window away, if there is one.
inline void discard_main() {
    if (auto* m = form_if_exists<frm_main>()) {
        m->hide();
        delete m;
    }
}

// A fresh main window, shown and active. The pane starts in the firm combo; its list, dropped
// down on the focus, is closed again so that the test decides where the keys go.
inline frm_main& fresh_main() {
    discard_main();
    auto& m = form<frm_main>();
    show_and_activate(m);
    if (m.cmb_company.list_count() > 0) {
        wait_until([&] { return m.cmb_company.dropped(); });
        m.cmb_company.close_up();
        settle();
    }
    return m;
}

// Logs in through the pane's fields and its Login button.
inline void log_in(frm_main& m, const QString& user, const QString& password) {
    m.tuname.set_text(user);
    m.TPASS.set_text(password);
    click(m.Command2);
}

} // namespace tavro::test
