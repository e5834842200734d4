// Loaded into a program by the start-up benchmark (LD_PRELOAD): once the
// program's main window has painted for the first time, it writes the
// resident memory of the process at that moment to the file descriptor named
// by BREVALO_STARTUP_PROBE_FD and ends the process at once. The benchmark
// takes the time from the start of the process to that line.
//
// It hooks into the program without changing it: a routine Qt runs when the
// program creates its application object installs an event filter there.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(int fd) : _fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!_seen && event->type() == QEvent::Paint && qobject_cast<QMainWindow *>(watched)) {
            _seen = true;
            // Reported once the paint that starts here has been delivered.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "painted %lld\n", residentKiB());
        if (::write(_fd, line, size_t(n)) != n)
            ::_exit(3);
        // Nothing after the first paint is measured: no shutdown either.
        ::_exit(0);
    }

    int _fd;
    bool _seen = false;
};

void installProbe()
{
    const char *fd = std::getenv("BREVALO_STARTUP_PROBE_FD");
    if (!fd || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(std::atoi(fd)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
