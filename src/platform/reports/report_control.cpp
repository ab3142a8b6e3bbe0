#include "platform/reports/report_control.h"

#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlField>
#include <QSqlRecord>

namespace tavro {
namespace {

reports::CapturedReports* capture = nullptr;
int pdf_counter = 0;

const QString kTitle = QStringLiteral("Report");
const QString kReportFolder = QStringLiteral("c:\\tavrox\\report");

// The file name of a Windows-style or real path.
QString file_name_of(const QString& path) {
    QString p = path.trimmed();
    p.replace('\\', '/');
    return p.mid(p.lastIndexOf('/') + 1);
}

QString base_name_of(const QString& path) {
    const QString f = file_name_of(path);
    const qsizetype dot = f.lastIndexOf('.');
    return dot > 0 ? f.left(dot) : f;
}

bool is_our_template(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return !f.read(4).startsWith("\xD0\xCF\x11\xE0");   // an old binary template
}

// A table of the year database as rows: numbers as numbers, dates as dates, texts as texts.
dbf::TableData table_rows(const QString& table) {
    const QString name = quoted_identifier(table);
    const auto records = db_conn.records(QStringLiteral("select * from ") + name);
    const QSqlRecord shape = records.empty() ? db_conn.qt().record(table) : records.front();
    dbf::TableData data;
    for (int i = 0; i < shape.count(); ++i) {
        const QSqlField f = shape.field(i);
        DbfField d;
        d.name = f.name();
        switch (f.metaType().id()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort:
            d.type = 'N';
            d.decimals = 0;
            break;
        case QMetaType::Double: case QMetaType::Float:
            d.type = 'N';
            d.decimals = std::clamp(f.precision(), 0, 6);
            break;
        case QMetaType::QDate: case QMetaType::QDateTime:
            d.type = 'D';
            break;
        default:
            d.type = 'C';
        }
        data.fields.push_back(d);
    }
    for (const auto& r : records) {
        QVariantList row;
        for (int i = 0; i < shape.count(); ++i) {
            const QVariant v = r.value(i);
            const char type = data.fields[size_t(i)].type;
            if (v.isNull()) row.append(QVariant());
            else if (type == 'N') row.append(v.toDouble());
            else if (type == 'D') row.append(v.toDate());
            else row.append(v.toString());
        }
        data.rows.push_back(std::move(row));
    }
    return data;
}

} // namespace

namespace reports {

QString find_template(const QString& report_file_name) {
    if (report_file_name.trimmed().isEmpty()) return {};
    const QString mapped = paths::map(report_file_name);
    if (QFileInfo(mapped).isFile() && is_our_template(mapped)) return mapped;
    const QString wanted = base_name_of(report_file_name) + QStringLiteral(".rpt");
    const QDir dir(paths::map(kReportFolder));
    const auto entries = dir.entryList(QDir::Files);
    for (const auto& e : entries)
        if (e.compare(wanted, Qt::CaseInsensitive) == 0 && is_our_template(dir.filePath(e))) return dir.filePath(e);
    return {};
}

CapturedReports::CapturedReports(const QString& folder) : pdf_folder(folder) { capture = this; }
CapturedReports::~CapturedReports() {
    if (capture == this) capture = nullptr;
}

} // namespace reports

ReportControl::ReportControl(QObject* parent) : QObject(parent) {}

void ReportControl::set_data_files(int index, const QString& path) {
    if (path.isEmpty()) data_files_.remove(index);
    else data_files_.insert(index, path);
}

void ReportControl::set_formulas(int index, const QString& text) {
    if (text.trimmed().isEmpty()) formulas_.remove(index);
    else formulas_.insert(index, text);
}

bool ReportControl::set_action(int action) { return action == 1 ? print_report() : false; }

// Finds the template, reads the data and lays the report out. On failure run.error holds the
// message (not yet shown) and run.document is empty.
ReportRun ReportControl::prepare() {
    ReportRun run;
    run.report_file_name = report_file_name_;
    run.data_file = data_files_.value(0);
    run.formulas = formulas_;
    run.destination = destination_;
    run.copies = copies_ > 0 ? copies_ : 1;

    const QString asked = file_name_of(report_file_name_);
    if (asked.isEmpty()) {
        run.error = QStringLiteral("No report template was chosen.");
        return run;
    }
    QVariantMap values;
    for (const auto& f : formulas_) {
        QString name, value;
        if (reports::parse_formula(f, &name, &value)) values.insert(name, value);
    }
    values.insert(QStringLiteral("report"), base_name_of(report_file_name_));
    values.insert(QStringLiteral("today"), clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (!run.data_file.isEmpty()) values.insert(QStringLiteral("data"), base_name_of(run.data_file));

    try {
        run.template_file = reports::find_template(report_file_name_);
        QString missing;
        if (run.template_file.isEmpty()) {
            // A template we do not have yet: the message says so; on the screen the data is still
            // shown in the plain listing, but nothing is sent to the printer.
            missing = QStringLiteral("Report template \"%1\" was not found in %2.")
                          .arg(asked, QDir::toNativeSeparators(paths::map(kReportFolder)));
            const QString generic = reports::find_template(QStringLiteral("generic.rpt"));
            if (generic.isEmpty() || destination_ == 1) {
                run.error = missing + QStringLiteral("\nNothing was printed.");
                return run;
            }
            run.template_file = generic;
        }
        ReportTemplate tpl = ReportTemplate::read(run.template_file);
        if (!missing.isEmpty()) tpl.title = base_name_of(report_file_name_) + QStringLiteral(" (plain listing)");
        if (tpl.title.isEmpty()) tpl.title = base_name_of(report_file_name_);

        dbf::TableData data;
        if (!run.data_file.isEmpty()) {
            const QString path = paths::map(run.data_file);
            if (!QFileInfo(path).isFile()) {
                run.error = QStringLiteral("Report data file \"%1\" was not found.").arg(QDir::toNativeSeparators(run.data_file));
                return run;
            }
            data = dbf::read_file(path);
        } else if (!tpl.feed.isEmpty()) {
            if (!dbf_db.exists(tpl.feed)) {
                run.error = QStringLiteral("Report data \"%1.dbf\" was not found in %2.")
                                .arg(tpl.feed, QDir::toNativeSeparators(dbf_db.folder()));
                return run;
            }
            data = dbf::read_file(dbf_db.file_path(tpl.feed));
        } else if (!tpl.table.isEmpty()) {
            data = table_rows(tpl.table);
        }
        run.document = reports::lay_out(tpl, data, values);
        run.ok = true;
        run.error = missing.isEmpty() ? QString() : missing + QStringLiteral("\nThe data is shown in a plain listing.");
    } catch (const ReportError& e) {
        run.error = e.text();
    } catch (const DbfError& e) {
        run.error = QStringLiteral("The report data could not be read: %1").arg(e.text());
    } catch (const DbError& e) {
        run.error = QStringLiteral("The report data could not be read: %1").arg(e.text());
    } catch (const std::exception& e) {
        run.error = QStringLiteral("The report could not be made: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    if (!run.ok) run.document = {};
    return run;
}

bool ReportControl::print_report() { return finish(prepare()); }

bool ReportControl::finish(ReportRun run) {
    if (!run.error.isEmpty()) msg_box(run.error, vbOKOnly, run.ok ? vbInformation : vbExclamation, kTitle);
    if (!run.ok) {
        last_ = run;
        if (capture) capture->runs_.push_back(run);
        return false;
    }
    try {
        // A copy of every run as PDF, when asked for.
        QString folder = capture ? capture->pdf_folder : QString();
        if (!capture && !qEnvironmentVariableIsEmpty("TAVRO_REPORT_PDF_DIR"))
            folder = qEnvironmentVariable("TAVRO_REPORT_PDF_DIR");
        if (!folder.isEmpty()) {
            run.pdf_file = QDir(folder).filePath(QStringLiteral("%1-%2.pdf")
                                                     .arg(QFileInfo(run.template_file).completeBaseName())
                                                     .arg(++pdf_counter, 3, 10, QLatin1Char('0')));
            reports::write_pdf(run.document, run.pdf_file);
        }
    } catch (const ReportError& e) {
        msg_box(e.text(), vbOKOnly, vbExclamation, kTitle);
    }
    last_ = run;
    if (capture) {
        capture->runs_.push_back(run);
        return true;
    }

    auto doc = std::make_shared<ReportDocument>(run.document);
    if (run.destination == 1) {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            last_.ok = false;
            last_.error = QStringLiteral("No printer is installed. The report was not printed.");
            msg_box(last_.error, vbOKOnly, vbExclamation, kTitle);
            return false;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(doc->title);
        printer.setCopyCount(run.copies);
        reports::set_up_page(*doc, &printer);
        try {
            reports::paint(*doc, &printer);
        } catch (const ReportError& e) {
            last_.ok = false;
            last_.error = e.text();
            msg_box(e.text(), vbOKOnly, vbExclamation, kTitle);
            return false;
        }
        return true;
    }

    // The preview: a window of its own, left open while the user works on.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(doc->title);
    printer->setCopyCount(run.copies);
    reports::set_up_page(*doc, printer);
    auto* dialog = new QPrintPreviewDialog(printer, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(doc->title);
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [doc](QPrinter* p) {
        try {
            reports::paint(*doc, p);
        } catch (const ReportError& e) {
            msg_box(e.text(), vbOKOnly, vbExclamation, kTitle);
        }
    });
    dialog->setWindowModality(Qt::NonModal);
    if (window_state_ == 2) dialog->showMaximized();
    else dialog->show();
    return true;
}

bool ReportControl::export_pdf(const QString& path) {
    ReportRun run = prepare();
    if (run.ok) {
        try {
            reports::write_pdf(run.document, path);
            run.pdf_file = path;
        } catch (const ReportError& e) {
            run.ok = false;
            run.error = e.text();
        }
    }
    if (!run.error.isEmpty()) msg_box(run.error, vbOKOnly, run.ok ? vbInformation : vbExclamation, kTitle);
    last_ = run;
    return run.ok;
}

} // namespace tavro
