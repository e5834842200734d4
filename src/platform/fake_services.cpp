/*
 * Puts the recording fakes in place of the current services for the life of one object, and
 * filters what the fake share records.
 */
#include "platform/fake_services.h"

#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QDir>

namespace platform {

void FakeShareService::offer(const QStringList &paths, const QString &text, const QRect &origin)
{
    QStringList written;
    // Empty paths stand for failed writes and are left out: {"", "a.png"} records one offer of
    // a.png, {""} records none.
    for (const QString &path : paths)
        if (!path.isEmpty())
            written << path;
    if (!written.isEmpty())
        offers << Offer{written, text, origin};
}

PlatformFakes::PlatformFakes(const QString &documentsDir)
    : documents(std::make_shared<FakeDocumentFolder>(documentsDir)),
      share(std::make_shared<FakeShareService>(QDir(documentsDir).filePath(QStringLiteral("cache/share"))))
{
    // The geocoder is left as it is; a test that needs a fake one calls setGeocoder(), and the
    // destructor's reset() removes that too.
    PlatformServices &s = services();
    s.setPush(push);
    s.setBadge(badge);
    s.setBiometrics(biometrics);
    s.setDisplay(display);
    s.setUrls(urls);
    s.setDocuments(documents);
    s.setShare(share);
    s.setFiles(files);
}

PlatformFakes::~PlatformFakes()
{
    // Both settings are process-wide, so a side forced during the test would otherwise carry over
    // into the next one.
    services().reset();
    forceMobile(std::nullopt);
}

} // namespace platform
