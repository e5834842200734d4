#pragma once

// One page stack for the whole window, and the one way to show snackbars and
// dialogs, so that tests can drive navigation and observe what was shown.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class AppLocalizations;
class LogoutDialog;
class QDialog;
class QStackedWidget;
class QTimer;
class QWidget;

namespace navigation {

enum class SnackbarKind;
class Snackbar;
class DialogBackdrop;
class PageKeys;

struct SnackbarRecord {
    QString title;
    QString message; // at most the first few KB of it
    SnackbarKind kind;
    int durationMs;
};

class Navigator : public QObject {
    Q_OBJECT
public:
    // The navigator shows pages in the given stack; it does not own the stack.
    explicit Navigator(QStackedWidget *stack, QObject *parent = nullptr);
    ~Navigator() override;

    // The widget of the page below that had the focus (the row or button
    // that opened the new page) has it again when the new page is popped.
    void push(QWidget *page);
    // The same, and onResult receives what the page hands back when it is
    // popped with a result (not when it leaves otherwise).
    using ResultHandler = std::function<void(const QVariant &result)>;
    void push(QWidget *page, ResultHandler onResult);
    // Removes the top page; the last page stays.
    void pop();
    // Removes the top page and hands the result to the handler it was pushed with.
    void pop(const QVariant &result);
    // Removes every page and shows this one.
    void replaceAll(QWidget *page);
    // Removes the top page and shows this one in its place; the pages below stay.
    void replaceTop(QWidget *page);
    QWidget *current() const;
    int depth() const;
    // The page at position i from the bottom (0), or null.
    QWidget *pageAt(int i) const;

    static constexpr int kSnackbarMs = 3000;

    // Shows a snackbar with a title and a message for durationMs. A title that
    // reads "Failed!" or "Success!" in one of the interface languages gives a
    // red or green snackbar. It shows inside the window, at the bottom of the
    // page; over open dialogs, where it covers none of them, else inside the
    // topmost dialog. It moves with the window it is in, and follows the
    // window's size and the dialogs' places while it shows.
    void showSnackbar(const QString &title, const QString &message, int durationMs = kSnackbarMs);
    void showSnackbar(const QString &title, const QString &message, SnackbarKind kind,
                      int durationMs = kSnackbarMs);
    const QList<SnackbarRecord> &snackbars() const { return _snackbars; }
    QString lastSnackbarMessage() const;
    // The snackbar on screen, or null.
    Snackbar *visibleSnackbar() const;

    // How a dialog may be closed besides its own buttons.
    enum class Dismiss {
        byButtons,      // only its buttons (and what the dialog itself allows)
        byOutsideClick, // also a click outside it, which counts as rejecting it
    };
    // Opens a dialog over the current page, framed, with the window behind
    // it dimmed; the navigator owns it until it closes. A dialog closed by
    // buttons only is window-modal; for one that a click outside closes, a
    // click on the dimmed window closes it without reaching the page.
    // Escape and the mouse back button close either (they reject it). The
    // dialog, its frame included, is held inside the screen's available area.
    void showDialog(QDialog *dialog, Dismiss dismiss = Dismiss::byButtons);
    QList<QDialog *> openDialogs() const;
    // A warning that stays until the user closes it (OK): for what the user
    // has to set right outside the application. The text is read from the
    // interface language's table, again at each language switch.
    using MessageText = std::function<QString(const AppLocalizations &)>;
    QDialog *showMessage(const QString &objectName, MessageText text);
    // The layer that dims the main window while a dialog is open, or null.
    QWidget *backdrop() const;
    void closeDialogs();

    QStackedWidget *stack() const { return _stack; }

    // The user's way back, as the back arrow, Escape, Alt+Left and the mouse
    // back button give it: closes the topmost open dialog, else an open side
    // drawer, else does what the page's own back arrow or close button does,
    // else leaves a page opened on top of another. False when there was
    // nothing to leave (the root page).
    bool goBack();

    // Asks the user to confirm the logout; "Yes" runs signOut (the
    // controller's BaseController::makeLogout) while owner lives. The dialog
    // stays until the sign-out is done and the sign-in page replaced every page.
    using SignOut = std::function<QCoro::Task<>()>;
    LogoutDialog *showLogoutDialog(QObject *owner, SignOut signOut);
    // Switches the running interface to a language of the language table
    // (by its display name) and stores it in the settings box.
    void switchLanguage(const QString &name);

signals:
    void pageChanged(QWidget *page);
    void snackbarShown(const QString &title, const QString &message);
    void dialogShown(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the snackbar in the widget it shows in (the page stack, the
    // window above a dialog's backdrop, or the topmost dialog) and places it there.
    void placeSnackbar();
    // The same for a snackbar on screen, after a change of the window or the dialogs.
    void showSnackbarAgain();
    // "Failed!" or "Success!" in any interface language reads in the current
    // one, and so does any other title the client makes ("Successed").
    QString localizedTitle(const QString &title, SnackbarKind kind) const;
    // After every page change: a new page must not cover the snackbar.
    void pagesChanged();
    void updateBackdrop();
    // A dialog from below navigation (the "Saved to" answer of a share, a
    // shared widget's question) that a click outside may close belongs to the
    // page it came from: over it like the app's own dialogs, nothing above the
    // drawer or the next page, and closed as soon as another page shows.
    void showPageDialog(QDialog *dialog);
    // The navigator that platform::showDialog hands dialogs to.
    static Navigator *&dialogHostOwner();
    // True when the event is one of the user's ways back.
    static bool isBackGesture(QEvent *event);

    QStackedWidget *_stack;
    QList<SnackbarRecord> _snackbars;
    QList<QPointer<QDialog>> _dialogs;
    QPointer<Snackbar> _snackbar;
    QHash<QWidget *, QPointer<DialogBackdrop>> _backdrops;
    QTimer *_snackTimer = nullptr;
    PageKeys *_keys = nullptr;
    std::map<QWidget *, ResultHandler> _resultHandlers;
    // Per page pushed, the widget that had the focus on the page below, and
    // its name for when that page has built its rows again meanwhile.
    struct Opener {
        QPointer<QWidget> widget;
        QPointer<QWidget> page;
        QString name;
    };
    std::map<QWidget *, Opener> _openers;
    void giveFocusBack(const Opener &opener);
};

} // namespace navigation
