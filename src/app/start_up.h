#pragma once

// The start-up sequence: everything the first screen and every later screen
// take for granted, prepared in a fixed order before the application root
// runs. Each step is a virtual operation so tests can watch the order; a
// step finishes before the next begins.

#include <qcoro/qcorotask.h>

#include <memory>

class MySharedPreferences;

class StartUp {
public:
    static inline const QString kCurrentVersion = QStringLiteral("2.6.0");

    virtual ~StartUp() = default;

    // Runs every step up to the theme and locale; the caller then runs the
    // root. A failing step ends the sequence with its exception.
    QCoro::Task<> run();

protected:
    // The application's names, which the preferences file is found by.
    virtual void initBinding();
    // Mobile only: push messaging, its background handler, the foreground
    // presentation and the notification permission.
    virtual void initPushMessaging();
    virtual void installHttpOverrides();
    virtual std::shared_ptr<MySharedPreferences> loadPreferences();
    // Desktop only: clears every preference after an update from a release
    // older than the current one.
    virtual void resetAfterUpdate(MySharedPreferences &preferences);
    virtual void registerStores(std::shared_ptr<MySharedPreferences> preferences);
    virtual void registerGet();
    virtual QCoro::Task<> registerBoxAdapters();
    // Only when a server is set up (a stored "code" other than 0).
    virtual QCoro::Task<> openBoxes();
    virtual void staticStorage();
    virtual QCoro::Task<> openSettingsBox();
    virtual void createThemeAndLocale();
};
