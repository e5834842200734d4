/*
 * Owns the process-wide set of services and fills it with the desktop implementations.
 */
#include "platform/platform_services.h"

#include "platform/desktop_services.h"

namespace platform {

// Fills every slot at once, because the getters dereference them without a check.
PlatformServices::PlatformServices()
{
    reset();
}
PlatformServices::~PlatformServices() = default;

// Replaces all the objects, including any set by hand; a reference taken from a getter before this
// dangles unless someone else still owns its object.
void PlatformServices::reset()
{
    _push = std::make_shared<DesktopPushMessaging>();
    _badge = std::make_shared<DesktopAppBadge>();
    _biometrics = std::make_shared<DesktopBiometricAuth>();
    _display = std::make_shared<DesktopDisplayRefresh>();
    _urls = std::make_shared<DesktopUrlLauncher>();
    _documents = std::make_shared<DesktopDocumentFolder>();
    _share = std::make_shared<DesktopShareService>();
    _files = std::make_shared<DesktopFilePicker>();
    _geocoder = std::make_shared<DesktopGeocoder>();
}

PlatformServices &services()
{
    static PlatformServices instance;
    return instance;
}

} // namespace platform
