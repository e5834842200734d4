// Network work still in flight when the application object ends must end
// with it: an update sent without waiting (the task that awaits it holds the
// client, so letting go of every other reference does not end the client)
// and a picture fetch (its manager serves the whole process). Their tasks are
// told they were cancelled, and the network threads end. A network thread
// that outlives the application object goes on with its connections while
// the object is destroyed and after: Qt then makes its network singletons
// again with no application object ("invalid nullptr parameter" warnings)
// and, at times, the process crashes in its exit handlers. Each case runs in
// a child process (this program, started again) that looks at its own
// threads and connection once the application object is gone.

#include "app/data/network/api_response.h"
#include "app/data/network/my_api_client.h"
#include "app/data/network/network_module.h"
#include "app/helpers/session_values.h"
#include "support/child_main.h"
#include "support/test_case.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <boost/json/object.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

const char *const kChild = "BREVALO_NETWORK_AT_EXIT_CHILD";
// What the child leaves in flight: "request" or "fetch".
const char *const kChildWork = "BREVALO_NETWORK_AT_EXIT_WORK";

// A plain HTTP server on loopback that reads one request and never answers,
// driven from the child's one thread: it works the same before and after
// the application object.
class SilentServer {
public:
    SilentServer()
    {
        _listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (_listening < 0 || ::bind(_listening, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(_listening, 8) != 0 ||
            ::getsockname(_listening, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("SilentServer: cannot listen on loopback: %s", strerror(errno));
        _port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (_connection >= 0)
            ::close(_connection);
        ::close(_listening);
    }

    quint16 port() const { return _port; }

    // True once a whole request head has arrived; reads what is there.
    bool requestArrived()
    {
        if (_connection < 0)
            _connection = ::accept4(_listening, nullptr, nullptr, SOCK_NONBLOCK);
        char bytes[4096];
        for (qsizetype read = 0;
             _connection >= 0 && (read = ::recv(_connection, bytes, sizeof bytes, 0)) > 0;)
            _request.append(bytes, read);
        return _request.contains("\r\n\r\n");
    }

    // Whether the client closed its connection within timeoutMs.
    bool clientClosedWithin(int timeoutMs)
    {
        pollfd watched{_connection, POLLIN, 0};
        while (::poll(&watched, 1, timeoutMs) > 0) {
            char bytes[4096];
            const ssize_t read = ::recv(_connection, bytes, sizeof bytes, 0);
            if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
        }
        return false;
    }

private:
    int _listening = -1;
    int _connection = -1;
    quint16 _port = 0;
    QByteArray _request;
};

// How the work ended: not yet, cancelled, or otherwise.
enum class Ending { none, cancelled, other };
Ending gEnding = Ending::none;

// An update nobody waits for, as the drawer's: the task holds the client
// until the answer comes.
QCoro::Task<> sendUnwaited(std::shared_ptr<MyApiClient> client)
{
    try {
        co_await client->post(QStringLiteral("/update"), boost::json::object{{"group_id", 1}});
        gEnding = Ending::other;
    } catch (const RequestError &error) {
        gEnding = error.kind == RequestError::Kind::Cancel ? Ending::cancelled : Ending::other;
    } catch (const std::exception &) {
        gEnding = Ending::other;
    }
}

// A picture fetch whose answer goes to context.
void fetchUnwaited(const QUrl &url, QObject *context)
{
    const network::Module *module = network_module::get();
    if (!module)
        qFatal("The network library could not be loaded");
    const network::Fetch wanted{url, false, 1 << 20};
    module->fetch(wanted, context, [](network::Answer answer) {
        gEnding = answer.failure && answer.failure->kind == network::Failure::Kind::Cancel ? Ending::cancelled
                                                                                           : Ending::other;
    });
}

// Qt's network threads ("QNetworkAccessManager thread") still in this process.
int networkThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccessM"))
            ++count;
    }
    return count;
}

// 0: the work ended with the application object; 1: something of it
// outlived the object; 2: the request never reached the server.
int runChild(int argc, char **argv)
{
    SilentServer server;
    const QString origin = QStringLiteral("http://localhost:%1").arg(server.port());
    // The fetch's answer goes to an object that outlives the application object.
    QObject context;
    {
        QCoreApplication application(argc, argv);
        if (qgetenv(kChildWork) == "fetch") {
            fetchUnwaited(QUrl(origin + QStringLiteral("/assets/logo.png")), &context);
        } else {
            SessionValues::current().baseUrl = origin + QStringLiteral("/api");
            sendUnwaited(std::make_shared<MyApiClient>());
        }
        if (!QTest::qWaitFor([&] { return server.requestArrived(); }, 60000)) {
            std::fprintf(stderr, "CHILD: the request did not reach the server\n");
            return 2;
        }
        if (gEnding != Ending::none || networkThreads() != 1) {
            std::fprintf(stderr, "CHILD: expected the request in flight on one network thread\n");
            return 2;
        }
    }
    // The connection closes as the network thread ends, which the end of the
    // application object waits for: the wait is for the peer to see it.
    const bool closed = server.clientClosedWithin(10000);
    // Qt's wait for the thread returns once its run has ended; the system
    // lists the thread until it has exited, a moment later on a busy machine.
    QElapsedTimer exiting;
    exiting.start();
    while (networkThreads() > 0 && exiting.elapsed() < 1000)
        QThread::msleep(5);
    const int threads = networkThreads();
    if (gEnding == Ending::cancelled && closed && threads == 0)
        return 0;
    const QByteArray kind = qgetenv(kChildWork);
    std::fprintf(stderr,
                 "CHILD: with the application object gone, the %s %s, its connection %s, and %d "
                 "network thread(s) still run\n",
                 kind.constData(),
                 gEnding == Ending::none        ? "still waits"
                 : gEnding == Ending::cancelled ? "was cancelled"
                                                : "ended otherwise",
                 closed ? "closed" : "is open", threads);
    return 1;
}

} // namespace

class NetworkAtExitTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void workInFlightEndsWithTheApplication_data()
    {
        QTest::addColumn<QString>("work");
        QTest::newRow("request of a client held by its task") << QStringLiteral("request");
        QTest::newRow("picture fetch") << QStringLiteral("fetch");
    }
    void workInFlightEndsWithTheApplication()
    {
        QFETCH(QString, work);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        environment.insert(QString::fromLatin1(kChildWork), work);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QVERIFY2(child.exitCode() == 0, qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("invalid nullptr parameter")), qPrintable(output));
    }
};

int main(int argc, char **argv)
{
    return testsupport::testOrChildMain<NetworkAtExitTest>(argc, argv, kChild, runChild);
}

#include "test_network_at_exit.moc"
