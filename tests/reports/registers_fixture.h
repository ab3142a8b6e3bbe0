#pragma once
// A worked market day for the registers: 15/04/2020 in firm 1 (and one line in firm 2), with a
// completed arrival of two sub-parties, an open arrival sold the day before as well, a purchase
// arrival, a cash sale, a loading sale, crate receipts, the loading book and the cash account.
// The report templates that ship with the program are installed; every run is captured to PDF.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/reports/report_control.h"
#include "support/test_db.h"
#include "support/test_env.h"

namespace tavro::test {

inline const QString kDay = QStringLiteral("15/04/2020");

inline QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct RegistersFixture {
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<QTemporaryDir> pdfs;
    std::unique_ptr<reports::CapturedReports> captured;
    std::unique_ptr<ScriptedDialogs> dialogs;

    void start(const QString& hint) {
        home = std::make_unique<TestHome>();
        const QDir shipped(QStringLiteral(TAVRO_SOURCE_DIR "/reports"));
        for (const QString& f : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            QFile in(shipped.filePath(f));
            if (in.open(QIODevice::ReadOnly)) home->write_file(QStringLiteral("c:\\tavrox\\report\\") + f, in.readAll());
        }
        tdb = std::make_unique<TestDatabase>(hint);
    }
    void stop() {
        captured.reset();
        dialogs.reset();
        clock.reset();
        tdb.reset();
        home.reset();
    }

    void line(int firm, const QString& date, qint64 stk, const QString& sub, const QString& code, const QString& name,
              double bag, double amt, double net, double mtax = 0, double comm = 0, const QString& cash_name = {},
              const QString& pursale = {}, const QString& load_cust = {}, double user_charge = 0, int billno = 0) {
        db_conn.execute(QStringLiteral("INSERT INTO sale%1 (date, date_r, stk_no, client_code, name, cash_name, item_code, pkg_code, "
                                       "bag, nwt, rate, amt, mtax, comm, net_amt, fcode, pursale_type, load_cust, user_charge, billno) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 'POTATO', 'BAG50', ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(firm),
                        {date, sub, stk, code, name, cash_name, bag, bag * 50, amt, mtax, comm, net,
                         sub == QLatin1String("NO-SUB") ? QStringLiteral("NO SUB PARTY") : QStringLiteral("Sub ") + sub, pursale,
                         load_cust, user_charge, billno});
    }

    // The worked day.
    void reset() {
        tdb->db();
        tdb->clear_tables();
        // Each double goes before its successor comes: ending one puts the real service back.
        captured.reset();
        dialogs.reset();
        clock.reset();
        pdfs = std::make_unique<QTemporaryDir>();
        captured = std::make_unique<reports::CapturedReports>(pdfs->path());
        dialogs = std::make_unique<ScriptedDialogs>();
        clock = std::make_unique<FixedClock>(kDay);
        clear_setup_values();
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("2"));
        firm_no = 1;
        fin_start_year = 2020;
        variant_code.clear();
        login_name = QStringLiteral("CLERK");
        company_name = QStringLiteral("Tavro Traders");
        company_address1 = QStringLiteral("Shop 12");
        company_address2 = QStringLiteral("New Mandi");
        company_address3 = QStringLiteral("Karnal");
        company_list_name.fill(QString());
        company_list_name[1] = QStringLiteral("Tavro Traders");
        company_list_name[2] = QStringLiteral("Tavro Sons");
        firm_branch_code.fill(QString());
        firm_branch_code[1] = QStringLiteral("TT");
        firm_branch_code[2] = QStringLiteral("TS");
        db_conn.execute(QStringLiteral("INSERT INTO rep_name (sno, name) VALUES (1, 'Detail Report')"));

        db_conn.execute(QStringLiteral(
            "INSERT INTO stock11 (stk_no, date, f_name, truck_no, stk_comp, date_r, gross_sale, tot_exp, net_sale, lot_no, item) VALUES "
            "(101, '15/04/2020', 'Ram Singh', 'HR01', 1, '15/04/2020', 1500, 150, 1350, 30, 'POTATO'), "
            "(102, '14/04/2020', 'Mohan Lal', 'PB02', 0, '', 0, 0, 0, 20, 'POTATO')"));
        db_conn.execute(QStringLiteral(
            "INSERT INTO stock11 (stk_no, date, f_name, truck_no, pur_flag, lot_no, pur_gross, pur_truck, pur_majuri, pur_other, "
            "pur_net, item, g_ldgr) VALUES (103, '15/04/2020', ' Kishan ', 'UP03', 1, 40, 4000, 100, 50, 20, 3830, 'ONION', 'F9')"));
        // Firm 2 has an arrival 101 of its own and its own 201.
        db_conn.execute(QStringLiteral("INSERT INTO stock12 (stk_no, date, f_name, truck_no) VALUES "
                                       "(101, '01/01/2020', 'Other', 'XX99'), (201, '15/04/2020', 'Sita Ram', 'HR09')"));
        db_conn.execute(QStringLiteral(
            "INSERT INTO stock21 (s_no, sub_code, comm_ret, majuri, post, sutli, bank_exp, transport, misc, bardana, agent_charge, "
            "cold_majuri, bag, item) VALUES "
            "(101, 'S1', 1, 50, 10, 2, 1, 20, 3, 5, 4, 6, 20, 'POTATO'), (101, 'S2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 'POTATO'), "
            "(102, 'NO-SUB', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 20, 'POTATO')"));
        db_conn.execute(QStringLiteral("INSERT INTO stock21 (s_no, sub_code, item, bag, wt, rate) VALUES "
                                       "(103, 'NO-SUB', 'ONION', 40, 2000, 2)"));

        line(1, kDay, 101, QStringLiteral("S1"), QStringLiteral("C1"), QStringLiteral("Amit Traders"), 10, 1000, 1060, 10, 50, {}, {}, {}, 5);
        line(1, kDay, 101, QStringLiteral("S2"), QStringLiteral("CASHSALE"), QStringLiteral("Cash"), 5, 500, 500, 0, 10,
             QStringLiteral("Walk In"));
        line(1, kDay, 102, QStringLiteral("NO-SUB"), QStringLiteral("C2"), QStringLiteral("Bala Ji"), 8, 800, 808, 8);
        line(1, kDay, 0, QStringLiteral("NO-SUB"), QStringLiteral("C1"), QStringLiteral("Amit Traders"), 2, 200, 200);
        line(1, QStringLiteral("14/04/2020"), 102, QStringLiteral("NO-SUB"), QStringLiteral("C2"), QStringLiteral("Bala Ji"), 3, 300, 300, 3);
        line(1, kDay, 102, QStringLiteral("NO-SUB"), QStringLiteral("SPECIAL"), QStringLiteral("Special Party"), 4, 400, 400, 0, 0, {},
             QStringLiteral("LOAD"), QStringLiteral("L1"), 0, 7);
        line(2, kDay, 201, QStringLiteral("NO-SUB"), QStringLiteral("C1"), QStringLiteral("Amit Traders"), 1, 100, 100.5);

        db_conn.execute(QStringLiteral("INSERT INTO tbl_client (code, name, city, client_group) VALUES "
                                       "('C1', 'Amit Traders', 'Delhi', 'J61'), ('C2', 'Bala Ji', 'Agra', 'J61'), "
                                       "('L1', 'Loader One', 'Karnal', 'J61'), ('CA3', 'Cash', '', 'CASH')"));
        db_conn.execute(QStringLiteral("INSERT INTO l1 (date, client_code, labour, transport, other) VALUES ('15/04/2020', 'L1', 40, 60, 10)"));
        db_conn.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) VALUES ('CA3', 600, 1), ('CA3', 400, 1), ('CA3', 99, 2)"));
        db_conn.execute(QStringLiteral("INSERT INTO cash1 (vdate, debit_acc, credit_acc, credit_amt, disc) VALUES "
                                       "('15/04/2020', 'CA3', 'C1', 90, 10), ('15/04/2020', 'E1', 'CA3', 200, 0), "
                                       "('16/04/2020', 'CA3', 'C2', 50, 0)"));
        db_conn.execute(QStringLiteral("INSERT INTO packing (name, crate) VALUES ('CRATE20', 1)"));
        db_conn.execute(QStringLiteral("INSERT INTO caretr1 (date, stk_no, client_code, name, pkg_code, bag, cash_name) VALUES "
                                       "('15/04/2020', 101, 'C1', ' Amit Traders ', 'CRATE20', 6, 'x'), "
                                       "('15/04/2020', 101, 'C1', 'Amit Traders', 'NOPACK', 9, 'x')"));
    }

    // The text of the PDF of the last captured run.
    QString last_pdf_text() const {
        if (captured->runs().empty()) return {};
        return pdf_text(captured->runs().back().pdf_file);
    }
};

} // namespace tavro::test
