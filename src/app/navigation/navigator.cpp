#include "app/navigation/navigator.h"

#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/snackbar.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/view/userauth/logout_dialog.h"

#include <QDialog>
#include <QHash>
#include <QLocale>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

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

} // namespace

Navigator::Navigator(QStackedWidget *stack, QObject *parent) : QObject(parent), _stack(stack)
{
    _snackTimer = new QTimer(this);
    _snackTimer->setSingleShot(true);
    connect(_snackTimer, &QTimer::timeout, this, [this] {
        if (_snackbar)
            _snackbar->hide();
    });
}

Navigator::~Navigator()
{
    // A snackbar shown over a dialog is a window of its own.
    if (_snackbar && _snackbar->isWindow())
        delete _snackbar.data();
}

void Navigator::push(QWidget *page)
{
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    emit pageChanged(page);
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
    _stack->removeWidget(top);
    top->deleteLater();
    _stack->setCurrentIndex(_stack->count() - 1);
    emit pageChanged(_stack->currentWidget());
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

void Navigator::showSnackbar(const QString &title, const QString &message, int durationMs)
{
    showSnackbar(title, message, kindOfTitle(title), durationMs);
}

void Navigator::showSnackbar(const QString &title, const QString &message, SnackbarKind kind, int durationMs)
{
    const QString kept = message.left(kKeptMessage);
    _snackbars.append({title, kept, kind, durationMs});
    // Over an open dialog the snackbar is a window of its own, placed beside
    // the dialog; otherwise it sits at the bottom of the page.
    const bool overDialog = !openDialogs().isEmpty();
    if (_snackbar) {
        _snackbar->hide();
        _snackbar->deleteLater();
    }
    _snackbar = new Snackbar(overDialog ? nullptr : _stack);
    if (overDialog) {
        _snackbar->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        _snackbar->setAttribute(Qt::WA_ShowWithoutActivating);
        _snackbar->setLayoutDirection(_stack->layoutDirection());
        _snackbar->setFont(_stack->font());
    }
    _snackbar->setFixedWidth(snackbarWidth(_stack->width()));
    _snackbar->setContent(title, message, kind, _stack->palette());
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
    const int width = snackbarWidth(_stack->width());
    _snackbar->fitToWidth(width);
    const int height = _snackbar->height();
    if (!_snackbar->isWindow()) {
        _snackbar->move(kMargin, qMax(0, _stack->height() - height - kMargin));
        return;
    }
    // Global places to try, best first: the bottom and the top of the
    // window, then below and above the dialogs; the first that covers no
    // dialog (and lies on the screen, when one does) is taken.
    const QRect window(_stack->mapToGlobal(QPoint(0, 0)), _stack->size());
    QRect dialogs;
    for (QDialog *dialog : openDialogs())
        dialogs |= dialog->frameGeometry();
    const int left = window.left() + kMargin;
    const QList<QRect> places = {
        QRect(left, window.bottom() - kMargin - height, width, height),
        QRect(left, window.top() + kMargin, width, height),
        QRect(left, dialogs.bottom() + kMargin, width, height),
        QRect(left, dialogs.top() - kMargin - height, width, height),
    };
    const QScreen *screen = _stack->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    auto free = [&](const QRect &place) { return !place.intersects(dialogs); };
    QRect chosen = places.last();
    bool found = false;
    for (const QRect &place : places) {
        if (free(place) && (available.isNull() || available.contains(place))) {
            chosen = place;
            found = true;
            break;
        }
    }
    if (!found) {
        for (const QRect &place : places) {
            if (free(place)) {
                chosen = place;
                break;
            }
        }
    }
    _snackbar->move(chosen.topLeft());
}

void Navigator::showDialog(QDialog *dialog, Dismiss dismiss)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _dialogs.append(dialog);
    if (dismiss == Dismiss::byOutsideClick) {
        // A popup takes every click while it is open; a click outside closes
        // it (QDialog then rejects) and is not replayed to what lies below.
        QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : _stack->window();
        dialog->setParent(owner, Qt::Popup);
        dialog->setAttribute(Qt::WA_NoMouseReplay);
        dialog->show();
        const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    } else {
        dialog->setParent(_stack->window(), dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
    }
    emit dialogShown(dialog);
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

void Navigator::showLogoutDialog(BaseController &controller)
{
    LogoutDialog::open(*this, controller);
}

void Navigator::switchLanguage(const QString &name)
{
    if (core::Locator::isRegistered<MyLocale>())
        core::Locator::get<MyLocale>().switchLocal(name);
    else
        qWarning("No locale holder; the interface language stays");
}

} // namespace navigation
