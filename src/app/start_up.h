#pragma once

// The start-up sequence: everything the first screen and every later screen
// take for granted, prepared in a fixed order before the application root
// runs. Each step is a virtual operation so tests can watch the order; a
// step finishes before the next begins.
//
// Start-up always finishes: a per-server box that cannot be opened, a
// settings box that cannot be opened or another running copy holding the
// boxes end in a Result the caller shows, never in an exception. It never
// asks the secure store: a keyring that answers late or not at all must not
// hold the window back (the root checks the stored session's token).

#include "app/constants/app_global.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class AppLocalizations;
class MySharedPreferences;

class StartUp {
public:
    static inline const QString kCurrentVersion = app_global::kAppVersion;

    // A message for the user, read from the text table of the language it is
    // shown in (again at each language switch): start-up ends before the
    // window and its language exist.
    using Message = std::function<QString(const AppLocalizations &)>;

    struct Result {
        enum class Kind {
            ready,        // everything is in place
            boxesFailed,  // the server's boxes could not be opened: server set-up, and a message with the
                          // reason
            storeFailed,  // the settings box could not be opened: theme and language are the defaults
            boxesLimited, // the server's boxes are open, but some of them could not be opened (their
                          // screens say so) or their folder cannot be written: a message says which and why
            anotherCopy,  // another running copy holds the boxes: this copy ends
        };
        Kind kind = Kind::ready;
        // What failed and what to do; empty when ready.
        Message message;

        QString text(const AppLocalizations &texts) const { return message ? message(texts) : QString(); }
    };
    // On mobile the push background entry holds the message box for the few
    // milliseconds it takes to store one message: a box found locked there is
    // tried again this often, for this long, before start-up gives way.
    static constexpr std::chrono::milliseconds kLockRetry{50};
    static constexpr std::chrono::milliseconds kLockWait{1500};

    // What to do when the settings box cannot be written: names the folder
    // it is kept in.
    static QString storeAdvice(const AppLocalizations &texts);
    // The same for the server's boxes.
    static QString boxesAdvice(const AppLocalizations &texts);
    // What a box holding data of a newer version means, naming the box.
    static QString newerDataAdvice(const AppLocalizations &texts, const QString &box);
    // What a box holds, in the user's words ("alerts"), by its file's name;
    // the name itself for a box this version does not know.
    static QString storedContent(const AppLocalizations &texts, const QString &box);
    // The system's reason for a failure on the file system (as the box store
    // keeps it, in the system's words) in the user's words: the common ones
    // translated, any other quoted after a sentence of the table's.
    static QString systemReason(const AppLocalizations &texts, const QString &reason);

    virtual ~StartUp() = default;

    // Runs every step up to the theme and locale; the caller then runs the
    // root, or ends for another running copy. Never throws.
    QCoro::Task<Result> run();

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

private:
    // openBoxes(), waiting out a lock on mobile (see kLockWait).
    QCoro::Task<> openBoxesWhenFree();
};
