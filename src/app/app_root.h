#pragma once

// The application root: the window with its page stack, theme, language and
// initial binding, and Navigation, the page that chooses the first screen
// from what is stored each time it is built.

#include "app/binding/base_binding.h"
#include "app/navigation/menu_page.h"
#include "app/start_up.h"

#include <QMessageBox>
#include <QWidget>

#include <memory>

class PushReceiver;
class QMainWindow;
class SessionCheckPage;
class SettingsStore;

namespace navigation {
class Navigator;
}

// Shows the page of the first-screen choice, read afresh at every build.
class Navigation : public QWidget {
    Q_OBJECT
public:
    explicit Navigation(QWidget *parent = nullptr);

    const MenuPage &choice() const { return _choice; }
    QWidget *page() const { return _page; }

private:
    MenuPage _choice;
    QWidget *_page;
};

class App {
public:
    static inline const QString kTitle = QStringLiteral("BREVALO");

    // Start-up has registered the store holders, opened the boxes it could
    // and created the theme and locale singletons.
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // Shows the window; once its first frame is drawn the user's number
    // format is applied.
    void show();

    // Tells what start-up could not do. When the server's boxes did not open
    // the root shows the server set-up page already (a server without open
    // boxes counts as not set up) and a "Failed!" snackbar says why; when the
    // settings could not be opened a message names the file and what to do.
    void showStartUpProblem(const StartUp::Result &result);

    // A plain-text start-up message titled with the application's name, in
    // the stored language (or the system's where that cannot be read) and
    // following every later language switch.
    static QMessageBox *startUpMessage(QMessageBox::Icon icon, const StartUp::Message &message,
                                       QWidget *parent = nullptr);

    QMainWindow *window() const { return _window.get(); }
    navigation::Navigator &navigator() const { return *_navigator; }
    const BaseBinding &binding() const { return _binding; }
    PushReceiver *pushReceiver() const { return _pushReceiver; }

private:
    void applyLocale();
    // The home page; with a stored session, once the secure store has said
    // whether its token is still there (the session is dropped where not),
    // and the session check page until then. Where the store gives no answer
    // the session stays, and the session check page says so until the user
    // tries again.
    void showFirstPage();
    // Asks the store for the stored session's token, on the page shown
    // (none yet: one is shown where the answer does not come at once).
    void checkSession(SessionCheckPage *shown);
    void showSessionOutcome(bool answered, SessionCheckPage *shown);
    // A new session check page, shown.
    SessionCheckPage *sessionCheckPage();
    static QWidget *homePage();

    std::unique_ptr<QMainWindow> _window;
    std::shared_ptr<navigation::Navigator> _navigator;
    std::shared_ptr<SettingsStore> _settings;
    BaseBinding _binding;
    PushReceiver *_pushReceiver = nullptr; // mobile only; owned by the window
};

// Builds and shows the application root after start-up. When even that fails
// (nothing is on screen yet) a message box names what failed and what to do,
// and closing it ends the application: never a process without a window.
// Returns null in that case.
std::unique_ptr<App> launchApp(const StartUp::Result &result);

// Ends the application once its event loop has returned (the window closed,
// or nothing started): a read or write under way on the app's worker is
// given up at its next step, the window leaves the screen at once, and the
// shared objects end while the application object still exists (network
// client, box store, preferences: the preferences are written out, a box
// write that did not end is cut off, so each box is as it was before it,
// and every box's lock is freed for the next start). The worker is waited
// for last, at most kEndWaitMs; returns whether it was idle by then.
// The network work in flight ends before the shared objects (each request
// fails as cancelled, and later ones fail at once) unless endNetwork is
// false: a test that goes on with the network after it.
inline constexpr int kEndWaitMs = 2000;
bool endApplication(std::unique_ptr<App> app, bool endNetwork = true);
