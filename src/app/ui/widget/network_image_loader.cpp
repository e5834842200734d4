#include "app/ui/widget/network_image_loader.h"

#include "app/data/network/network_module.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/l10n/app_localizations.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcPictures, "brevalo.pictures")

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
    const network::Fetch wanted{url, cached, bounds.maxBytes, bounds.deadline};
    module->fetch(wanted, context, [done = std::move(done)](network::Answer answer) {
        if (answer.failure) {
            // The address may carry a query with a key; the log names the host and path only.
            qCWarning(lcPictures) << "Picture not loaded:" << answer.failure->name << answer.failure->message;
            done(Result{QImage(), answer.failure->kind == network::Failure::Kind::AnswerTooLarge
                                      ? Failure::tooLarge
                                      : Failure::unreachable});
            return;
        }
        untrusted_bytes::Refusal why = untrusted_bytes::Refusal::unreadable;
        std::optional<QImage> image = untrusted_bytes::decodeImage(answer.body, &why);
        if (image)
            done(Result{std::move(*image), Failure::none});
        else
            done(Result{QImage(), why == untrusted_bytes::Refusal::tooLarge ? Failure::tooLarge
                                                                            : Failure::notAPicture});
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
