/*
 * Writes the server's settings into the test folder before opening the service, since the open
 * goes by them. A positive handle also becomes the shared core::gTengingarNumer; otherwise only
 * the connector's message is kept. The destructor closes the handle and withdraws it from that
 * global.
 */
#include "support/connectedclient.h"

#include "connector/codepage.h"
#include "connector/connector.h"
#include "core/request.h"
#include "support/misbehavingserver.h"
#include "support/scriptedserver.h"
#include "support/testenv.h"

#include <cstring>

ConnectedClient::ConnectedClient(ScriptedServer& server, const TestEnvironment& env, const QString& service)
{
    server.writeConnectorSettings(env.folder(), {service});
    open(service);
}

ConnectedClient::ConnectedClient(const MisbehavingServer& server, const TestEnvironment& env,
                                 const QString& service)
{
    server.writeConnectorSettings(env.folder(), {service});
    open(service);
}

void ConnectedClient::open(const QString& service)
{
    char reply[10];
    char status[connector::StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    const QByteArray name = connector::toCodePage(service);
    m_handle = connector::opnaFR(0, name.constData(), "Gestir", reply, sizeof reply, status);
    if (m_handle > 0) {
        core::gTengingarNumer = m_handle;
        return;
    }
    char message[80] = {};
    connector::bodFR(message, sizeof message);
    // A message that fills all 80 bytes has no terminator, so the length is bounded by the buffer.
    m_message = connector::fromCodePage(message, qsizetype(strnlen(message, sizeof message)));
}

ConnectedClient::~ConnectedClient()
{
    if (m_handle <= 0)
        return;
    char status[connector::StatusRecordSize];
    std::memset(status, ' ', sizeof status);
    connector::lokaFR(m_handle, status);
    // A client opened later may have put its own handle there, which must stay.
    if (core::gTengingarNumer == m_handle)
        core::gTengingarNumer = 0;
}
