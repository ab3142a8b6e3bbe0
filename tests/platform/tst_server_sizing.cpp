// The private server's sizes follow the machine's memory and the share the settings give it;
// writes stay durable whatever the size.
#include <QtTest>

#include "platform/db/local_server.h"

using namespace tavro;

class TstServerSizing : public QObject {
    Q_OBJECT

private slots:
    void sizes_data() {
        QTest::addColumn<qint64>("machine_mib");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("temp");
        QTest::newRow("16 GiB, a quarter") << qint64(16384) << 25 << "4096M" << "256M";
        QTest::newRow("small machine keeps the server's least") << qint64(256) << 25 << "128M" << "32M";
        QTest::newRow("memory unknown") << qint64(0) << 25 << "128M" << "32M";
        QTest::newRow("share out of range is bounded") << qint64(1000) << 500 << "900M" << "56M";
        QTest::newRow("large machine, temp tables bounded") << qint64(262144) << 50 << "131072M" << "1024M";
    }
    void sizes() {
        QFETCH(qint64, machine_mib);
        QFETCH(int, percent);
        QFETCH(QString, pool);
        QFETCH(QString, temp);
        const QStringList args = server_sizing_args(machine_mib * 1024 * 1024, percent);
        QVERIFY(args.contains(QStringLiteral("--innodb-buffer-pool-size=") + pool));
        QVERIFY(args.contains(QStringLiteral("--tmp-table-size=") + temp));
        QVERIFY(args.contains(QStringLiteral("--max-heap-table-size=") + temp));
        QVERIFY(args.contains(QStringLiteral("--innodb-flush-log-at-trx-commit=1")));
    }
    void machine_memory_is_known_here() { QVERIFY(machine_memory_bytes() > 0); }
};

QTEST_GUILESS_MAIN(TstServerSizing)
#include "tst_server_sizing.moc"
