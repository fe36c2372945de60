// korvale-standin: a loopback stand-in for the application server, answering
// from scenario files. Usage:
//   korvale-standin --scenario FILE [--scenario FILE ...] --listen PORT [--listen PORT ...] [--log FILE]
//                   [--cert FILE --key FILE [--https PORT]]
//   korvale-standin --check FILE...
// A FILE may be a folder: its *.txt files, in the byte order of their names.
// The files are read in the order given, and of the rules that match a
// request the one read last wins.
// With a certificate and key every port serves TLS; without them, plain TCP.
// --https PORT serves the identity and document services over HTTPS with the
// same certificate, answered from the scenario's https rules.
// --check reads the files as one scenario, in order, and lists the rules that
// can never answer because a later rule always wins, the rules that test a
// state no rule sets (or one state both ways) and the states set or cleared
// that no rule tests; it exits 1 when there are any, 2 when a file cannot be
// read. While serving, each state an answer turns on or off is written to
// standard error.
#include "standin/httpsserver.h"
#include "standin/scenario.h"
#include "standin/server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvale-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in application server for the Korvale client."));
    parser.addHelpOption();
    QCommandLineOption scenarioOpt(QStringLiteral("scenario"), QStringLiteral("Scenario file, or a folder of *.txt files read in name order (repeatable)."),
                                   QStringLiteral("file"));
    QCommandLineOption listenOpt(QStringLiteral("listen"),
                                 QStringLiteral("Loopback port to serve (repeatable)."),
                                 QStringLiteral("port"));
    QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Request log file."),
                              QStringLiteral("file"));
    QCommandLineOption certOpt(
        QStringLiteral("cert"),
        QStringLiteral("Server certificate (PEM, chain after it); serves TLS on every port."),
        QStringLiteral("file"));
    QCommandLineOption keyOpt(QStringLiteral("key"), QStringLiteral("Private key of the certificate (PEM)."),
                              QStringLiteral("file"));
    QCommandLineOption checkOpt(QStringLiteral("check"),
                                QStringLiteral("Check the scenario files given after it for rules that never answer "
                                               "and states no rule tests."));
    QCommandLineOption httpsOpt(
        QStringLiteral("https"),
        QStringLiteral("Loopback port of the HTTPS services (identity and documents); needs --cert and --key."),
        QStringLiteral("port"));
    parser.addOptions({scenarioOpt, listenOpt, logOpt, certOpt, keyOpt, httpsOpt, checkOpt});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Scenario files to check (with --check)."),
                                 QStringLiteral("[FILE...]"));
    parser.process(app);

    if (parser.isSet(checkOpt)) {
        standin::Scenario scenario;
        const QStringList files = standin::scenarioFiles(parser.values(scenarioOpt) + parser.positionalArguments());
        if (files.isEmpty()) {
            std::fprintf(stderr, "korvale-standin: give the scenario files to check\n");
            return 2;
        }
        for (const QString& file : files) {
            QString error;
            if (!scenario.load(file, &error)) {
                std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(error));
                return 2;
            }
        }
        const QStringList shadowed = scenario.shadowedRules();
        for (const QString& line : shadowed)
            std::printf("%s\n", qPrintable(line));
        return shadowed.isEmpty() ? 0 : 1;
    }

    standin::Scenario scenario;
    for (const QString& file : standin::scenarioFiles(parser.values(scenarioOpt))) {
        QString error;
        if (!scenario.load(file, &error)) {
            std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(error));
            return 2;
        }
    }
    standin::Server server(scenario);
    if (parser.isSet(logOpt))
        server.setLogFile(parser.value(logOpt));
    if (parser.isSet(certOpt) != parser.isSet(keyOpt)) {
        std::fprintf(stderr, "korvale-standin: give --cert and --key together\n");
        return 2;
    }
    if (parser.isSet(certOpt)) {
        QString error;
        if (!server.useTls(parser.value(certOpt), parser.value(keyOpt), &error)) {
            std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(error));
            return 2;
        }
    }
    standin::HttpsServer https;
    if (parser.isSet(httpsOpt)) {
        QSslConfiguration tls;
        QString error;
        if (!parser.isSet(certOpt)) {
            std::fprintf(stderr, "korvale-standin: --https needs --cert and --key\n");
            return 2;
        }
        if (!standin::serverTlsConfiguration(parser.value(certOpt), parser.value(keyOpt), tls, &error)) {
            std::fprintf(stderr, "korvale-standin: %s\n", qPrintable(error));
            return 2;
        }
        bool ok = false;
        const int port = parser.value(httpsOpt).toInt(&ok);
        https.answerFrom(scenario);
        if (parser.isSet(logOpt))
            https.setLogFile(parser.value(logOpt));
        if (!ok || port <= 0 || port > 65535 || https.listen(tls, quint16(port)) == 0) {
            std::fprintf(stderr, "korvale-standin: cannot listen on 127.0.0.1:%s\n",
                         qPrintable(parser.value(httpsOpt)));
            return 2;
        }
    }
    const QStringList ports = parser.values(listenOpt);
    if (ports.isEmpty()) {
        std::fprintf(stderr, "korvale-standin: give at least one --listen PORT\n");
        return 2;
    }
    for (const QString& p : ports) {
        bool ok = false;
        const int port = p.toInt(&ok);
        if (!ok || port <= 0 || port > 65535 || server.listen(quint16(port)) == 0) {
            std::fprintf(stderr, "korvale-standin: cannot listen on 127.0.0.1:%s\n", qPrintable(p));
            return 2;
        }
    }
    std::printf("korvale-standin: listening on 127.0.0.1 port %s (%s)\n",
                qPrintable(ports.join(QStringLiteral(", "))), server.usesTls() ? "TLS" : "plain TCP");
    if (https.port() != 0)
        std::printf("korvale-standin: HTTPS services on 127.0.0.1 port %u\n", unsigned(https.port()));
    std::fflush(stdout);
    return app.exec();
}
