#include "app/ui/widget/network_image_loader.h"

#include "app/data/network/network_module.h"

#include <QTimer>

void NetworkImageLoader::fetch(const QUrl &url, QObject *context, std::function<void(const QImage &)> done)
{
    const QString scheme = url.scheme().toLower();
    const network::Module *module = nullptr;
    // Server-given addresses only ever name pictures on the web, never local files.
    if (url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
        module = network_module::get();
    if (!module) {
        QTimer::singleShot(0, context, [done] { done(QImage()); });
        return;
    }
    module->fetch(url, true, context, [done = std::move(done)](std::optional<QByteArray> bytes) {
        done(bytes ? QImage::fromData(*bytes) : QImage());
    });
}
