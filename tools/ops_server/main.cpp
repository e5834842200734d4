// brevalo-ops-server: the local operations server for the demo.
// Serves the built-in fixtures over HTTPS on loopback with a CA made at start.
#include "ops_server/ops_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
                                QStringLiteral("Write the CA certificate (PEM) here."),
                                QStringLiteral("path"));
    QCommandLineOption fixturesOption(QStringLiteral("fixtures"),
                                      QStringLiteral("Folder whose fixtures override the built-in ones."),
                                      QStringLiteral("dir"));
    parser.addOptions({portOption, caOption, fixturesOption});
    parser.process(app);

    QTextStream out(stdout);
    ops::OpsServer server;
    if (parser.isSet(fixturesOption))
        server.setFixtureDir(parser.value(fixturesOption));
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(portOption) << '\n';
        return 1;
    }
    if (parser.isSet(caOption) && !server.writeCaFile(parser.value(caOption))) {
        QTextStream(stderr) << "cannot write " << parser.value(caOption) << '\n';
        return 1;
    }
    QObject::connect(&server, &ops::OpsServer::requestReceived, [&out](const ops::RecordedRequest &r) {
        out << r.method << ' ' << r.path << '\n';
        out.flush();
    });
    out << "Operations server listening. Host name to type: " << server.host() << '\n';
    out.flush();
    return app.exec();
}
