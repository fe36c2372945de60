// korvale-map: the client's map view in a program of its own, so that the
// client itself never loads the web engine. The client starts it on first
// use and drives it over its standard streams (see mapprotocol.h); it ends
// when the client closes its input.
#include "map/mapprotocol.h"

#include <QApplication>
#include <QJsonObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// The view of one map window: made when the client opens a map and dropped
// when it hides it, so each lives in one window of the client. Each
// navigation gets a fresh page, so that nothing the previous page still
// reports (an aborted load, a late title) reaches the client.
class MapView : public QObject {
public:
    MapView()
    {
        connect(&m_input, &QSocketNotifier::activated, this, &MapView::readInput);
        tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("ready")},
                         {QStringLiteral("window"), QString::number(QCoreApplication::applicationPid())}});
    }

private:
    void readInput()
    {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            // The client has gone.
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_buffer.append(chunk, n);
        qsizetype end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QJsonObject message = mapprotocol::parse(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
            handle(message);
        }
    }

    void handle(const QJsonObject& m)
    {
        const QString verb = m.value(QStringLiteral("do")).toString();
        if (verb == QLatin1String("navigate")) {
            navigate(QUrl(m.value(QStringLiteral("url")).toString()));
        } else if (verb == QLatin1String("stop")) {
            if (m_view)
                m_view->stop();
        } else if (verb == QLatin1String("show")) {
            const int w = m.value(QStringLiteral("width")).toInt(800);
            const int h = m.value(QStringLiteral("height")).toInt(600);
            const quint64 parent = m.value(QStringLiteral("parent")).toString().toULongLong();
            QWebEngineView& v = view();
            // On its own the view is an ordinary window; inside the client's
            // window it has no frame.
            v.setWindowFlag(Qt::FramelessWindowHint, parent != 0);
            v.setWindowTitle(m.value(QStringLiteral("title")).toString());
            if (parent) {
                v.setAttribute(Qt::WA_NativeWindow);
                v.winId();
                m_parent.reset(QWindow::fromWinId(WId(parent)));
                v.windowHandle()->setParent(m_parent.get());
            }
            v.setGeometry(0, 0, qMax(1, w), qMax(1, h));
            v.show();
        } else if (verb == QLatin1String("hide")) {
            m_view.reset();
            m_parent.reset();
            // The client may now let its window go.
            tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("hidden")}});
        } else if (verb == QLatin1String("quit")) {
            QCoreApplication::quit();
        }
    }

    QWebEngineView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<QWebEngineView>();
            m_view->resize(800, 600);
        }
        return *m_view;
    }

    void navigate(const QUrl& url)
    {
        QWebEngineView& v = view();
        auto* page = new QWebEnginePage(&v);
        connect(page, &QWebEnginePage::loadStarted, this,
                [] { tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("started")}}); });
        connect(page, &QWebEnginePage::loadFinished, this, [](bool ok) {
            tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("loaded")}, {QStringLiteral("ok"), ok}});
        });
        connect(page, &QWebEnginePage::titleChanged, this, [](const QString& title) {
            tell(QJsonObject{{QStringLiteral("ev"), QStringLiteral("title")}, {QStringLiteral("text"), title}});
        });
        // The view deletes a page of its own when another takes its place;
        // the guard tells whether it did.
        QPointer<QWebEnginePage> old = v.page();
        if (old)
            old->disconnect(this);
        v.setPage(page);
        if (old && old->parent() == &v)
            old->deleteLater();
        page->load(url);
    }

    static void tell(const QJsonObject& message)
    {
        const QByteArray out = mapprotocol::line(message);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
    }

    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<QWindow> m_parent; // the client's window holding the view
    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    QByteArray m_buffer;
};

// The web engine refuses to run as root with its sandbox on, and says so
// only on the terminal: the client is told why before the program ends.
bool sandboxRefusesRoot(int argc, char** argv)
{
    if (::geteuid() != 0)
        return false;
    const QByteArray off = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (!off.isEmpty() && off != "0")
        return false;
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-sandbox") == 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (sandboxRefusesRoot(argc, argv)) {
        const QByteArray out = mapprotocol::line(QJsonObject{
            {QStringLiteral("ev"), QStringLiteral("failed")},
            {QStringLiteral("why"),
             QStringLiteral(
                 "Vefvél kortasjár keyrir ekki sem kerfisstjóri (root) nema sandkassi hennar sé "
                 "tekinn af: ræsið forritið með QTWEBENGINE_DISABLE_SANDBOX=1 eða sem annar notandi.")}});
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
        return 1;
    }
    // The web engine shares its drawing contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvale-map"));
    QApplication::setQuitOnLastWindowClosed(false);
    auto view = std::make_unique<MapView>();
    const int code = app.exec();
    view.reset();
    return code;
}
