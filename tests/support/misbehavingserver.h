#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

class ScriptedServer;
class MisbehavingProxy;

// A server that speaks the wire format but misbehaves on the requests it is
// told to. It stands in front of a scripted server: opens and every other
// request pass through to that one, so a whole start-up can run against it
// with one request going wrong. Plain TCP only.
class MisbehavingServer {
public:
    enum class Fault {
        FloodRows,            // rows without end, batch after batch, as fast as the client takes them
        EmptyBatches,         // batches of no rows without end, none of them the last
        RowsThenEmptyBatches, // a batch of three flood rows, then batches of no rows without end
        SparseRows,           // batches without end, every thousandth holding one flood row, the rest none
        StopMidRow,           // a batch cut off in the middle of a row, then silence
        LengthPastData,       // a batch holding a row whose length runs past the batch's end
        DropAfterRows,        // the first batch of a longer reply (the rows of cutOffAfter), then the
                              // connection dropped
    };

    explicit MisbehavingServer(const ScriptedServer& behind);
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    quint16 port() const { return m_port; }

    // From now on, `request` gets this fault instead of its scripted answer.
    void misbehave(int request, Fault fault);
    // From now on, `request` is answered with these rows, as bytes on the
    // wire: rows the scenario format cannot write (line breaks, NULs).
    void answerWithRows(int request, const QList<QByteArray>& rows);
    // From now on, `request` is answered with these batches of rows, each as
    // it is given (an empty one too), the last one flagged as the last.
    void answerInBatches(int request, const QList<QList<QByteArray>>& batches);
    // From now on, `request` is answered with these rows as the first batch
    // of a reply that says more is coming; then the connection drops.
    void cutOffAfter(int request, const QList<QByteArray>& rows);

    // The scripted server's drangur.ini (see ScriptedServer), with the port
    // service and every given service on this server instead.
    void writeConnectorSettings(const QString& folder,
                                const QStringList& services = {QStringLiteral("RBkorvale")},
                                int timeoutSeconds = 5) const;

    // Rows of floods sent so far, on every connection.
    qint64 floodRowsSent() const;

    // The flood's row n: "n;00;Röð n" (a municipality row of number n00).
    static QString floodRow(qint64 n);

private:
    const ScriptedServer& m_behind;
    QThread m_thread;
    MisbehavingProxy* m_proxy = nullptr;
    quint16 m_port = 0;
};
