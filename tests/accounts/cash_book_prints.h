#pragma once
// Shared by the cash book's tests: the repository's templates put into the installation's report
// folder, and a printed PDF read back as text.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "support/test_env.h"

namespace tavro::test {

inline bool install_report_templates(const TestHome& home, const QStringList& names) {
    for (const QString& name : names) {
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + name);
        if (!tpl.open(QIODevice::ReadOnly)) return false;
        home.write_file(QStringLiteral("c:\\tavrox\\report\\") + name, tpl.readAll());
    }
    return true;
}

inline bool can_read_pdf() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The PDF's text with its layout kept; SHOW_PDF in the environment prints it.
inline QString pdf_text(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    if (qEnvironmentVariableIsSet("SHOW_PDF")) qInfo().noquote() << text;
    return text;
}

} // namespace tavro::test
