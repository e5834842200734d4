/*
 * Decides which addresses a launcher may open: absolute ones with a host, over http or https.
 */
#include "platform/services.h"

namespace platform {

bool UrlLauncher::isLaunchable(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace platform
