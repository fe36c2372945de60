#pragma once

#include "support/connectedclient.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <QString>

// The start of a test that talks to the server: the test environment, a fresh
// scripted server and the client's working connection open on it, made and
// taken down in that order.
struct ServerFixture {
    // The test checks client.isOpen() itself.
    ServerFixture();
    // Scripts the server before the connection opens. A bad scenario or a
    // failed open stops the test program: there is no test function here to
    // fail.
    explicit ServerFixture(const QString& scenario);

    TestEnvironment env;
    ScriptedServer server;
    ConnectedClient client;
};
