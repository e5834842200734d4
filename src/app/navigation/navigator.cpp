#include "app/navigation/navigator.h"

#include "app/core/registry.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/view/userauth/logout_dialog.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace navigation {

namespace {
constexpr int kSnackbarMs = 3000;
}

Navigator::Navigator(QStackedWidget *stack, QObject *parent) : QObject(parent), _stack(stack)
{
    _snackTimer = new QTimer(this);
    _snackTimer->setSingleShot(true);
    connect(_snackTimer, &QTimer::timeout, this, [this] {
        if (_snackbar)
            _snackbar->hide();
    });
}

Navigator::~Navigator() = default;

void Navigator::push(QWidget *page)
{
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    emit pageChanged(page);
}

void Navigator::pop()
{
    if (_stack->count() <= 1)
        return;
    QWidget *top = _stack->widget(_stack->count() - 1);
    _stack->removeWidget(top);
    top->deleteLater();
    _stack->setCurrentIndex(_stack->count() - 1);
    emit pageChanged(_stack->currentWidget());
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

void Navigator::showSnackbar(const QString &title, const QString &message)
{
    _snackbars.append({title, message});
    if (!_snackbar) {
        _snackbar = new QFrame(_stack);
        _snackbar->setObjectName(QStringLiteral("snackbar"));
        _snackbar->setAutoFillBackground(true);
        _snackbar->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(_snackbar);
        _snackTitle = new QLabel(_snackbar);
        QFont bold = _snackTitle->font();
        bold.setBold(true);
        _snackTitle->setFont(bold);
        _snackMessage = new QLabel(_snackbar);
        _snackMessage->setWordWrap(true);
        layout->addWidget(_snackTitle);
        layout->addWidget(_snackMessage);
    }
    _snackTitle->setText(title);
    _snackMessage->setText(message);
    placeSnackbar();
    _snackbar->show();
    _snackbar->raise();
    _snackTimer->start(kSnackbarMs);
    emit snackbarShown(title, message);
}

QString Navigator::lastSnackbarMessage() const
{
    return _snackbars.isEmpty() ? QString() : _snackbars.last().message;
}

void Navigator::placeSnackbar()
{
    const int margin = 12;
    const int width = qMax(200, _stack->width() - 2 * margin);
    _snackbar->setFixedWidth(width);
    _snackbar->adjustSize();
    _snackbar->move(margin, qMax(0, _stack->height() - _snackbar->height() - margin));
}

void Navigator::showDialog(QDialog *dialog)
{
    dialog->setParent(_stack->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    _dialogs.append(dialog);
    dialog->open();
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
