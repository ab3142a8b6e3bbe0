#pragma once
// The self-managed database server: when the configured address is this machine and no server
// answers there, the program runs a private MariaDB instance of its own (data folder under the
// installation root, loopback only, table names without regard to case).
#include <QString>
#include <QStringList>

namespace tavro {

// Empty, "localhost" or 127.x.x.x (the private server listens on 127.0.0.1 only).
bool is_local_address(const QString& host);

// True when something accepts a connection on host:port within timeout_ms. An empty host or
// "localhost" means 127.0.0.1.
bool server_answers(const QString& host, int port, int timeout_ms = 1000);

// The private server's folder: <home>/mysql, holding data/ and, beside it, mariadbd.pid,
// mariadbd.sock and mariadbd.err (the same layout as tools/dbserver.sh, which can stop it).
QString local_server_dir();

// The private server's sizes for a machine of machine_bytes memory of which it may use percent
// (tavro.ini [database] server_memory_percent): InnoDB buffer pool, redo log and in-memory
// temporary tables; writes stay durable (flushed at every commit, doublewrite on).
QStringList server_sizing_args(qint64 machine_bytes, int percent);
qint64 machine_memory_bytes();   // 0 when unknown

// For a local address on which nothing answers: initialises the private data folder the first
// time, starts the server detached (it outlives the program and is found again next start),
// waits until it answers, and on first use gives `user` the password for localhost and
// 127.0.0.1 (root's accounts get it too, so none is left without one). Does nothing for other
// addresses or when a server already answers.
// Throws std::runtime_error with a clear text on failure.
void ensure_local_server(const QString& host, int port, const QString& user, const QString& password);

} // namespace tavro
