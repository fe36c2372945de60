#pragma once

#include <QString>

class DialogAnswerer;
class ScriptedServer;

// The run command's sample scenarios in a test: loaded into a scripted
// server, and the sample user typed into the login dialog.

// The text of one sample scenario file in standin/sample/.
QString sampleScenario(const QString& name);
// Every sample scenario file, in the order the run command's stand-in reads
// them.
QString sampleWorld();
// Points the port service at this server for both the working service and
// the test service; false on a bad script.
bool loadSamplePorts(ScriptedServer& server);
// Loads the start-up's sample scenarios (base, login and codes) and the
// ports; false on a bad file.
bool loadSampleScenarios(ScriptedServer& server);
// Queues the sample user's login: types the name and password into the login
// dialog and presses "Á&fram".
void pushSampleLogin(DialogAnswerer& answerer, const QString& user = QStringLiteral("prufa"),
                     const QString& password = QStringLiteral("prufa1"));
// The connector's last message.
QString connectorMessage();
