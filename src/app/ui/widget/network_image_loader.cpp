#include "app/ui/widget/network_image_loader.h"

#include "app/data/network/network_module.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/l10n/app_localizations.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcPictures, "brevalo.pictures")

using Result = NetworkImageLoader::Result;
using Failure = NetworkImageLoader::Failure;

// The pictures of this run by address, decoded, up to kKeptKiB (the least
// recently used go first), and who waits for a fetch under way.
struct Pictures {
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const Result &)> done;
    };
    QCache<QUrl, QImage> kept{NetworkImageLoader::kKeptKiB};
    QHash<QUrl, QList<Waiter>> waiting;
};

Pictures &pictures()
{
    static Pictures shared; // on the UI thread only
    return shared;
}

Result decoded(const network::Answer &answer)
{
    if (answer.failure) {
        // The address may carry a query with a key; the log names the host and path only.
        qCWarning(lcPictures) << "Picture not loaded:" << answer.failure->name << answer.failure->message;
        return {QImage(), answer.failure->kind == network::Failure::Kind::AnswerTooLarge
                              ? Failure::tooLarge
                              : Failure::unreachable};
    }
    untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
    std::optional<QImage> image = untrusted_bytes::decodeImage(answer.body, &why);
    if (image)
        return {std::move(*image), Failure::none};
    return {QImage(), why == untrusted_bytes::Refusal::tooLarge ? Failure::tooLarge : Failure::notAPicture};
}

// The answer decoded; a picture is kept for the requests that follow.
Result keptAnswer(const QUrl &url, const network::Answer &answer)
{
    Result result = decoded(answer);
    const qsizetype kib = std::max<qsizetype>(1, result.image.sizeInBytes() / 1024);
    if (!result.image.isNull() && kib <= NetworkImageLoader::kKeptKiB)
        pictures().kept.insert(url, new QImage(result.image), kib);
    return result;
}

} // namespace

NetworkImageLoader::Limits &NetworkImageLoader::limits()
{
    static Limits current;
    return current;
}

void NetworkImageLoader::fetch(const QUrl &url, QObject *context, std::function<void(const QImage &)> done)
{
    load(url, true, context, [done = std::move(done)](const Result &result) { done(result.image); });
}

void NetworkImageLoader::load(const QUrl &url, bool cached, QObject *context,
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
    const Limits bounds = limits();
    if (!cached) {
        module->fetch(
            {url, false, bounds.maxBytes, bounds.deadline}, context,
            [url, done = std::move(done)](network::Answer answer) { done(keptAnswer(url, answer)); });
        return;
    }
    if (const QImage *kept = pictures().kept.object(url)) {
        QTimer::singleShot(0, context, [done = std::move(done), image = *kept] { done(Result{image}); });
        return;
    }
    QList<Pictures::Waiter> &waiting = pictures().waiting[url];
    waiting.append({context, std::move(done)});
    if (waiting.size() > 1)
        return; // the fetch under way answers this one too
    // The fetch belongs to the run, not to the first who asked: the others
    // wait for it as well.
    module->fetch({url, true, bounds.maxBytes, bounds.deadline}, QCoreApplication::instance(),
                  [url](network::Answer answer) {
                      const Result result = keptAnswer(url, answer);
                      // Taken first: an answer may ask for the address again.
                      for (const Pictures::Waiter &waiter : pictures().waiting.take(url))
                          if (waiter.context)
                              waiter.done(result);
                  });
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
