#include "support/windowfixture.h"

#include "grid/roweditor.h"

#include <QTest>

namespace {

// The end of a window test: nothing it left changed is stored when its
// windows close later, and every dialog came as expected.
void finishWindowTest(const DialogAnswerer& answerer)
{
    grid::RowEditor::forgetAll();
    answerer.checkAsExpected();
}

// Scripts the server on its way into the proxy's constructor, so that the
// rules are in place before the connection opens.
const ScriptedServer& scripted(ScriptedServer& server, const QString& scenario)
{
    if (!server.script(scenario))
        qFatal("bad scenario");
    return server;
}

} // namespace

WindowFixture::WindowFixture(const QString& scenario) : ServerFixture(scenario) {}

WindowFixture::~WindowFixture()
{
    finishWindowTest(answerer);
}

HostileWindowFixture::HostileWindowFixture(const QString& scenario)
    : hostile(scripted(server, scenario)), client(hostile, env)
{
    if (!client.isOpen())
        qFatal("no connection: %s", qPrintable(client.message()));
}

HostileWindowFixture::~HostileWindowFixture()
{
    finishWindowTest(answerer);
}

bool WindowFixture::expectSent(std::initializer_list<Sent> expected, std::source_location where) const
{
    QStringList lines;
    for (const Sent& s : expected)
        lines << QString::number(s.request) + QLatin1Char(' ') + s.text;
    return QTest::qCompare(server.requestLines(), lines, "requests sent", "requests expected",
                           where.file_name(), int(where.line()));
}
