#pragma once

// One page stack for the whole window, and the one way to show snackbars and
// dialogs, so that tests can drive navigation and observe what was shown.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class BaseController;
class QDialog;
class QLabel;
class QStackedWidget;
class QTimer;
class QWidget;
class QFrame;

namespace navigation {

struct SnackbarRecord {
    QString title;
    QString message;
};

class Navigator : public QObject {
    Q_OBJECT
public:
    // The navigator shows pages in the given stack; it does not own the stack.
    explicit Navigator(QStackedWidget *stack, QObject *parent = nullptr);
    ~Navigator() override;

    void push(QWidget *page);
    // Removes the top page; the last page stays.
    void pop();
    // Removes every page and shows this one.
    void replaceAll(QWidget *page);
    QWidget *current() const;
    int depth() const;
    // The page at position i from the bottom (0), or null.
    QWidget *pageAt(int i) const;

    // Shows a snackbar with a title and a message for a few seconds.
    void showSnackbar(const QString &title, const QString &message);
    const QList<SnackbarRecord> &snackbars() const { return _snackbars; }
    QString lastSnackbarMessage() const;

    // Opens a dialog window-modal over the current page; the navigator owns it
    // until it closes.
    void showDialog(QDialog *dialog);
    QList<QDialog *> openDialogs() const;
    void closeDialogs();

    QStackedWidget *stack() const { return _stack; }

    // Asks the user to confirm the logout; "Yes" starts the controller's
    // sign-out (BaseController::makeLogout).
    void showLogoutDialog(BaseController &controller);
    // Switches the running interface to a language of the language table
    // (by its display name) and stores it in the settings box.
    void switchLanguage(const QString &name);

signals:
    void pageChanged(QWidget *page);
    void snackbarShown(const QString &title, const QString &message);
    void dialogShown(QDialog *dialog);

private:
    void placeSnackbar();

    QStackedWidget *_stack;
    QList<SnackbarRecord> _snackbars;
    QList<QPointer<QDialog>> _dialogs;
    QPointer<QFrame> _snackbar;
    QLabel *_snackTitle = nullptr;
    QLabel *_snackMessage = nullptr;
    QTimer *_snackTimer = nullptr;
};

} // namespace navigation
