#include "app/helpers/picture_decoding.h"

#include "app/helpers/off_ui_thread.h"
#include "boxstore/let_go.h"

#include <QCache>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace picture_decoding {
namespace {

// About twenty screens of card thumbnails.
constexpr qsizetype kCacheBytes = 32 * 1024 * 1024;

// The picture and the box it is decoded for.
struct Key {
    QString base64;
    int width = 0;
    int height = 0;
    bool cover = false;

    explicit Key(const Request &request)
        : base64(request.base64), width(request.box.width), height(request.box.height),
          cover(request.box.cover)
    {
    }
    friend bool operator==(const Key &, const Key &) = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.base64, key.width, key.height, key.cover);
}

struct Waiter {
    QPointer<QObject> context;
    std::function<void(const Decoded &)> done;
};

// The cache and the decodes under way, kept by the UI thread. The hub
// receives the decoded pictures; it ends with the application, and the
// decodes under way are then forgotten.
struct State {
    QCache<Key, Decoded> cache{kCacheBytes};
    QHash<Key, std::vector<Waiter>> waiting;
    QPointer<QObject> hub;
};

State &state()
{
    static State kept;
    return kept;
}

QObject *hub()
{
    State &kept = state();
    if (!kept.hub) {
        kept.hub = new QObject(QCoreApplication::instance());
        QObject::connect(kept.hub, &QObject::destroyed, [] { state().waiting.clear(); });
    }
    return kept.hub;
}

} // namespace

QThreadPool &pool()
{
    static QThreadPool *workers = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(2);
        made->setExpiryTimeout(5000);
        return made;
    }();
    return *workers;
}

namespace {

// Runs work on the pictures' worker and hands its result to done on the UI
// thread while context lives. A watcher, not a continuation: it is told
// across threads safely, and one that has gone with its context (or the
// application) is told nothing. Running out of memory gives the default
// result.
template <class Result>
void onWorker(QObject *context, std::function<Result()> work, std::function<void(const Result &)> done)
{
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->future().resultCount() > 0 ? watcher->result() : Result());
    });
    watcher->setFuture(QtConcurrent::run(&pool(), [work = std::move(work)] {
        off_ui_thread::waitWhenLate();
        try {
            return work();
        } catch (const std::exception &) {
            return Result(); // out of memory: no picture
        }
    }));
}

} // namespace

Decoded decodeNow(const Request &request)
{
    Decoded decoded;
    const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(request.base64);
    if (!bytes)
        return decoded;
    if (std::optional<QImage> image = untrusted_bytes::decodeImage(*bytes, &decoded.why, request.box)) {
        decoded.image = std::move(*image);
        decoded.whole = untrusted_bytes::pictureSize(*bytes);
    }
    return decoded;
}

std::optional<Decoded> cached(const Request &request)
{
    if (const Decoded *found = state().cache.object(Key(request)))
        return *found;
    return std::nullopt;
}

void decode(const Request &request, QObject *context, std::function<void(const Decoded &)> done)
{
    if (!QCoreApplication::instance())
        return;
    State &kept = state();
    const Key key(request);
    auto &waiters = kept.waiting[key];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() > 1)
        return; // decoded once for all who asked
    // The hub, not the first who asked: the others wait for it as well.
    onWorker<Decoded>(
        hub(), [request] { return decodeNow(request); },
        [key](const Decoded &decoded) {
            State &kept = state();
            const std::vector<Waiter> waiters = kept.waiting.take(key);
            // The cost: the pixels, and the text the key keeps alive.
            kept.cache.insert(key, new Decoded(decoded),
                              std::max<qsizetype>(1, decoded.image.sizeInBytes() + key.base64.size() * 2));
            for (const Waiter &waiter : waiters)
                if (waiter.context)
                    waiter.done(decoded);
        });
}

void decodeBytes(QByteArray bytes, std::vector<untrusted_bytes::Box> boxes, QObject *context,
                 std::function<void(const Decoded &)> done)
{
    // The bytes (some MB of a photo) and the decoder's buffers are let go on
    // the worker, and what they took goes back to the system once the
    // application is quiet: the worker's heap would keep it for good.
    auto held = std::make_shared<QByteArray>(std::move(bytes));
    onWorker<Decoded>(
        context,
        [held, boxes = std::move(boxes)] {
            const QByteArray bytes = std::exchange(*held, {});
            const auto givenBack = qScopeGuard([] { boxstore::giveBackFreedMemory(); });
            const QSize whole = untrusted_bytes::pictureSize(bytes);
            untrusted_bytes::Box largest = boxes.empty() ? untrusted_bytes::Box() : boxes.front();
            for (const untrusted_bytes::Box &box : boxes) {
                const QSize needs = untrusted_bytes::fittedSize(whole, box);
                const QSize largestNeeds = untrusted_bytes::fittedSize(whole, largest);
                if (qint64(needs.width()) * needs.height() >
                    qint64(largestNeeds.width()) * largestNeeds.height())
                    largest = box;
            }
            Decoded decoded;
            if (std::optional<QImage> image = untrusted_bytes::decodeImage(bytes, &decoded.why, largest)) {
                decoded.image = std::move(*image);
                decoded.whole = whole.isValid() ? whole : decoded.image.size();
            }
            return decoded;
        },
        std::move(done));
}

void scale(QImage image, QSize size, QObject *context, std::function<void(const QImage &)> done)
{
    onWorker<QImage>(
        context, [image = std::move(image), size] { return untrusted_bytes::scaledTo(image, size); },
        std::move(done));
}

void decodeFile(const QString &path, QObject *context, std::function<void(const QImage &)> done)
{
    onWorker<QImage>(
        context, [path] { return QImage(path); }, std::move(done));
}

} // namespace picture_decoding
