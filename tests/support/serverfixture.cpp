#include "support/serverfixture.h"

namespace {

// Scripts the server on its way into the client's constructor, so that the
// rules are in place before the connection opens.
ScriptedServer& scripted(ScriptedServer& server, const QString& scenario)
{
    if (!server.script(scenario))
        qFatal("bad scenario");
    return server;
}

} // namespace

ServerFixture::ServerFixture() : client(server, env) {}

ServerFixture::ServerFixture(const QString& scenario) : client(scripted(server, scenario), env)
{
    if (!client.isOpen())
        qFatal("no connection: %s", qPrintable(client.message()));
}
