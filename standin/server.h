#pragma once

#include "standin/scenario.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace standin {

// A text for one field of a log line: backslashes, tabs and line breaks
// written as \\, \t and \n.
QString escapeForLog(QString s);

// The request log is its user's alone (0600): a request carries user names
// and the texts of the register. Makes a log file that is there already so;
// a file not there yet is made so by appendToLogFile.
void makeLogPrivate(const QString& path);
// Appends one line to the log file, made its user's alone when it is new.
void appendToLogFile(const QString& path, const QString& line);

// One request as the server received it.
struct ReceivedRequest {
    QString service;
    int number = 0;
    QString text;
    int batch = 0;
    bool answered = true;
};

// The stand-in application server: answers opens and requests on any number
// of loopback ports from a scenario, and logs every request it receives.
class Server : public QObject {
    Q_OBJECT
public:
    explicit Server(Scenario& scenario, QObject* parent = nullptr);
    ~Server() override;

    // Serves TLS (1.2 or newer) on every port listened on after this call,
    // with the certificate (PEM; a chain, the server's own first) and its
    // private key (PEM). False, with the reason in `error`, when they cannot
    // be read or do not belong together.
    bool useTls(const QString& certificateFile, const QString& keyFile, QString* error = nullptr);
    bool usesTls() const { return m_tls; }

    // Listens on 127.0.0.1:port (0 = any free port); returns the port, or 0.
    quint16 listen(quint16 port);
    // Appends one line per request, and one per open and close of a
    // connection, to this file as well.
    void setLogFile(const QString& path);

    QList<ReceivedRequest> received() const;
    void clearReceived();
    // How many open frames arrived, answered or not.
    int openCount() const;

private:
    struct Peer;
    void onConnection(QTcpServer* server);
    void onReadable(QTcpSocket* socket);
    void handleFrame(QTcpSocket* socket, const QByteArray& body);
    void send(QTcpSocket* socket, const QByteArray& body);
    void answerRequest(QTcpSocket* socket, quint32 seq, int number, int batch, const QString& text);
    void record(const ReceivedRequest& r);
    // "open", "close" or "dropped", the time, the service, the user and the
    // port the connection came in on.
    void logConnection(QTcpSocket* socket, const QString& what);
    void appendToLog(const QString& line);

    Scenario& m_scenario;
    QList<QTcpServer*> m_servers;
    QString m_logFile;
    bool m_tls = false;
    QSslConfiguration m_tlsConfiguration;
    mutable QMutex m_mutex;
    QList<ReceivedRequest> m_received;
    int m_opens = 0;
};

} // namespace standin
