#pragma once

#include "platform/rtl/Events.h"
#include "platform/rtl/Variant.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qdb {

class TDataSet;

enum class TSQLDialect { Other, SQLite, PostgreSQL };

// A connection to a database through Qt's SQL drivers: SQLite (the embedded default) or
// PostgreSQL. It can be described field by field or by one connection string:
// "sqlite:path/to/file.db" (or just a path) and "postgresql://user:password@host:port/db".
// Every failure raises an EDatabaseError with a message for the user.
class TSQLConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DriverName READ DriverName WRITE SetDriverName)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString HostName READ HostName WRITE SetHostName)
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword STORED false)
    Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE SetConnectionString STORED false)
    Q_PROPERTY(bool CreateDatabase READ CreateDatabase WRITE SetCreateDatabase)
    Q_PROPERTY(int StatementTimeout READ StatementTimeout WRITE SetStatementTimeout)
    Q_PROPERTY(int BusyTimeout READ BusyTimeout WRITE SetBusyTimeout)
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected STORED false)

public:
    explicit TSQLConnection(QObject *parent = nullptr);
    ~TSQLConnection() override;

    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString &name);
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);
    QString HostName() const { return hostName_; }
    void SetHostName(const QString &name);
    int Port() const { return port_; }
    void SetPort(int port);
    QString UserName() const { return userName_; }
    void SetUserName(const QString &name);
    QString Password() const { return password_; }
    void SetPassword(const QString &password);
    // Sets the driver and the connection details at once; raises on a string it cannot read.
    QString ConnectionString() const;
    void SetConnectionString(const QString &text);
    // SQLite only: make the file when it does not exist (otherwise a missing file is an error).
    bool CreateDatabase() const { return createDatabase_; }
    void SetCreateDatabase(bool on) { createDatabase_ = on; }
    // The longest a statement may run on the server, in milliseconds; 0: no bound. Applied
    // to the sessions opened after it is set (PostgreSQL's statement_timeout).
    int StatementTimeout() const { return statementTimeout_; }
    void SetStatementTimeout(int ms) { statementTimeout_ = qMax(0, ms); }
    // SQLite: how long a statement waits for another program's write to end, in milliseconds.
    int BusyTimeout() const { return busyTimeout_; }
    void SetBusyTimeout(int ms);

    bool Connected() const;
    void SetConnected(bool on);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }
    TSQLDialect Dialect() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // Runs a statement with bound values; answers the rows it changed.
    int ExecSQL(const QString &sql, const QList<Variant> &params = {});
    // Runs a query and answers the first column of its first row (Null when none).
    Variant ExecScalar(const QString &sql, const QList<Variant> &params = {});

    // The connection statements run on (opened on demand).
    QSqlDatabase Database();
    // Runs a read of the data sets. On a server they read through one session of their own,
    // shared by every data set of this connection (passed as `reader`), so that reading
    // never waits for the application's transaction; it holds no transaction between reads.
    // SQLite's data sets read through the connection's own handle (`reader` is null). The
    // read runs on a thread of the connection while this one waits (see OnWait).
    void Read(const std::function<void(QSqlDatabase *reader)> &job);
    // A read that takes longer than WaitDelay milliseconds calls OnWait about every 50 ms
    // until it ends, and AfterWait once it has ended: the application may show that it
    // waits, process events and call Cancel, which ends the read with an EDatabaseError.
    // A data set asked to read from OnWait waits for the read in progress to end.
    int WaitDelay() const { return waitDelay_; }
    void SetWaitDelay(int ms) { waitDelay_ = qMax(0, ms); }
    std::function<void(TSQLConnection *sender, int elapsedMs)> OnWait;
    TNotifyEvent AfterWait;
    void Cancel();
    // Whether the read in progress, or the last one, was cancelled.
    bool Cancelled() const { return cancelled_; }
    bool Reading() const { return readDepth_ > 0; }
    // After a statement failed: when the server ended the session (a restart, an idle
    // timeout, a killed backend), opens it again and answers true; false when the session is
    // alive, so the failure was the statement's. Raises when the server cannot be reached,
    // and when the session held the application's transaction, which is gone.
    bool RestoreDatabase();
    bool RestoreReader();
    // Counts the reading sessions opened again: what lived in the old one is gone.
    int ReaderSessions() const { return readerSessions_; }
    // A name quoted for this database ("Unit Price" -> "\"Unit Price\"").
    QString QuoteName(const QString &name);

    TNotifyEvent AfterConnect;
    TNotifyEvent AfterDisconnect;

    // The data sets reading through this connection; they are closed before it closes.
    void AttachDataSet(TDataSet *dataSet);
    void DetachDataSet(TDataSet *dataSet);

private:
    void closeDataSets();
    QList<QPointer<TDataSet>> dataSets_;
    void checkDisconnected() const;
    void closeReader();
    void prepareSession(QSqlDatabase db);
    void prepareWrite(QSqlDatabase db);
    void restoreJournal(QSqlDatabase db);
    bool restore(QSqlDatabase db);
    void keepCancel(QSqlDatabase reader);
    std::unique_ptr<class SQLWorker> worker_;
    std::atomic<bool> cancelled_{false};
    int readDepth_ = 0;
    bool waited_ = false;
    int waitDelay_ = 300;
    std::mutex cancelMutex_;
    void *serverCancel_ = nullptr; // the reading session's cancel request (PGcancel)
    QString connectionName_;
    QString readerName_;
    QString driverName_ = QStringLiteral("QSQLITE");
    QString databaseName_;
    QString hostName_;
    int port_ = -1;
    QString userName_;
    QString password_;
    bool createDatabase_ = false;
    bool inTransaction_ = false;
    int statementTimeout_ = 0;
    int busyTimeout_ = 5000;
    int readerSessions_ = 0;
    bool journalChecked_ = false;
    QString journalBefore_; // SQLite's journal mode before this connection's first write
};

// Raises the EDatabaseError for a failed statement: the server's text, then the statement.
[[noreturn]] void SQLError(const QString &what, const class QSqlError &error);

} // namespace qdb
