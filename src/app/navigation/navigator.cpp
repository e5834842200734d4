#include "app/navigation/navigator.h"

#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/dialog_frame.h"
#include "app/navigation/page_keys.h"
#include "app/navigation/screen_fit.h"
#include "app/navigation/snackbar.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/drawer_overlay.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/logout_dialog.h"
#include "platform/dialog_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <optional>

namespace navigation {

namespace {

constexpr int kMargin = 12;
// A message is kept for observers up to this length; the snackbar shows less.
constexpr qsizetype kKeptMessage = 4096;

int snackbarWidth(int pageWidth)
{
    return qMax(200, pageWidth - 2 * kMargin);
}

// "Failed!" and "Success!" in every interface language.
SnackbarKind kindOfTitle(const QString &title)
{
    static const auto titles = [] {
        QHash<QString, SnackbarKind> kinds;
        for (const char *code : {"en", "ar", "de", "es", "fr", "nl"}) {
            const auto table = lookupAppLocalizations(QLocale(QString::fromLatin1(code)));
            kinds.insert(table->failed(), SnackbarKind::failure);
            kinds.insert(table->success(), SnackbarKind::success);
        }
        return kinds;
    }();
    return titles.value(title.trimmed(), SnackbarKind::plain);
}

// Marks a dialog that a click outside it closes.
constexpr char kOutsideClickProperty[] = "closesOnOutsideClick";

// The page's own way back, when it has one on screen: its back arrow, else
// its close button.
QAbstractButton *ownWayBack(QWidget *page)
{
    for (const char *name : {"backButton", "closeButton"})
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>(QLatin1String(name)))
            if (button->isVisibleTo(page) && button->isEnabled())
                return button;
    return nullptr;
}

} // namespace

Navigator *&Navigator::dialogHostOwner()
{
    static Navigator *owner = nullptr;
    return owner;
}

Navigator::Navigator(QStackedWidget *stack, QObject *parent) : QObject(parent), _stack(stack)
{
    _snackTimer = new QTimer(this);
    _snackTimer->setSingleShot(true);
    connect(_snackTimer, &QTimer::timeout, this, [this] {
        if (_snackbar)
            _snackbar->hide();
    });
    // Escape, Alt+Left and the mouse back button reach the window's focus
    // widget first; one filter for the whole application sees them all.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->installEventFilter(this);
    _keys = new PageKeys(*this);
    // Dialogs from below navigation (the platform layer's, the shared
    // widgets' questions) show through the newest navigator.
    dialogHostOwner() = this;
    platform::setDialogHost([this](QDialog *dialog, platform::DialogDismiss dismiss) {
        if (dismiss == platform::DialogDismiss::byOutsideClick)
            showPageDialog(dialog);
        else
            showDialog(dialog, Dismiss::byButtons);
    });
}

Navigator::~Navigator()
{
    if (dialogHostOwner() == this) {
        platform::setDialogHost({});
        dialogHostOwner() = nullptr;
    }
    // A snackbar shown over a dialog lives in the window or the dialog.
    delete _snackbar.data();
}

void Navigator::pagesChanged()
{
    if (_snackbar && _snackbar->isVisible())
        _snackbar->raise();
    _keys->pageShown(_stack->currentWidget());
    emit pageChanged(_stack->currentWidget());
}

void Navigator::push(QWidget *page)
{
    if (QWidget *below = current()) {
        QWidget *focus = _stack->window()->focusWidget();
        if (focus && below->isAncestorOf(focus)) {
            _openers[page] = Opener{focus, below, focus->objectName()};
            connect(page, &QObject::destroyed, this, [this, page] { _openers.erase(page); });
        }
    }
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    pagesChanged();
}

void Navigator::push(QWidget *page, ResultHandler onResult)
{
    if (onResult) {
        _resultHandlers[page] = std::move(onResult);
        connect(page, &QObject::destroyed, this, [this, page] { _resultHandlers.erase(page); });
    }
    push(page);
}

void Navigator::pop(const QVariant &result)
{
    if (_stack->count() <= 1)
        return;
    QWidget *top = _stack->widget(_stack->count() - 1);
    const auto handler = _resultHandlers.find(top);
    ResultHandler onResult;
    if (handler != _resultHandlers.end()) {
        onResult = std::move(handler->second);
        _resultHandlers.erase(handler);
    }
    pop();
    if (onResult)
        onResult(result);
}

void Navigator::pop()
{
    if (_stack->count() <= 1)
        return;
    QWidget *top = _stack->widget(_stack->count() - 1);
    _resultHandlers.erase(top);
    std::optional<Opener> opener;
    if (const auto found = _openers.find(top); found != _openers.end()) {
        opener = found->second;
        _openers.erase(found);
    }
    _stack->removeWidget(top);
    top->deleteLater();
    _stack->setCurrentIndex(_stack->count() - 1);
    if (opener)
        giveFocusBack(*opener);
    pagesChanged();
}

void Navigator::giveFocusBack(const Opener &opener)
{
    // Qt hands the focus of the page that goes to the first stop of the page
    // below (its back arrow or menu button, where the next Return leaves):
    // it goes back to what opened the page instead, or to the widget of the
    // same name where the page has built its rows again.
    if (!opener.page || opener.page != current())
        return;
    QWidget *widget = opener.widget;
    if (!widget && !opener.name.isEmpty()) {
        const QList<QWidget *> named = opener.page->findChildren<QWidget *>(opener.name);
        if (named.size() == 1)
            widget = named.first();
    }
    if (!widget || !widget->isVisibleTo(opener.page) || !widget->isEnabled())
        return;
    // Not from a dialog or a sheet that has it meanwhile.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != _stack->window())
        return;
    widget->setFocus(Qt::OtherFocusReason);
}

void Navigator::replaceTop(QWidget *page)
{
    if (_stack->count() > 0) {
        QWidget *top = _stack->widget(_stack->count() - 1);
        _stack->removeWidget(top);
        top->deleteLater();
    }
    push(page);
}

void Navigator::replaceAll(QWidget *page)
{
    while (_stack->count() > 0) {
        QWidget *w = _stack->widget(0);
        _stack->removeWidget(w);
        w->deleteLater();
    }
    push(page);
}

QWidget *Navigator::current() const
{
    return _stack->currentWidget();
}

int Navigator::depth() const
{
    return _stack->count();
}

QWidget *Navigator::pageAt(int i) const
{
    return _stack->widget(i);
}

QString Navigator::localizedTitle(const QString &title, SnackbarKind kind) const
{
    const AppLocalizations *texts = AppLocalizations::of(_stack);
    if (!texts)
        return title;
    if (kind == SnackbarKind::plain || kindOfTitle(title) != kind)
        return translatedKnownText(*texts, title);
    return kind == SnackbarKind::failure ? texts->failed() : texts->success();
}

void Navigator::showSnackbar(const QString &title, const QString &message, int durationMs)
{
    showSnackbar(title, message, kindOfTitle(title), durationMs);
}

void Navigator::showSnackbar(const QString &title, const QString &message, SnackbarKind kind, int durationMs)
{
    const QString kept = message.left(kKeptMessage);
    _snackbars.append({title, kept, kind, durationMs});
    // Controllers name "Failed!" and "Success!" without a widget to find the
    // texts by; the user reads them in the interface language.
    const QString shown = localizedTitle(title, kind);
    if (_snackbar) {
        _snackbar->hide();
        _snackbar->deleteLater();
    }
    _snackbar = new Snackbar(_stack);
    _snackbar->setFixedWidth(snackbarWidth(_stack->width()));
    // A failure's message the client makes in English reads in the interface language.
    const AppLocalizations *texts = AppLocalizations::of(_stack);
    _snackbar->setContent(shown, texts ? translatedKnownText(*texts, message) : message, kind,
                          _stack->palette());
    placeSnackbar();
    _snackbar->show();
    _snackbar->raise();
    _snackTimer->start(qMax(0, durationMs));
    emit snackbarShown(title, kept);
}

QString Navigator::lastSnackbarMessage() const
{
    return _snackbars.isEmpty() ? QString() : _snackbars.last().message;
}

Snackbar *Navigator::visibleSnackbar() const
{
    return _snackbar && _snackbar->isVisible() ? _snackbar.data() : nullptr;
}

void Navigator::placeSnackbar()
{
    Snackbar *snackbar = _snackbar;
    const auto hostIn = [snackbar](QWidget *host) {
        if (snackbar->parentWidget() != host)
            snackbar->setParent(host);
        // Over a dialog it stands on the dialog's own controls: a click goes
        // through to them.
        snackbar->setAttribute(Qt::WA_TransparentForMouseEvents, qobject_cast<QDialog *>(host) != nullptr);
    };
    const QList<QDialog *> dialogs = openDialogs();
    if (dialogs.isEmpty()) {
        hostIn(_stack);
        snackbar->fitToWidth(snackbarWidth(_stack->width()));
        snackbar->move(kMargin, qMax(0, _stack->height() - snackbar->height() - kMargin));
        return;
    }
    // Dialogs are windows of their own over the main window. The snackbar
    // stays inside the main window, above the backdrop that dims it, at the
    // bottom or else the top of the page where it covers no dialog; where
    // every such place is under a dialog (a dialog as large as the window),
    // it shows inside the topmost dialog, at its bottom. Either way it
    // moves with the window it is in, and never lies over another
    // application's window.
    QWidget *window = _stack->window();
    QRect covered;
    for (QDialog *dialog : dialogs)
        covered |= dialog->frameGeometry();
    const QRect page(_stack->mapTo(window, QPoint(0, 0)), _stack->size());
    snackbar->fitToWidth(snackbarWidth(page.width()));
    const int height = snackbar->height();
    const QList<QPoint> places = {
        QPoint(page.left() + kMargin, page.bottom() + 1 - kMargin - height),
        QPoint(page.left() + kMargin, page.top() + kMargin),
    };
    for (const QPoint &place : places) {
        const QRect onScreen(window->mapToGlobal(place), QSize(snackbar->width(), height));
        if (page.contains(QRect(place, onScreen.size())) && !onScreen.intersects(covered)) {
            hostIn(window);
            snackbar->move(place);
            return;
        }
    }
    QDialog *top = dialogs.last();
    hostIn(top);
    // Its texts are the page's: so is their direction, whatever the dialog's.
    snackbar->setLayoutDirection(_stack->layoutDirection());
    snackbar->fitToWidth(qMax(1, qMin(snackbarWidth(top->width()), top->width() - 2 * kMargin)));
    snackbar->move(kMargin, qMax(0, top->height() - snackbar->height() - kMargin));
}

void Navigator::showSnackbarAgain()
{
    placeSnackbar();
    _snackbar->show();
    _snackbar->raise();
}

QDialog *Navigator::showMessage(const QString &objectName, MessageText text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, _stack);
    box->setObjectName(objectName);
    box->setTextFormat(Qt::PlainText);
    const auto retranslate = [box, text = std::move(text)] {
        const AppLocalizations &texts = localizedTexts(box);
        box->setWindowTitle(texts.brevalo());
        box->setText(text(texts));
        box->button(QMessageBox::Ok)->setText(texts.ok());
    };
    retranslate();
    l10n::followLanguage(box, retranslate);
    showDialog(box);
    return box;
}

namespace {

// The focus mark shows from the start, not only after a Tab: a dialog that
// opens with a button focused shows which one Return presses. (Set once the
// dialog is shown: showing a window clears it.)
void showsFocusFromTheStart(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace

void Navigator::showDialog(QDialog *dialog, Dismiss dismiss)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A window does not take its parent's locale unless told to: with this an
    // open dialog hears a language switch (QEvent::LocaleChange) like the page
    // below it and re-reads its texts.
    dialog->setAttribute(Qt::WA_WindowPropagation);
    _dialogs.append(dialog);
    if (!dialog->findChild<DialogFrame *>(QString(), Qt::FindDirectChildrenOnly))
        new DialogFrame(dialog);
    if (!dialog->findChild<DialogFocusKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        new DialogFocusKeeper(dialog);
    connect(dialog, &QDialog::finished, this, &Navigator::updateBackdrop, Qt::QueuedConnection);
    // A snackbar shown in the dialog, or beside it, shows on for the rest of
    // its time where the dialog leaves room.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (_snackbar && _snackTimer->isActive() &&
            (_snackbar->isVisible() || _snackbar->parentWidget() == dialog))
            showSnackbarAgain();
    });
    connect(dialog, &QObject::destroyed, this, &Navigator::updateBackdrop, Qt::QueuedConnection);
    // When a dialog closes and no other window of the application has the
    // keyboard, the window below it takes the keyboard back: without a window
    // manager nothing else gives it, and what the user typed next (on the
    // sign-in page after a logout, say) would be lost.
    QPointer<QWidget> below(dialog->parentWidget() ? dialog->parentWidget()->window() : _stack->window());
    connect(dialog, &QDialog::finished, this, [dialog, below] {
        const QWidget *active = QApplication::activeWindow();
        if (active && active != dialog && active->isVisible())
            return;
        QTimer::singleShot(0, below, [below] {
            const QWidget *active = QApplication::activeWindow();
            if (below && below->isVisible() && (!active || !active->isVisible()))
                below->activateWindow();
        });
    });
    if (dismiss == Dismiss::byOutsideClick) {
        // No popup: a popup would close as soon as the dialog opens a window
        // of its own (the share dialog, a picker). The backdrop takes the
        // clicks outside instead, so none reaches the page below.
        dialog->setProperty(kOutsideClickProperty, true);
        QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : _stack->window();
        dialog->setParent(owner, Qt::Dialog | Qt::FramelessWindowHint);
        screen_fit::keepFitted(dialog);
        dialog->show();
        showsFocusFromTheStart(dialog);
        const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        dialog->activateWindow();
    } else {
        dialog->setParent(_stack->window(), dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
        screen_fit::keepFitted(dialog);
        dialog->open();
        showsFocusFromTheStart(dialog);
    }
    updateBackdrop();
    // A snackbar on screen comes out from under the new dialog and its backdrop.
    if (_snackbar && _snackbar->isVisible())
        showSnackbarAgain();
    emit dialogShown(dialog);
}

void Navigator::showPageDialog(QDialog *dialog)
{
    QPointer<QWidget> page(current());
    connect(this, &Navigator::pageChanged, dialog, [dialog, page](QWidget *shown) {
        if (shown != page)
            dialog->reject();
    });
    showDialog(dialog, Dismiss::byOutsideClick);
}

void Navigator::updateBackdrop()
{
    // Each window that an open dialog stands over is dimmed: the main window,
    // and a dialog that opened one of its own (the code dialog's help).
    const QList<QDialog *> open = openDialogs();
    QHash<QWidget *, QDialog *> topOver;
    for (QDialog *dialog : open)
        if (QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : _stack->window())
            topOver[owner] = dialog; // the later the higher
    for (auto it = _backdrops.begin(); it != _backdrops.end();) {
        if (!it.value()) {
            it = _backdrops.erase(it);
            continue;
        }
        if (!topOver.contains(it.key()))
            it.value()->hide();
        ++it;
    }
    for (auto it = topOver.cbegin(); it != topOver.cend(); ++it) {
        QPointer<DialogBackdrop> &backdrop = _backdrops[it.key()];
        if (!backdrop)
            backdrop = new DialogBackdrop(it.key());
        backdrop->show();
        backdrop->raise();
        QPointer<QDialog> top = it.value();
        if (top->property(kOutsideClickProperty).toBool())
            backdrop->setClickHandler([top] {
                if (top)
                    top->reject();
            });
        else
            backdrop->setClickHandler({});
    }
    // Above the backdrop of the window it shows in.
    if (_snackbar && _snackbar->isVisible())
        _snackbar->raise();
}

QWidget *Navigator::backdrop() const
{
    const auto found = _backdrops.constFind(_stack->window());
    return found != _backdrops.cend() && found.value() && found.value()->isVisible() ? found.value().data()
                                                                                     : nullptr;
}

bool Navigator::goBack()
{
    const QList<QDialog *> dialogs = openDialogs();
    if (!dialogs.isEmpty()) {
        dialogs.last()->reject();
        return true;
    }
    // A sheet over the window (ticket details, filters) closes before the page.
    const auto sheets = _stack->window()->findChildren<BottomSheet *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
        if ((*it)->isVisible()) {
            (*it)->dismiss();
            return true;
        }
    }
    QWidget *page = current();
    if (!page)
        return false;
    if (auto *overlay = page->findChild<DrawerOverlay *>()) {
        overlay->dismiss();
        return true;
    }
    if (QAbstractButton *button = ownWayBack(page)) {
        button->click();
        return true;
    }
    if (depth() > 1) {
        pop();
        return true;
    }
    return false;
}

bool Navigator::isBackGesture(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        return (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) ||
               (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier) || key->key() == Qt::Key_Back;
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
    default:
        return false;
    }
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && _snackbar && _snackbar->isVisible() &&
        (watched == _stack || watched == _stack->window() ||
         (qobject_cast<QDialog *>(watched) && openDialogs().contains(static_cast<QDialog *>(watched))))) {
        // Placed again where the window and the dialogs are now.
        showSnackbarAgain();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress)
        return false;
    if (!watched->isWidgetType())
        return false;
    // The press of the back button is answered at its release.
    const bool backPress =
        type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
    if (!backPress && !isBackGesture(event))
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    const QList<QDialog *> dialogs = openDialogs();
    auto *dialog = qobject_cast<QDialog *>(window);
    const bool ownDialog = dialog && dialogs.contains(dialog);
    if (window != _stack->window() && !ownDialog)
        return false;
    // A list that drops down, a menu or a completer closes itself first.
    if (QWidget *popup = QApplication::activePopupWidget();
        popup && !dialogs.contains(qobject_cast<QDialog *>(popup)))
        return false;
    if (backPress)
        return true;
    if (ownDialog) {
        dialog->reject();
        return true;
    }
    if (goBack())
        return true;
    // Nowhere to go back to: Alt+Left does nothing. A button would take it
    // for a plain Left and move the focus to the stop before it.
    const auto *key = type == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    return key && key->key() == Qt::Key_Left;
}

QList<QDialog *> Navigator::openDialogs() const
{
    QList<QDialog *> open;
    for (const auto &d : _dialogs)
        if (d && d->isVisible())
            open.append(d.data());
    return open;
}

void Navigator::closeDialogs()
{
    for (const auto &d : _dialogs)
        if (d)
            d->reject();
    _dialogs.clear();
}

LogoutDialog *Navigator::showLogoutDialog(QObject *owner, SignOut signOut)
{
    auto *dialog = new LogoutDialog;
    QPointer<QObject> target(owner);
    connect(dialog, &LogoutDialog::confirmed, dialog, [target, dialog, signOut = std::move(signOut)] {
        dialog->yesButton()->setEnabled(false);
        if (!target)
            return;
        // The sign-in page replaces the pages; the dialog is a window of its
        // own and goes when the sign-out is done.
        QCoro::connect(signOut(), dialog, [dialog] { dialog->close(); });
    });
    showDialog(dialog, Dismiss::byOutsideClick);
    return dialog;
}

void Navigator::switchLanguage(const QString &name)
{
    if (core::Locator::isRegistered<MyLocale>())
        core::Locator::get<MyLocale>().switchLocal(name);
    else
        qWarning("No locale holder; the interface language stays");
}

} // namespace navigation
