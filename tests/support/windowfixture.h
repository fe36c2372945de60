#pragma once

#include "support/dialoganswerer.h"
#include "support/misbehavingserver.h"
#include "support/serverfixture.h"

#include <QString>

#include <initializer_list>
#include <source_location>

// A request as the server received it: its number and its argument text.
struct Sent {
    int request;
    QString text;
};

// The surroundings of a window test: the test environment, a scripted
// server with the client's connection open on it, and the dialog answerer.
// When the test ends it fails the test for every dialog that came without
// being expected, and for every expected one that never came.
//
//     WindowFixture fx(on(392, "2012345;").row("04;Flutt af landeign 100350"));
//     fx.answerer.pushClick(Ok);
//     ... act on the window ...
//     fx.expectSent({{392, "2012345;"}, {391, "100345;2012345;2012399;04;x;"}});
struct WindowFixture : ServerFixture {
    // The scenario is loaded before the connection opens; a bad one, or a
    // connection that does not open, stops the test program.
    explicit WindowFixture(const QString& scenario = QString());
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Fails the test unless the server received exactly these requests, in
    // this order, since the start or since the log was last cleared.
    bool expectSent(std::initializer_list<Sent> expected,
                    std::source_location where = std::source_location::current()) const;

    DialogAnswerer answerer;
};

// WindowFixture with the client's connection running through a server that
// misbehaves on the requests it is told to (`hostile`), in front of the
// scripted one; every other request passes through to that one.
//
//     HostileWindowFixture fx(on(449, "12;").text());
//     fx.hostile.cutOffAfter(447, {"D;1;A;", "x;1;"});
struct HostileWindowFixture {
    // As WindowFixture: a bad scenario or a failed open stops the program.
    explicit HostileWindowFixture(const QString& scenario = QString());
    ~HostileWindowFixture();
    HostileWindowFixture(const HostileWindowFixture&) = delete;
    HostileWindowFixture& operator=(const HostileWindowFixture&) = delete;

    TestEnvironment env;
    ScriptedServer server;
    MisbehavingServer hostile;
    ConnectedClient client;
    DialogAnswerer answerer;
};
