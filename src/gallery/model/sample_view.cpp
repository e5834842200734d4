#include "gallery/model/sample_view.h"

#include "gallery/model/model.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <exception>

namespace {

// Awaits task and turns its failure into the view's failure message.
QCoro::Task<> guarded(QPointer<SampleView> view, QCoro::Task<> task)
{
    QString message;
    try {
        co_await std::move(task);
        co_return;
    } catch (...) {
        message = SampleView::describeFailure(std::current_exception());
    }
    if (view)
        view->showFailure(message);
    else
        qWarning() << "Sample step failed after its view was closed:" << message;
}

} // namespace

ViewState::~ViewState() = default;

void ViewState::setState(const std::function<void()> &change)
{
    if (!_view || !_mounted)
        return;
    if (_view->runGuarded(change))
        _view->scheduleRebuild();
}

bool ViewState::runAction(const std::function<void()> &action)
{
    if (!_view || !_mounted)
        return false;
    return _view->runGuarded(action);
}

void ViewState::runTask(QCoro::Task<> task)
{
    // The coroutine runs on by itself; the returned task may be dropped.
    guarded(QPointer<SampleView>(_view), std::move(task));
}

void SampleViewState::initState()
{
    model = &SampleModel::instance();
    isCardView = true;
}

void SampleViewState::dispose()
{
    if (model)
        model->setFirstFlag(true);
}

SampleView::SampleView(QString key, QWidget *parent) : QWidget(parent), _key(std::move(key))
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _failure = new QLabel(this);
    _failure->setObjectName(QStringLiteral("sampleFailure"));
    _failure->setTextFormat(Qt::PlainText);
    _failure->setWordWrap(true);
    _failure->setStyleSheet(QStringLiteral("QLabel { background: #B3261E; color: white; padding: 6px; }"));
    _failure->hide();
    // Below the content, in a room of its own: laid over the content it hid
    // the lines and buttons under it, and above the content it pushed every
    // button down as it came and went. Taken from the content's foot, it
    // leaves the content where it stands, so a button is where it was for
    // the next press.
    _layout->addWidget(_failure);
}

SampleView::~SampleView()
{
    dispose();
    // The content's handlers may point into the state: drop them first.
    delete _content.data();
}

void SampleView::ensureBuilt()
{
    if (_state || _disposed)
        return;
    std::unique_ptr<ViewState> state;
    if (!runGuarded([&] { state = createState(); }) || !state)
        return;
    _state = std::move(state);
    _state->_view = this;
    _state->_mounted = true;
    _initFailed = !runGuarded([&] { _state->initState(); });
    if (!_initFailed)
        rebuild();
}

void SampleView::rebuild()
{
    _rebuildPending = false;
    if (!_state || !_state->_mounted || _initFailed)
        return;
    QWidget *next = nullptr;
    if (!runGuarded([&] { next = _state->build(); }))
        return;
    if (next != _content) {
        if (_content) {
            takeFailureBack();
            _content->hide();
            _content->deleteLater();
        }
        _content = next;
        if (next)
            _layout->insertWidget(0, next, 1);
    }
    if (next)
        next->show();
    clearFailure();
    emit built();
}

void SampleView::scheduleRebuild()
{
    if (_rebuildPending || _disposed)
        return;
    _rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_rebuildPending)
                rebuild();
        },
        Qt::QueuedConnection);
}

void SampleView::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _rebuildPending = false;
    if (_state && _state->_mounted) {
        runGuarded([&] { _state->dispose(); });
        _state->_mounted = false;
    }
    if (_content) {
        takeFailureBack();
        _content->hide();
        _content->deleteLater();
    }
}

bool SampleView::runGuarded(const std::function<void()> &action)
{
    if (!action)
        return true;
    QString message;
    try {
        action();
        return true;
    } catch (...) {
        message = describeFailure(std::current_exception());
    }
    showFailure(message);
    return false;
}

QString SampleView::describeFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void SampleView::showFailure(const QString &message)
{
    qWarning().noquote() << "Sample" << _key << "failed:" << message;
    _failure->setText(tr("Failed! %1").arg(message));
    QWidget *room = _content ? _content->findChild<QWidget *>(QLatin1String(kFailureRoom)) : nullptr;
    if (room && room->layout()) {
        room->layout()->addWidget(_failure);
        room->show();
    }
    _failure->show();
    // Once the room has its height, the banner is scrolled into sight.
    if (room)
        QMetaObject::invokeMethod(this, &SampleView::bringFailureIntoView, Qt::QueuedConnection);
    emit failed(message);
}

void SampleView::bringFailureIntoView()
{
    QScrollArea *scroll = nullptr;
    for (QWidget *holder = _failure->parentWidget(); holder && holder != this && !scroll;
         holder = holder->parentWidget())
        scroll = qobject_cast<QScrollArea *>(holder);
    if (_failure->isHidden() || !scroll || !scroll->widget())
        return;
    // The room shown asks the content, and the content the scroll area, for
    // a new layout: both are done before the banner's place is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *content = scroll->widget();
    QScrollBar *bar = scroll->verticalScrollBar();
    const int bannerTop = _failure->mapTo(content, QPoint()).y();
    const int bannerBottom = bannerTop + _failure->height();
    const int viewHeight = scroll->viewport()->height();
    if (bannerBottom <= bar->value() + viewHeight)
        return; // in sight already
    // Just far enough: the button pressed, above it, moves no farther than
    // needed (and a banner taller than the view shows its start).
    const int wanted = std::min(bannerBottom - viewHeight, bannerTop);
    if (wanted > bar->value())
        bar->setValue(wanted);
}

void SampleView::clearFailure()
{
    const bool shown = !_failure->isHidden();
    _failure->hide();
    if (_failure->parentWidget() != this)
        _failure->parentWidget()->hide(); // the room takes no height while empty
    _failure->clear();
    if (shown)
        emit failureCleared();
}

void SampleView::takeFailureBack()
{
    if (_failure->parentWidget() == this)
        return;
    _failure->hide();
    _failure->setParent(this);
    _layout->addWidget(_failure);
}

QString SampleView::failureMessage() const
{
    return _failure->isHidden() ? QString() : _failure->text();
}

void SampleView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ensureBuilt();
}
