/*
 * A registry with one shared pointer per service interface, reached through the process-wide
 * services(). Construction and reset() fill each slot with a desktop object, and a setter swaps a
 * single slot. Callers fetch a service through its getter when they need it, so a swap takes
 * effect at their next fetch.
 */
#pragma once

#include "platform/geocoder.h"
#include "platform/services.h"
#include "platform/share_service.h"

#include <memory>

namespace platform {

// Hands out the current platform services. Start-up keeps the desktop ones;
// tests install fakes with the setters (or PlatformFakes in fake_services.h).
class PlatformServices {
public:
    PlatformServices();
    ~PlatformServices();

    // The getters return a plain reference without ownership: it lasts only while the slot or
    // another owner keeps the object, so fetch it again after a setter or reset().
    PushMessaging &push() { return *_push; }
    AppBadge &badge() { return *_badge; }
    BiometricAuth &biometrics() { return *_biometrics; }
    DisplayRefresh &display() { return *_display; }
    UrlLauncher &urls() { return *_urls; }
    DocumentFolder &documents() { return *_documents; }
    ShareService &share() { return *_share; }
    FilePicker &files() { return *_files; }
    Geocoder &geocoder() { return *_geocoder; }

    // The setters share ownership, so a test can keep its own pointer and read what its fake
    // recorded. The pointer must not be null, since the getter dereferences it.
    void setPush(std::shared_ptr<PushMessaging> s) { _push = std::move(s); }
    void setBadge(std::shared_ptr<AppBadge> s) { _badge = std::move(s); }
    void setBiometrics(std::shared_ptr<BiometricAuth> s) { _biometrics = std::move(s); }
    void setDisplay(std::shared_ptr<DisplayRefresh> s) { _display = std::move(s); }
    void setUrls(std::shared_ptr<UrlLauncher> s) { _urls = std::move(s); }
    void setDocuments(std::shared_ptr<DocumentFolder> s) { _documents = std::move(s); }
    void setShare(std::shared_ptr<ShareService> s) { _share = std::move(s); }
    void setFiles(std::shared_ptr<FilePicker> s) { _files = std::move(s); }
    void setGeocoder(std::shared_ptr<Geocoder> s) { _geocoder = std::move(s); }

    // Back to the desktop implementations.
    void reset();

private:
    std::shared_ptr<PushMessaging> _push;
    std::shared_ptr<AppBadge> _badge;
    std::shared_ptr<BiometricAuth> _biometrics;
    std::shared_ptr<DisplayRefresh> _display;
    std::shared_ptr<UrlLauncher> _urls;
    std::shared_ptr<DocumentFolder> _documents;
    std::shared_ptr<ShareService> _share;
    std::shared_ptr<FilePicker> _files;
    std::shared_ptr<Geocoder> _geocoder;
};

// Built on the first call. The slots have no lock, so install services before other threads use
// them.
PlatformServices &services();

} // namespace platform
