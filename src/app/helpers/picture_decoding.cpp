#include "app/helpers/picture_decoding.h"

#include "app/helpers/off_ui_thread.h"

#include <QCache>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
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

using Key = std::pair<QString, int>;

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

Decoded decodeNow(const Request &request)
{
    Decoded decoded;
    const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(request.base64);
    std::optional<QImage> image = bytes ? untrusted_bytes::decodeImage(*bytes, &decoded.why) : std::nullopt;
    if (!image)
        return decoded;
    if (request.maxHeight <= 0 || image->height() <= request.maxHeight) {
        decoded.image = std::move(*image);
        return decoded;
    }
    // Qt scales a 1-bit picture into 1 bit of black and white, dithered,
    // whatever its two colours: a palette picture is scaled in full colour.
    if (image->colorCount() > 0)
        image->convertTo(image->hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    decoded.image = image->scaledToHeight(request.maxHeight, Qt::SmoothTransformation);
    return decoded;
}

std::optional<Decoded> cached(const Request &request)
{
    if (const Decoded *found = state().cache.object(Key(request.base64, request.maxHeight)))
        return *found;
    return std::nullopt;
}

void decode(const Request &request, QObject *context, std::function<void(const Decoded &)> done)
{
    if (!QCoreApplication::instance())
        return;
    State &kept = state();
    const Key key(request.base64, request.maxHeight);
    auto &waiters = kept.waiting[key];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() > 1)
        return; // decoded once for all who asked
    // A watcher, not a continuation: it is told across threads safely, and
    // one that has gone with the application is told nothing.
    auto *watcher = new QFutureWatcher<Decoded>(hub());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, key] {
        watcher->deleteLater();
        State &kept = state();
        const std::vector<Waiter> waiters = kept.waiting.take(key);
        const Decoded decoded = watcher->future().resultCount() > 0 ? watcher->result() : Decoded{};
        // The cost: the pixels, and the text the key keeps alive.
        kept.cache.insert(key, new Decoded(decoded),
                          std::max<qsizetype>(1, decoded.image.sizeInBytes() + key.first.size() * 2));
        for (const Waiter &waiter : waiters)
            if (waiter.context)
                waiter.done(decoded);
    });
    watcher->setFuture(QtConcurrent::run(&pool(), [request] {
        off_ui_thread::waitWhenLate();
        try {
            return decodeNow(request);
        } catch (const std::exception &) {
            return Decoded{}; // out of memory: no picture
        }
    }));
}

void decodeFile(const QString &path, QObject *context, std::function<void(const QImage &)> done)
{
    // The watcher goes with the context, and is then told nothing.
    auto *watcher = new QFutureWatcher<QImage>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->future().resultCount() > 0 ? watcher->result() : QImage());
    });
    watcher->setFuture(QtConcurrent::run(&pool(), [path] {
        off_ui_thread::waitWhenLate();
        try {
            return QImage(path);
        } catch (const std::exception &) {
            return QImage(); // out of memory: no picture
        }
    }));
}

} // namespace picture_decoding
