#include "app/ui/pages/userauth/sync_failure_page.h"

#include "app/controller/userauth/login_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/userauth/login_texts.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

SyncFailurePage::SyncFailurePage(const QString &message, QWidget *parent)
    : QWidget(parent), _title(new QLabel(this)), _message(new QLabel(this)), _given(message),
      _retry(new QPushButton(this)), _logout(new QPushButton(this)), _busy(new ThreeDotAnimation(this))
{
    setObjectName(QStringLiteral("syncFailurePage"));
    if (core::Registry::isRegistered<LoginController>())
        _controller = &core::Registry::find<LoginController>();

    _title->setObjectName(QStringLiteral("syncFailureTitle"));
    QFont titleFont = _title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    _title->setAlignment(Qt::AlignCenter);
    // The message may come from the server: shown as it is, never as markup.
    _message->setObjectName(QStringLiteral("syncFailureMessage"));
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setAlignment(Qt::AlignCenter);
    _message->setMaximumWidth(600);
    _retry->setObjectName(QStringLiteral("syncRetry"));
    _logout->setObjectName(QStringLiteral("syncLogout"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_retry);
    buttons->addWidget(_logout);
    buttons->addStretch();
    // The label sits between stretches rather than with an alignment flag:
    // an aligned label gets its one-line height and a long message is cut.
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch();
    messageRow->addWidget(_message, 1);
    messageRow->addStretch();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("syncFailureContent"));
    auto *column = new QVBoxLayout(content);
    column->addStretch();
    column->addWidget(_title);
    column->addLayout(messageRow);
    column->addSpacing(16);
    column->addLayout(buttons);
    column->addWidget(_busy, 0, Qt::AlignHCenter);
    column->addStretch();
    // A message longer than the window scrolls instead of being cut.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("syncFailureScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(_retry, &QPushButton::clicked, this, &SyncFailurePage::retry);
    connect(_logout, &QPushButton::clicked, this, &SyncFailurePage::logout);
    if (_controller)
        connect(_controller, &BaseController::busyChanged, this, &SyncFailurePage::refresh);
    retranslate();
    l10n::followLanguage(this, [this] { retranslate(); });
    refresh();
}

void SyncFailurePage::retranslate()
{
    const AppLocalizations &texts = loginTexts(this);
    _title->setText(texts.failed());
    // A failure the client describes reads in the page's language; the
    // server's own text as it came.
    _message->setText(translatedKnownText(texts, _given));
    // The tables have no "retry": the button runs the synchronisation with the
    // server again, which is what this text says.
    _retry->setText(texts.syncWithServer());
    _logout->setText(texts.logout());
}

QString SyncFailurePage::message() const
{
    return _message->text();
}

void SyncFailurePage::refresh()
{
    const bool busy = _controller && _controller->isBusy();
    _retry->setVisible(!busy);
    _logout->setVisible(!busy);
    _retry->setEnabled(_controller);
    _logout->setEnabled(_controller);
    _busy->setVisible(busy);
}

void SyncFailurePage::retry()
{
    if (!_controller || _controller->isBusy())
        return;
    _controller->setBusy(true);
    // The synchronisation ends by replacing this page; it never throws.
    QCoro::connect(_controller->commonCode(), this, [] {});
}

void SyncFailurePage::logout()
{
    if (!_controller || _controller->isBusy())
        return;
    QCoro::connect(_controller->makeLogout(true), this, [] {});
}
