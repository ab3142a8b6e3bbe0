#pragma once
// The report control of a printing form (`crep`): the form sets the template path, data file 0,
// formulas, destination and copies, then runs. Properties keep their values between runs, so a
// form may change the path and run again.
//
// A run: finds the template (the path as given, else a template of the same base name in the
// installation's report folder "c:\tavrox\report"), reads the data (data file 0; else the
// template's own feed or year-database table), lays the report out and shows it in a preview
// window (destination 0) or prints it on the system printer (destination 1). Every failure is
// one clear message box; nothing is thrown to the form.
//
// Each run is also written to PDF when the environment names a folder (TAVRO_REPORT_PDF_DIR);
// tests install a CapturedReports, which records every run and shows or prints nothing.
#include "platform/reports/report_template.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <vector>

namespace tavro {

// What one run was given and what came of it.
struct ReportRun {
    QString report_file_name;      // the path as the form set it
    QString template_file;         // the template used (empty when none was found)
    QString data_file;             // data file 0 as set
    QMap<int, QString> formulas;   // as set, by index
    int destination = 0;
    int copies = 1;
    bool ok = false;               // the report was produced
    QString error;                 // the message shown when not
    ReportDocument document;       // as laid out (when ok)
    QString pdf_file;              // where it was written as PDF, if it was
};

class ReportControl : public QObject {
    Q_OBJECT
public:
    explicit ReportControl(QObject* parent = nullptr);

    // The template path, e.g. "c:\tavrox\report\sale_new.rpt"; read back as set.
    void set_report_file_name(const QString& path) { report_file_name_ = path; }
    QString report_file_name() const { return report_file_name_; }
    // Data files: only index 0 is used ("c:\tavrox\dbill.dbf"); empty: the template's own data.
    void set_data_files(int index, const QString& path);
    QString data_files(int index) const { return data_files_.value(index); }
    // Formula i: "name = 'value'"; an empty text clears it.
    void set_formulas(int index, const QString& text);
    QString formulas(int index) const { return formulas_.value(index); }
    // 0 preview window, 1 printer. Until set: preview.
    void set_destination(int destination) { destination_ = destination; }
    int destination() const { return destination_; }
    void set_copies_to_printer(int copies) { copies_ = copies; }
    int copies_to_printer() const { return copies_; }
    // The preview window's state: 2 shows it maximised.
    void set_window_state(int state) { window_state_ = state; }
    int window_state() const { return window_state_; }

    // Run request: action 1 runs; print_report() runs too. Both return whether the report was
    // produced (a failure has been shown to the user).
    bool set_action(int action);
    bool print_report();
    // The argument-less call some forms make before setting the formulas: our runs always read
    // the data afresh, so there is nothing to discard.
    void discard_saved_data() {}

    // Lays the report out with the current settings and writes it to a PDF file, showing and
    // printing nothing. Returns false (after one message) when it could not.
    bool export_pdf(const QString& path);

    const ReportRun& last_run() const { return last_; }

private:
    ReportRun prepare();
    bool finish(ReportRun run);

    QString report_file_name_;
    QMap<int, QString> data_files_;
    QMap<int, QString> formulas_;
    int destination_ = 0;
    int copies_ = 1;
    int window_state_ = 0;
    ReportRun last_;
};

namespace reports {

// The template file a path names: the file itself when it is one of ours, else a template of
// the same base name in the installation's report folder; empty when there is none.
QString find_template(const QString& report_file_name);

// While one is alive, report runs show no window and print nothing; each is recorded, and also
// written to PDF in pdf_folder when one is given.
class CapturedReports {
public:
    explicit CapturedReports(const QString& pdf_folder = {});
    ~CapturedReports();
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;
    const std::vector<ReportRun>& runs() const { return runs_; }
    void clear() { runs_.clear(); }

    std::vector<ReportRun> runs_;
    QString pdf_folder;
};

} // namespace reports
} // namespace tavro
