#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class QProcess;

namespace shell {

// The map program (korvale-map), which holds the web view of the map window
// so that the client itself never loads the web engine. Started on first
// use and kept while the client runs; it ends with the client.
class MapProgram : public QObject {
    Q_OBJECT
public:
    // Why the last page did not load, as the map program tells it.
    struct LoadFailure {
        // "dns", "connection", "certificate", "http", "status" (an HTTP
        // error status) or "other"
        QString domain;
        int code = 0; // the web engine's error number, or the HTTP status
        QUrl url;
    };

    static MapProgram& instance();
    ~MapProgram() override;

    // The program: KORVALE_MAP_PROGRAM when set, else korvale-map beside
    // the client's executable.
    static QString programPath();

    // Starts the program unless it runs; false when it cannot be started.
    bool start();
    bool isRunning() const;
    qint64 processId() const;
    // Not 0 once the program has said it is ready.
    quint64 window() const { return m_window; }
    // Why the program ended last, when it said so or its end tells;
    // empty when it was ended from outside.
    QString why() const { return m_why; }
    // Why the page last reported by loadFinished(false) failed.
    LoadFailure lastFailure() const { return m_failure; }

    void navigate(const QString& address);
    void stop();
    // Shows the view at this size: inside the client's native window
    // `parent` when not 0, else as a window of its own.
    void show(const QSize& size, const QString& title, quint64 parent);
    void hide();
    // Waits (a few seconds at most) until the map program has taken its view
    // out of the client's window, which may then be destroyed without
    // destroying the view with it.
    void waitUntilOut();

signals:
    void ready();
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString& title);
    // A key pressed in the view that the client's window handles: "Escape",
    // or a letter or digit pressed with Alt (an access key of its buttons).
    void keyPressed(const QString& key);
    // The program ended or failed without being asked to.
    void ended();

private:
    explicit MapProgram(QObject* parent);
    void send(const char* verb, const QVariantMap& values = {});
    void readOutput();
    // The web engine's lines while the client traces: into the trace file.
    void readErrors();
    void onEnded();

    QProcess* m_process = nullptr;
    QByteArray m_buffer;
    QByteArray m_errors;
    quint64 m_window = 0;
    QString m_why;
    LoadFailure m_failure;
    bool m_inside = false; // the view is inside a window of the client
};

} // namespace shell
