#include "app/ui/widget/network_image_loader.h"

#include "platform/tls_trust.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

QNetworkAccessManager &NetworkImageLoader::manager()
{
    static QNetworkAccessManager *shared = [] {
        auto *manager = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/images"));
        manager->setCache(cache);
        return manager;
    }();
    return *shared;
}

void NetworkImageLoader::fetch(const QUrl &url, QObject *context, std::function<void(const QImage &)> done)
{
    QPointer<QObject> guard(context);
    const QString scheme = url.scheme().toLower();
    // Server-given addresses only ever name pictures on the web, never local files.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        QTimer::singleShot(0, context, [done] { done(QImage()); });
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(platform::TlsTrust::configuration());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setTransferTimeout(60000);
    QNetworkReply *reply = manager().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done = std::move(done)] {
        reply->deleteLater();
        if (!guard)
            return;
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image = QImage::fromData(reply->readAll());
        done(image);
    });
}
