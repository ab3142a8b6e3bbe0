#pragma once
// The installation folder and the mapping of the old Windows paths.
// "c:\tavrox\IP.DAT" -> <home>/tavrox/IP.DAT, where <home> is TAVRO_HOME (default: the
// per-user data folder). Look-ups are case-insensitive, as on Windows.
#include <QString>

namespace tavro::paths {

// The installation root (<home>). Created on first use.
QString home();
// Tests and the installer may point the installation elsewhere.
void set_home(const QString& dir);
// "c:\tavrox\report\x.rpt" -> "<home>/tavrox/report/x.rpt"; each existing component is matched
// without regard to case; components that do not exist are kept as written. Relative paths and
// paths already under <home> are returned with their separators normalised.
QString map(const QString& windows_path);
// The folder of the program file (where MYDATA.TXT lives). Overridable for tests.
QString program_dir();
void set_program_dir(const QString& dir);
// The installation's settings file (database user, password, port, ...): <home>/tavrox/tavro.ini
QString settings_file();

} // namespace tavro::paths
