// korvale-startup-time: how long the client takes from process start to its
// login dialog on the screen, beside the yardstick started the same way in
// the same run: a dialog with one label and one line edit, which loads the
// fonts and the text input a dialog with text needs (a bare Qt dialog is
// timed as well, for comparison). Each is started as a process (median of
// --runs, default 5, after one warm-up run each; the three in an order that
// turns every round) against the stand-in server with the sample scenarios
// over plain TCP; the time is taken when the X server maps the dialog's
// window. Runs on $DISPLAY, or on its own Xvfb when there is none. A
// benchmark, not a test:
//
//   build/bench/korvale-startup-time [--runs N]
#include "bench/sourcedir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

const char* const LoginTitle = "Aðgangur";
const char* const BareTitle = "Bare Qt dialog";
const char* const LabelledTitle = "Labelled Qt dialog";
constexpr int TimeoutMs = 20000;

// A bare QDialog, the yardstick: this program run with --bare-dialog.
int bareDialog(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(BareTitle));
    dialog.resize(388, 172);
    dialog.show();
    return app.exec();
}

// The yardstick: a dialog with a label and a line edit, this program run
// with --labelled-dialog.
int labelledDialog(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(LabelledTitle));
    auto* row = new QHBoxLayout(&dialog);
    row->addWidget(new QLabel(QStringLiteral("Notandi"), &dialog));
    row->addWidget(new QLineEdit(&dialog));
    dialog.resize(388, 172);
    dialog.show();
    return app.exec();
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Watches the X server for top-level windows being mapped.
class MapWatcher {
public:
    bool connect()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        xcb_flush(m_c);
        return true;
    }
    ~MapWatcher()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // Waits until a window with this title is mapped; false on timeout.
    bool waitForMapped(const QByteArray& title, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                free(e);
                if (mapped && name(w) == title)
                    return true;
            }
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&p, 1, 50);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char* n)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(n)), n), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    QByteArray name(xcb_window_t w)
    {
        for (xcb_atom_t property : {m_netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
            QByteArray value;
            if (r)
                value = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                                   xcb_get_property_value_length(r));
            free(r);
            if (!value.isEmpty())
                return value;
        }
        return QByteArray();
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
};

struct Run {
    double ms = -1;
    qint64 rssKiB = -1;
    bool webEngine = false;
};

// Memory and libraries of the process at the moment its dialog is up.
void inspect(qint64 pid, Run& run)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (maps.open(QIODevice::ReadOnly))
        run.webEngine = maps.readAll().contains("WebEngine");
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                run.rssKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
}

Run timeOne(MapWatcher& watcher, const QString& program, const QStringList& args,
            const QProcessEnvironment& env, const QByteArray& title)
{
    Run run;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (watcher.waitForMapped(title, TimeoutMs)) {
        run.ms = double(t.nsecsElapsed()) / 1e6;
        inspect(p.processId(), run);
    }
    p.kill();
    p.waitForFinished(5000);
    return run;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--bare-dialog") == 0)
            return bareDialog(argc, argv);
        else if (qstrcmp(argv[i], "--labelled-dialog") == 0)
            return labelledDialog(argc, argv);

    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < args.size())
        runs = std::max(1, args.at(at + 1).toInt());

    const QString self = QCoreApplication::applicationFilePath();
    const QString buildDir = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    const QString client = buildDir + QStringLiteral("/app/korvale");
    const QString standinExe = buildDir + QStringLiteral("/standin/korvale-standin");
    const QString source = bench::sourceDir();
    if (source.isEmpty()) {
        std::fprintf(stderr, "korvale-startup-time: %s/source-dir.txt names no source tree\n",
                     qPrintable(QCoreApplication::applicationDirPath()));
        return 1;
    }
    const QString sample = source + QStringLiteral("/standin/sample");
    QTemporaryDir work;

    // An X server of our own when there is none.
    std::unique_ptr<QProcess> xvfb;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        display = QStringLiteral(":%1").arg(300 + QCoreApplication::applicationPid() % 500);
        xvfb = std::make_unique<QProcess>();
        xvfb->start(QStringLiteral("Xvfb"),
                    {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        qputenv("DISPLAY", display.toLocal8Bit());
    }
    MapWatcher watcher;
    bool connected = false;
    for (int i = 0; i < 100 && !(connected = watcher.connect()); ++i)
        QThread::msleep(50);
    if (!connected) {
        std::fprintf(stderr, "korvale-startup-time: no X server on %s\n", qPrintable(display));
        return 2;
    }

    // The stand-in with the sample data, on two free ports.
    const quint16 portService = freePort();
    quint16 service = freePort();
    while (service == portService)
        service = freePort();
    QFile ports(work.filePath(QStringLiteral("ports.txt")));
    ports.open(QIODevice::WriteOnly);
    ports.write(QStringLiteral("request 777 \"RBkorvale\"\n  row %1\n").arg(service).toUtf8());
    ports.close();
    QStringList standinArgs;
    for (const QString& f : QDir(sample).entryList({QStringLiteral("*.txt")}, QDir::Files))
        standinArgs << QStringLiteral("--scenario") << sample + '/' + f;
    standinArgs << QStringLiteral("--scenario") << ports.fileName() << QStringLiteral("--listen")
                << QString::number(portService) << QStringLiteral("--listen") << QString::number(service);
    QProcess standin;
    standin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    standin.start(standinExe, standinArgs);
    if (!standin.waitForReadyRead(10000)) {
        std::fprintf(stderr, "korvale-startup-time: the stand-in did not start (%s)\n", qPrintable(standinExe));
        return 2;
    }

    const QString config = work.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    QFile ini(config + QStringLiteral("/drangur.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[Socket Drangur]\nServer=127.0.0.1\nPortServer=%1\nEncryption=None\nTimeout=10\n")
                  .arg(portService)
                  .toUtf8());
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("is_IS.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("is_IS.UTF-8"));
    env.insert(QStringLiteral("KORVALE_CONFIG_DIR"), config);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("xdg")));

    QList<double> clientMs, labelledMs, bareMs;
    Run last;
    // One warm-up run of each, then the three in turn, the order turning
    // every round: none always starts on what the one before it left warm
    // (or cold) in the system's caches.
    enum Kind { Client, Labelled, Bare };
    for (int i = 0; i <= runs; ++i) {
        Run r[3];
        for (int k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
            case Client:
                r[Client] = timeOne(watcher, client, {}, env, LoginTitle);
                break;
            case Labelled:
                r[Labelled] = timeOne(watcher, self, {QStringLiteral("--labelled-dialog")}, env, LabelledTitle);
                break;
            default:
                r[Bare] = timeOne(watcher, self, {QStringLiteral("--bare-dialog")}, env, BareTitle);
                break;
            }
        }
        if (r[Client].ms < 0 || r[Labelled].ms < 0 || r[Bare].ms < 0) {
            std::fprintf(stderr, "korvale-startup-time: no %s within %d ms\n",
                         r[Client].ms < 0     ? "login dialog"
                         : r[Labelled].ms < 0 ? "labelled dialog"
                                              : "bare dialog",
                         TimeoutMs);
            return 1;
        }
        if (i == 0)
            continue;
        clientMs << r[Client].ms;
        labelledMs << r[Labelled].ms;
        bareMs << r[Bare].ms;
        last = r[Client];
    }
    standin.kill();
    standin.waitForFinished();
    if (xvfb) {
        xvfb->kill();
        xvfb->waitForFinished();
    }

    const double c = median(clientMs), l = median(labelledMs), b = median(bareMs);
    std::printf("process start to the login dialog (median of %d): %.1f ms\n", runs, c);
    std::printf("process start to a dialog with a label and a line edit (median of %d): %.1f ms\n", runs, l);
    std::printf("process start to a bare Qt dialog (median of %d): %.1f ms\n", runs, b);
    std::printf("ratio: %.2f (goal: at most 1.4)\n", c / l);
    std::printf("ratio to the bare dialog: %.2f\n", c / b);
    std::printf("client at the login dialog: %.0f MiB resident, web engine %s\n", double(last.rssKiB) / 1024.0,
                last.webEngine ? "loaded" : "not loaded");
    return 0;
}
