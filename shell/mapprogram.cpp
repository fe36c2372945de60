/*
 * Runs the map program as a child process and exchanges newline-ended messages with it: send
 * writes commands to its standard input, and readOutput turns the events from its standard output
 * into signals. start makes a new QProcess and clears what the last run left; onEnded lets go of
 * it, so m_process is null between runs. A failed launch and a later exit both arrive in onEnded,
 * which settles the reason in m_why before it emits ended.
 */
#include "shell/mapprogram.h"

#include "core/request.h"
#include "map/mapprotocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>

namespace shell {

namespace {
constexpr int QuitWaitMs = 2000;
}

MapProgram& MapProgram::instance()
{
    // A child of the application, so it ends before the application does.
    static QPointer<MapProgram> program;
    // The QPointer becomes null when the application deletes its child, so a deleted object is
    // never returned.
    if (!program)
        program = new MapProgram(QCoreApplication::instance());
    return *program;
}

MapProgram::MapProgram(QObject* parent) : QObject(parent) {}

MapProgram::~MapProgram()
{
    if (!m_process)
        return;
    // Without this, the finished signal sent during the waits below would run onEnded and report
    // the wanted end as an unexpected one.
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        // The end of its input ends the program.
        m_process->closeWriteChannel();
        // The program has two seconds to leave by itself before it is killed; the second wait then
        // collects the killed process.
        if (!m_process->waitForFinished(QuitWaitMs))
            m_process->kill();
        m_process->waitForFinished(QuitWaitMs);
    }
}

QString MapProgram::programPath()
{
    const QString set = qEnvironmentVariable("KORVALE_MAP_PROGRAM");
    if (!set.isEmpty())
        return set;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/korvale-map");
}

bool MapProgram::start()
{
    // A process that is still starting counts as running, so a quick second call does not launch
    // another.
    if (isRunning())
        return true;
    const QString program = programPath();
    // False is returned only here. True means the launch was asked for; if it then fails, the news
    // comes through the ended signal.
    if (!QFileInfo(program).isExecutable())
        return false;
    delete m_process;
    m_buffer.clear();
    m_errors.clear();
    m_window = 0;
    m_why.clear();
    m_process = new QProcess(this);
    // With the trace on, the web engine's own lines go into the trace file;
    // otherwise the program keeps it quiet, and what it still writes (its
    // end, if it breaks) reaches the user's terminal.
    if (core::gbRakning) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVALE_MAP_TRACE"), QStringLiteral("1"));
        m_process->setProcessEnvironment(env);
        connect(m_process, &QProcess::readyReadStandardError, this, &MapProgram::readErrors);
    } else {
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    connect(m_process, &QProcess::readyReadStandardOutput, this, &MapProgram::readOutput);
    connect(m_process, &QProcess::finished, this, &MapProgram::onEnded);
    // QProcess sends no finished signal when the launch itself fails, so onEnded is called by
    // hand. Other errors are left alone here; a crash, for one, is followed by finished.
    connect(m_process, &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        m_why = QStringLiteral("Ekki tókst að ræsa ") + program;
        onEnded();
    });
    m_process->start(program, {});
    core::SkrifaLogg(QStringLiteral("Kortasjá ræst: ") + program);
    return true;
}

bool MapProgram::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 MapProgram::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void MapProgram::send(const char* verb, const QVariantMap& values)
{
    if (!isRunning())
        return;
    QJsonObject m = QJsonObject::fromVariantMap(values);
    // Inserted after the values, so an entry of theirs named "do" cannot replace the verb.
    m.insert(QStringLiteral("do"), QLatin1String(verb));
    m_process->write(mapprotocol::line(m));
}

void MapProgram::navigate(const QString& address)
{
    send("navigate", {{QStringLiteral("url"), address}});
}

void MapProgram::stop()
{
    send("stop");
}

void MapProgram::show(const QSize& size, const QString& title, quint64 parent)
{
    // Stays set once the view has gone into a client window, even if a later call passes 0; only
    // the "hidden" event or the program's end clears it.
    m_inside = m_inside || parent != 0;
    // The window number travels as text because a JSON number is commonly held as a double, which
    // is exact only up to 2^53.
    send("show", {{QStringLiteral("width"), size.width()},
                  {QStringLiteral("height"), size.height()},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("parent"), QString::number(parent)}});
}

// Returns at once when the view is not inside a client window. Otherwise it blocks until "hidden"
// has been read or QuitWaitMs has passed; other events read meanwhile still emit their signals.
void MapProgram::waitUntilOut()
{
    QElapsedTimer waited;
    waited.start();
    // Only the map program's answers are read here, no other events.
    while (m_inside && isRunning() && waited.elapsed() < QuitWaitMs) {
        m_process->waitForReadyRead(50);
        readOutput();
    }
}

void MapProgram::hide()
{
    send("hide");
}

void MapProgram::readOutput()
{
    m_buffer += m_process->readAllStandardOutput();
    qsizetype end;
    // One read may bring several messages or part of one. Whole lines are handled in order, and an
    // unfinished tail stays in m_buffer until the rest arrives.
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QJsonObject m = mapprotocol::parse(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
        const QString event = m.value(QStringLiteral("ev")).toString();
        if (event == QLatin1String("ready")) {
            m_window = m.value(QStringLiteral("window")).toString().toULongLong();
            emit ready();
        } else if (event == QLatin1String("started")) {
            emit loadStarted();
        } else if (event == QLatin1String("loaded")) {
            const bool ok = m.value(QStringLiteral("ok")).toBool();
            // Stored before the signal, so that a slot of loadFinished(false) can already ask
            // lastFailure. A successful load leaves the older failure in place.
            if (!ok)
                m_failure = LoadFailure{m.value(QStringLiteral("domain")).toString(),
                                        m.value(QStringLiteral("code")).toInt(),
                                        QUrl(m.value(QStringLiteral("url")).toString())};
            emit loadFinished(ok);
        } else if (event == QLatin1String("key")) {
            emit keyPressed(m.value(QStringLiteral("key")).toString());
        } else if (event == QLatin1String("hidden")) {
            m_inside = false;
        } else if (event == QLatin1String("title")) {
            emit titleChanged(m.value(QStringLiteral("text")).toString());
        } else if (event == QLatin1String("failed")) {
            // Only kept, not signalled: onEnded uses this reason in preference to the exit code.
            m_why = m.value(QStringLiteral("why")).toString();
        }
    }
}

void MapProgram::readErrors()
{
    m_errors += m_process->readAllStandardError();
    qsizetype end;
    while ((end = m_errors.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_errors.left(end)).trimmed();
        m_errors.remove(0, end + 1);
        if (!line.isEmpty())
            core::SkrifaLogg(QStringLiteral("korvale-map: ") + line + u' ');
    }
}

void MapProgram::onEnded()
{
    if (!m_process)
        return;
    // Its last words come before its end.
    readOutput();
    if (m_process->processChannelMode() == QProcess::SeparateChannels) {
        // The added newline closes a last line that came without one, so readErrors logs it too
        // and does not leave it in the buffer.
        m_errors += m_process->readAllStandardError() + '\n';
        readErrors();
    }
    // An exit code of 3 without a reason of its own gives "Kortaforritið hætti með villukóða 3.";
    // a crash or an exit code of 0 leaves the reason empty.
    if (m_why.isEmpty() && m_process->state() == QProcess::NotRunning &&
        m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() != 0)
        m_why = QStringLiteral("Kortaforritið hætti með villukóða %1.").arg(m_process->exitCode());
    core::SkrifaLogg(QStringLiteral("Kortasjá lokaðist óvænt ") + m_why);
    m_window = 0;
    m_inside = false;
    // Reported once: finished and an error may both come.
    m_process->disconnect(this);
    // This runs inside a signal of the process itself, so the object may be deleted only later.
    m_process->deleteLater();
    m_process = nullptr;
    // Emitted last, when m_process is already null, so a slot may call start again at once.
    emit ended();
}

} // namespace shell
