#include "app/ui/widget/network_image_loader.h"

#include "app/data/network/network_module.h"
#include "app/helpers/picture_decoding.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/l10n/app_localizations.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcPictures, "brevalo.pictures")

using Result = NetworkImageLoader::Result;
using Failure = NetworkImageLoader::Failure;
using Box = NetworkImageLoader::Box;

// A picture of this run: decoded for the largest box asked for it so far.
struct Kept {
    QImage image;
    QSize whole; // the picture's own size
};

// The pictures of this run by address, up to kKeptKiB (the least recently
// used go first), and who waits for a fetch under way, with their boxes.
// The hub receives the fetches and decodes that belong to the run; it ends
// with the application, and the requests waiting are then forgotten.
struct Pictures {
    struct Waiter {
        QPointer<QObject> context;
        Box box;
        std::function<void(const Result &)> done;
    };
    QCache<QUrl, Kept> kept{NetworkImageLoader::kKeptKiB};
    QHash<QUrl, QList<Waiter>> waiting;
    QPointer<QObject> hub;
};

Pictures &pictures()
{
    static Pictures shared; // on the UI thread only
    return shared;
}

QObject *hub()
{
    Pictures &shared = pictures();
    if (!shared.hub) {
        shared.hub = new QObject(QCoreApplication::instance());
        QObject::connect(shared.hub, &QObject::destroyed, [] { pictures().waiting.clear(); });
    }
    return shared.hub;
}

Result failed(const network::Failure &failure)
{
    // The address may carry a query with a key; the log names the host and path only.
    qCWarning(lcPictures) << "Picture not loaded:" << failure.name << failure.message;
    return {QImage(), failure.kind == network::Failure::Kind::AnswerTooLarge ? Failure::tooLarge
                                                                             : Failure::unreachable};
}

Result refused(untrusted_bytes::Refusal why)
{
    return {QImage(), why == untrusted_bytes::Refusal::tooLarge ? Failure::tooLarge : Failure::notAPicture};
}

// The decoded picture is kept for the requests that follow, unless what is
// kept of its address holds as many pixels already.
void keep(const QUrl &url, const picture_decoding::Decoded &decoded)
{
    if (decoded.image.isNull())
        return;
    const Kept *before = pictures().kept.object(url);
    if (before && before->image.width() >= decoded.image.width() &&
        before->image.height() >= decoded.image.height())
        return;
    const qsizetype kib = std::max<qsizetype>(1, decoded.image.sizeInBytes() / 1024);
    if (kib <= NetworkImageLoader::kKeptKiB)
        pictures().kept.insert(url, new Kept{decoded.image, decoded.whole}, kib);
}

// The size a box needs of a kept picture; nothing when it needs more pixels
// than are kept.
std::optional<QSize> sizeFor(const Kept &kept, const Box &box)
{
    const QSize needs = untrusted_bytes::fittedSize(kept.whole, box);
    if (needs.width() > kept.image.width() || needs.height() > kept.image.height())
        return std::nullopt;
    return needs;
}

// The kept picture at the size the box needs, in a later turn: shared as it
// is where it is that size (give or take a pixel of rounding), else made
// smaller on the pictures' worker.
void handOut(const QImage &image, QSize size, QObject *context, std::function<void(const Result &)> done)
{
    if (qAbs(image.width() - size.width()) <= 1 && qAbs(image.height() - size.height()) <= 1) {
        QTimer::singleShot(0, context, [done = std::move(done), image] { done(Result{image}); });
        return;
    }
    picture_decoding::scale(image, size, context, [done = std::move(done)](const QImage &scaled) {
        done(scaled.isNull() ? refused(untrusted_bytes::Refusal::tooLarge) : Result{scaled});
    });
}

// The fetch of an address, decoded for the largest box that waits for it
// once its bytes are in; a box that came later and needs more than that
// asks again.
void fetchForWaiters(const QUrl &url, const network::Module &module)
{
    const NetworkImageLoader::Limits bounds = NetworkImageLoader::limits();
    module.fetch({url, true, bounds.maxBytes, bounds.deadline}, hub(), [url](network::Answer answer) {
        if (answer.failure) {
            const Result result = failed(*answer.failure);
            // Taken first: an answer may ask for the address again.
            for (const Pictures::Waiter &waiter : pictures().waiting.take(url))
                if (waiter.context)
                    waiter.done(result);
            return;
        }
        std::vector<Box> boxes;
        for (const Pictures::Waiter &waiter : pictures().waiting.value(url))
            boxes.push_back(waiter.box);
        picture_decoding::decodeBytes(
            std::move(answer.body), std::move(boxes), hub(), [url](const picture_decoding::Decoded &decoded) {
                keep(url, decoded);
                const Kept fresh{decoded.image, decoded.whole};
                for (const Pictures::Waiter &waiter : pictures().waiting.take(url)) {
                    if (!waiter.context)
                        continue;
                    if (decoded.image.isNull())
                        waiter.done(refused(decoded.why));
                    else if (const std::optional<QSize> size = sizeFor(fresh, waiter.box))
                        handOut(decoded.image, *size, waiter.context, waiter.done);
                    else
                        NetworkImageLoader::load(url, waiter.box, true, waiter.context, waiter.done);
                }
            });
    });
}

} // namespace

NetworkImageLoader::Limits &NetworkImageLoader::limits()
{
    static Limits current;
    return current;
}

void NetworkImageLoader::fetch(const QUrl &url, const Box &box, QObject *context,
                               std::function<void(const QImage &)> done)
{
    load(url, box, true, context, [done = std::move(done)](const Result &result) { done(result.image); });
}

void NetworkImageLoader::load(const QUrl &url, const Box &box, bool cached, QObject *context,
                              std::function<void(const Result &)> done)
{
    const QString scheme = url.scheme().toLower();
    const network::Module *module = nullptr;
    // Server-given addresses only ever name pictures on the web, never local files.
    const bool webAddress = url.isValid() && !url.host().isEmpty() &&
                            (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    if (webAddress)
        module = network_module::get();
    if (!module) {
        const Failure failure = webAddress ? Failure::unreachable : Failure::notAnAddress;
        QTimer::singleShot(0, context, [done, failure] { done(Result{QImage(), failure}); });
        return;
    }
    if (!cached) {
        const Limits bounds = limits();
        QPointer<QObject> guard(context);
        module->fetch({url, false, bounds.maxBytes, bounds.deadline}, context,
                      [url, box, guard, done = std::move(done)](network::Answer answer) {
                          if (answer.failure) {
                              done(failed(*answer.failure));
                              return;
                          }
                          if (!guard)
                              return;
                          picture_decoding::decodeBytes(
                              std::move(answer.body), {box}, guard,
                              [url, done](const picture_decoding::Decoded &decoded) {
                                  keep(url, decoded);
                                  done(decoded.image.isNull() ? refused(decoded.why) : Result{decoded.image});
                              });
                      });
        return;
    }
    if (const Kept *kept = pictures().kept.object(url)) {
        if (const std::optional<QSize> size = sizeFor(*kept, box)) {
            handOut(kept->image, *size, context, std::move(done));
            return;
        }
    }
    QList<Pictures::Waiter> &waiting = pictures().waiting[url];
    waiting.append({context, box, std::move(done)});
    if (waiting.size() > 1)
        return; // the fetch under way answers this one too
    // The fetch belongs to the run, not to the first who asked: the others
    // wait for it as well.
    fetchForWaiters(url, *module);
}

QString NetworkImageLoader::describe(Failure failure, const AppLocalizations &texts)
{
    switch (failure) {
    case Failure::none:
        return {};
    case Failure::tooLarge:
        return texts.pictureTooLarge();
    case Failure::notAPicture:
        return texts.pictureUnreadable();
    case Failure::notAnAddress:
    case Failure::unreachable:
        break;
    }
    return texts.pictureNotLoaded();
}
