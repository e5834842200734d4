#pragma once

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boxtest {

// Delivers what other threads post (a worker's result, and what the awaiting
// code does with it), without running a timer, until box has begun a sliced
// write: it has written no slice yet. False after timeoutMs.
inline bool deliverUntilSlicedWriteBegins(const boxstore::Box &box, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!box.isWritingSlices()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::sendPostedEvents();
        QThread::msleep(1);
    }
    return true;
}

// A small record written in the field-numbered layout, as the app's records are.
struct Sample {
    qint64 id = 0;
    QString name;
    double score = 0.0;
};

class SampleAdapter : public boxstore::TypeAdapterFor<Sample> {
public:
    static constexpr int kTypeId = 5;
    int typeId() const override { return kTypeId; }
    void write(boxstore::BinaryWriter &writer, const Sample &value) const override
    {
        writer.writeFieldCount(3);
        writer.writeField(0, value.id);
        writer.writeField(1, value.name);
        writer.writeField(2, value.score);
    }
    Sample read(boxstore::BinaryReader &reader) const override
    {
        const boxstore::FieldTable fields = reader.readFields();
        return Sample{fields.intOr(0), fields.textOr(1), fields.realOr(2)};
    }
    // read() takes any field: only the layout can fail.
    void skipObject(boxstore::BinaryReader &reader) const override
    {
        boxstore::StoredFields fields;
        reader.readStoredFields(fields);
    }
};

inline std::shared_ptr<Sample> sample(qint64 id, const QString &name = QStringLiteral("name"),
                                      double score = 0.5)
{
    return std::make_shared<Sample>(Sample{id, name, score});
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The box's keys and texts, in order, against the model; says where they differ.
inline bool sameEntries(const boxstore::Box &box, const std::map<boxstore::Key, QString> &model)
{
    const std::vector<boxstore::Key> keys = box.keys();
    const std::vector<boxstore::Value> values = box.values();
    if (keys.size() != model.size() || values.size() != model.size()) {
        qWarning() << "box holds" << keys.size() << "keys, expected" << model.size();
        return false;
    }
    size_t i = 0;
    for (const auto &[key, text] : model) {
        if (!(keys[i] == key) || values[i].toText() != text || box.get(key).toText() != text) {
            qWarning() << "at" << i << keys[i].toDebugString() << values[i].toText() << "expected"
                       << key.toDebugString() << text;
            return false;
        }
        ++i;
    }
    return true;
}

// Lets the next writes fail once the file would grow past `bytes`, as on a
// full disk: the kernel refuses (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limited = _old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int);
};

// Runs call, which may come to open the FIFO at fifo. An opener that waits
// for the FIFO's other end is let go (the other end is opened) once the call
// has not ended within limit, so that the test fails instead of hanging:
// false then. Nothing should ever wait on a FIFO, so in a passing test the
// limit is never reached.
inline bool endsWithoutWaitingOn(const QString &fifo, const std::function<void()> &call,
                                 std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool letGo = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, limit, [&] { return done; }))
            return;
        letGo = true;
        // Both ends at once: whichever end the opener waits for is there.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    call();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    guard.join();
    if (letGo)
        qWarning("An opener waited for the other end of the FIFO \"%s\"", qPrintable(fifo));
    return !letGo;
}

// What a test puts under the name of a file the store keeps beside a box,
// one row of a table each: "fifo", "link" (to `other`, a file outside the
// box's folder), "dangling link", "hard link" (a second name of `other`),
// "directory", "huge" (a sparse file of 8 GiB). False where it could not.
inline const QStringList kPlantedKinds = {"fifo", "link", "dangling link", "hard link", "directory", "huge"};

inline bool plant(const QString &path, const QString &kind, const QString &other)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("link"))
        return ::symlink(QFile::encodeName(other).constData(), name.constData()) == 0;
    if (kind == QLatin1String("dangling link"))
        return ::symlink(QFile::encodeName(other + ".absent").constData(), name.constData()) == 0;
    if (kind == QLatin1String("hard link"))
        return ::link(QFile::encodeName(other).constData(), name.constData()) == 0;
    if (kind == QLatin1String("directory"))
        return ::mkdir(name.constData(), 0700) == 0;
    if (kind == QLatin1String("huge")) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        const bool made = fd >= 0 && ::ftruncate(fd, off_t(8) << 30) == 0;
        if (fd >= 0)
            ::close(fd);
        return made;
    }
    return false;
}

// What stands under path, a link not followed.
inline std::filesystem::file_type typeAt(const QString &path)
{
    std::error_code error;
    return std::filesystem::symlink_status(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                           error)
        .type();
}

// The planted kind's type, as typeAt() tells it.
inline std::filesystem::file_type plantedType(const QString &kind)
{
    using std::filesystem::file_type;
    if (kind == QLatin1String("fifo"))
        return file_type::fifo;
    if (kind.endsWith(QLatin1String("link")) && kind != QLatin1String("hard link"))
        return file_type::symlink;
    if (kind == QLatin1String("directory"))
        return file_type::directory;
    return file_type::regular;
}

// A file outside a box's folder, for links to point at: its bytes and mode
// tell whether anything wrote through them.
struct Bystander {
    QString path;
    QByteArray bytes = "a file that is no part of the box";

    explicit Bystander(const QString &at) : path(at) { writeTo(); }
    void writeTo() const
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    // The same bytes and the same rights.
    bool untouched() const
    {
        QFile file(path);
        struct stat status {};
        return file.open(QIODevice::ReadOnly) && file.readAll() == bytes &&
               ::stat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & 07777) == 0644;
    }
};

// Tells whether anything opened the file at path since the watch began: a
// link followed to it, say. The test's own openings count too, so it asks
// before it reads the file. The kernel queues the event as the file is
// opened: nothing needs waiting for.
class OpenWatch {
public:
    explicit OpenWatch(const QString &path) : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (_fd >= 0 && ::inotify_add_watch(_fd, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    ~OpenWatch()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isWatching() const { return _fd >= 0; }
    bool opened()
    {
        alignas(inotify_event) char events[4096];
        while (_fd >= 0 && ::read(_fd, events, sizeof events) > 0)
            _opened = true;
        return _opened;
    }

private:
    int _fd = -1;
    bool _opened = false;
};

// A temporary folder with a folder for boxes ("boxes") and, outside it, a
// Bystander for links to point at. Plants kinds as plant() does, holding
// both ends of each FIFO it plants, so that a store that opened one would
// neither hang the test nor go unseen.
class PlantingGround {
public:
    PlantingGround()
    {
        if (QDir(_dir.path()).mkpath("boxes") && QDir(_dir.path()).mkpath("outside"))
            _other = std::make_unique<Bystander>(_dir.path() + "/outside/other.box");
    }
    ~PlantingGround()
    {
        for (const int fd : _fifoEnds)
            ::close(fd);
    }
    PlantingGround(const PlantingGround &) = delete;
    PlantingGround &operator=(const PlantingGround &) = delete;

    bool isReady() const { return _dir.isValid() && _other && QFile::exists(_other->path); }
    QString path() const { return _dir.path(); }
    QString boxes() const { return _dir.path() + "/boxes"; }
    const Bystander &other() const { return *_other; }

    bool plant(const QString &path, const QString &kind)
    {
        if (!boxtest::plant(path, kind, _other->path))
            return false;
        if (kind != QLatin1String("fifo"))
            return true;
        _fifoEnds.push_back(::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK));
        return _fifoEnds.back() >= 0;
    }
    // Nothing was written into a planted FIFO.
    bool fifosHoldNothing() const
    {
        return std::all_of(_fifoEnds.begin(), _fifoEnds.end(), [](int fd) {
            char byte = 0;
            return ::read(fd, &byte, 1) < 0 && errno == EAGAIN;
        });
    }

private:
    QTemporaryDir _dir;
    std::unique_ptr<Bystander> _other;
    std::vector<int> _fifoEnds;
};

// A table's column "planted", a row per kind.
inline void addPlantedRows()
{
    QTest::addColumn<QString>("planted");
    for (const QString &kind : kPlantedKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// The "<name>.box.cut-<time>" files beside a box in folder.
inline QStringList cutFiles(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({name + boxstore::kBoxFileExtension + boxstore::kCutFileInfix + "*"},
                                  QDir::Files);
}

// The box `name` in folder holds `bytes` with a frame this version cannot
// read at offset `at`: opening it fails as unreadable, naming the box and the
// offset (and ending with `reason` when one is given), and fails again the
// second time, since the first repairs nothing: the file keeps its bytes,
// nothing is cut off, no lock stays behind and the store keeps the box
// closed. Each attempt opens a store of its own through newStore into store.
inline void refusesUnreadableFrame(const std::function<std::unique_ptr<boxstore::BoxStore>()> &newStore,
                                   std::unique_ptr<boxstore::BoxStore> &store, const QString &folder,
                                   const char *name, const QByteArray &bytes, qint64 at,
                                   const QString &reason = QString())
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        store = newStore();
        try {
            store->openBox(name);
            QFAIL("a box with a frame this version cannot read opened");
        } catch (const boxstore::BoxError &error) {
            QCOMPARE(error.kind(), boxstore::BoxError::Kind::unreadable);
            QVERIFY2(error.message().contains(QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"')),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains("offset " + QString::number(at)), qPrintable(error.message()));
            QVERIFY2(error.message().endsWith(reason), qPrintable(error.message()));
        }
        QVERIFY(!store->isBoxOpen(name));
        QVERIFY2(readFile(boxstore::boxFilePath(folder, name)) == bytes, "the box file was changed");
        QVERIFY(cutFiles(folder, name).isEmpty());
        QVERIFY(!QFile::exists(boxstore::lockFilePath(folder, name)));
    }
}

} // namespace boxtest
