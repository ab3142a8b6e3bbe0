#pragma once
// Start-up: reads the installation's configuration files, opens the shared connection on the
// start-up database and the report-feed database, loads the parameters and the hidden settings,
// and shows the main window. A first run on a fresh installation also writes the configuration
// files and makes the start-up (demo) year database.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/db.h"

namespace tavro {

// The program's entry: start-up, then the event loop until the last window goes. Returns the
// program's exit code.
int Main();

// The start-up steps, without the event loop. On a failure shows one message with the failure's
// number and text, ends the program through end_program and returns false.
bool run_startup();

// server_address := the last value of "c:\tavrox\IP.DAT" (values separated by commas or line
// ends, optionally in double quotes). Throws VbError for a missing file or folder.
void read_server_address();
// The values of such a file, in order.
QStringList delimited_values(const QByteArray& content);

// True when a file (not a folder) of that path exists and can be opened for reading.
bool file_exists(const QString& path);

// The GSM modem's port from the first line of port.txt: trimmed, its leading number, rounded to
// a 16-bit integer (halves to even). Throws VbError(6) outside -32768..32767.
int port_from_text(const QString& first_line);

// The start-up database: prefix & "20202021" when MYDATA.TXT gave a prefix; otherwise
// "tavro_mis_20202021", or "tavro_mis_20172018" in January to March of 2015 and earlier.
QString startup_database_for(const QDate& today, bool prefix_file_present, const QString& prefix);

// Connection text of the old connection string, e.g.
// "DRIVER={MySQL ODBC 3.51 Driver};SERVER=10.0.0.9 ;DATABASE= tavro_mis_20202021;UID=root;PWD=..;OPTION=3;PORT=3306;".
// Start-up writes a blank after "DATABASE="; the login and the firm loader do not.
enum class DatabaseKeySpacing { BlankAfterEquals, NoBlank };
QString build_conn_string(const QString& server, const QString& database, const QString& user,
                          const QString& password, DatabaseKeySpacing spacing);
// The same with the installation's database user and password.
QString conn_string_for(const QString& server, const QString& database, DatabaseKeySpacing spacing);

// How to reach a database of the configured server: server_address, the installation's port,
// user and password.
DbParams server_params(const QString& database);

// The program's title: the head of the main window's caption and the title of every message box
// that has none of its own.
inline const QString kProgramTitle = QStringLiteral("Tavro Commission Agent");

// The installation folder's configuration files, as the old program named them.
inline const QString kIpFile = QStringLiteral("c:\\tavrox\\IP.DAT");
inline const QString kSmsMessageFile = QStringLiteral("C:\\tavrox\\sms\\message.txt");
inline const QString kSmsPortFile = QStringLiteral("C:\\tavrox\\sms\\port.txt");
inline const QString kInstallFolder = QStringLiteral("c:\\tavrox");
inline const QString kPrefixFileName = QStringLiteral("MYDATA.TXT");

// True when the installation holds none of its configuration files (a fresh installation).
bool is_first_run();
// Makes the installation folders and writes the configuration files of a fresh installation:
// the server on this machine, an empty SMS text, modem port 1.
void create_installation_files();

} // namespace tavro
