#pragma once
// Installation settings kept in <home>/tavrox/tavro.ini: how the program reaches the database
// server. The first read writes the file with the defaults so that the user sees what can be
// changed.
#include "platform/db/db.h"

#include <QString>

namespace tavro {

struct InstallSettings {
    QString db_user;              // [database] user, default "root"
    QString db_password;          // [database] password
    int db_port = 3306;           // [database] port
    bool manage_local_server = true;  // [database] manage_local_server: start a private server
                                      // when the address is this machine and nothing answers
    int server_memory_percent = 25;   // [database] server_memory_percent: the share of the
                                      // machine's memory the private server may cache data in
};

// Reads the settings (defaults for what is missing), writing any missing key back to the file.
InstallSettings install_settings();
void save_install_settings(const InstallSettings& settings);

// How to reach the server at host (the address of IP.DAT) with the settings' user, password
// and port, on database (empty: the server only).
DbParams database_params(const InstallSettings& settings, const QString& host, const QString& database = {});

} // namespace tavro
