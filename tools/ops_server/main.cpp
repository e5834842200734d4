// brevalo-ops-server: the local operations server for the demo.
// Serves the built-in fixtures over HTTPS on loopback. With --ca-file the
// certificate authority (and its key beside it) is kept across restarts, so a
// running app that trusts the file keeps its connection after a restart.
#include "ops_server/ops_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <stdexcept>

// Settles the certificate, starts the server and then runs the event loop that drives it. A
// failure in either of the first two steps goes to stderr and ends the program with 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brevalo-ops-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local operations server for Brevalo"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption caOption(QStringLiteral("ca-file"),
                                QStringLiteral("Keep the CA certificate (PEM) here, its key in <path>.key; "
                                               "reused when both are there."),
                                QStringLiteral("path"));
    QCommandLineOption fixturesOption(QStringLiteral("fixtures"),
                                      QStringLiteral("Folder whose fixtures override the built-in ones."),
                                      QStringLiteral("dir"));
    parser.addOptions({portOption, caOption, fixturesOption});
    parser.process(app);

    // Declared before the server and so destroyed after it, which keeps the reference in the
    // logging lambda valid for as long as the server can emit.
    QTextStream out(stdout);
    ops::TlsIdentity identity;
    try {
        QString note;
        // Without --ca-file a new identity is made on each run, and a client that trusted the last
        // one has to be given the new one. A note from kept() is printed for the user.
        identity = parser.isSet(caOption) ? ops::TlsIdentity::kept(parser.value(caOption), &note)
                                          : ops::TlsIdentity::generate();
        if (!note.isEmpty())
            out << note << '\n';
    } catch (const std::runtime_error &e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
    ops::OpsServer server(std::move(identity));
    // Set before the server listens, so the first request already sees the overriding fixtures.
    if (parser.isSet(fixturesOption))
        server.setFixtureDir(parser.value(fixturesOption));
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(portOption) << '\n';
        return 1;
    }
    QObject::connect(&server, &ops::OpsServer::requestReceived, [&out](const ops::RecordedRequest &r) {
        out << r.method << ' ' << r.path << '\n';
        // Flushed per request so that a reader on a pipe sees the line at once.
        out.flush();
    });
    // Printed after start(), because with port 0 the actual port is known only then.
    out << "Operations server listening. Host name to type: " << server.host() << '\n';
    out.flush();
    return app.exec();
}
