#pragma once
// Backup and restore `backres`: "Take Backup" hands the PDF statements of c:\dataex to the
// installation's archiving batch file; "Restore Data" puts the statements of a chosen backup
// archive under c:\backup back into c:\dataex. The database is not part of these backups.
#include <QDateTime>

#include "platform/forms/kit.h"

namespace tavro {

// "dd-mm" of the day, the first digit of the hour, "-", the first digit of the minutes
// (15 April 2020 14:35:07 gives "15-041-3").
QString backup_stamp(const QDateTime& at);
// "c:\backup\" + the weekday's first three letters + "\" + backup_stamp (as the batch file
// receives it, before the installation's path mapping).
QString backup_target(const QDateTime& at);

class backres : public Form {
    Q_OBJECT
public:
    backres();

    Frame Frame1{this, "Frame1"};
    Label lbl{this, "lbl", "Backup Procees"};
    Frame Shape1{this, "Shape1"};
    Image img_back{this, "img_back"};
    CommandButton back{this, "back", "Take Backup"};
    Image img_REst{this, "img_REst"};
    CommandButton rest{this, "rest", "Restore Data"};
    Image img_Exit{this, "img_Exit"};
    CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The program that extracts a .zip archive (found on the PATH when the form is made).
    QString unzip_program;

    void back_Click();
    void rest_Click();

protected:
    void Form_Load() override;

private:
    // Extracts the PDF files of the archive into c:\dataex; the clerk is told what happened.
    void restore_archive(const QString& archive, const QString& name);
};

} // namespace tavro
