#include "platform/fake_services.h"

#include "platform/platform.h"
#include "platform/platform_services.h"

namespace platform {

QString FakeShare::shareFile(const QString &fileName, const QByteArray &data, const QString &text)
{
    const QString dir = folder.isEmpty() ? services().documents().path() : folder;
    const QString path = writeIntoFolder(dir, fileName, data);
    if (!path.isEmpty())
        shared << Shared{path, text};
    return path;
}

PlatformFakes::PlatformFakes(const QString &documentsDir)
    : documents(std::make_shared<FakeDocumentFolder>(documentsDir))
{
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
    services().reset();
    forceMobile(std::nullopt);
}

} // namespace platform
