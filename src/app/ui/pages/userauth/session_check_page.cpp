/*
 * Switches one column of widgets between two states: checking, with the dots and the wait label,
 * and unanswered, with the message and the button. The page never asks the store for the token
 * itself; its owner does that and calls showChecking() or showUnanswered(), and _unanswered
 * records which state holds.
 */
#include "app/ui/pages/userauth/session_check_page.h"

#include "app/data/shared/my_secure_storage.h"
#include "app/l10n/language_follower.h"
#include "app/ui/widget/keyring_wait_label.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The lambda copies _storage, not the parameter, which has been moved from by then; _storage is
// declared first and so is already set.
SessionCheckPage::SessionCheckPage(std::shared_ptr<MySecureStorage> storage, QWidget *parent)
    : QWidget(parent), _storage(std::move(storage)), _busy(new ThreeDotAnimation(this)),
      _wait(new KeyringWaitLabel([storage = _storage] { return storage->waitingUntil()(); }, this)),
      _message(new QLabel(this)), _tryAgain(new QPushButton(this))
{
    setObjectName(QStringLiteral("sessionCheckPage"));
    // Follows changes of the store's waiting time, but not in the unanswered state, where the wait
    // label was hidden and must stay so.
    _storage->waitingUntil().watch(_wait, [this](const auto &) {
        if (!_unanswered)
            _wait->refresh();
    });
    _message->setObjectName(QStringLiteral("keyringSessionKept"));
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setAlignment(Qt::AlignCenter);
    QFont larger = _message->font();
    larger.setPixelSize(15);
    _message->setFont(larger);
    _message->setMaximumWidth(600);
    _tryAgain->setObjectName(QStringLiteral("keyringTryAgain"));
    // The click changes nothing on the page: the owner has to call showChecking(). After that the
    // flag is false and a further click is dropped.
    connect(_tryAgain, &QPushButton::clicked, this, [this] {
        if (_unanswered)
            emit tryAgainRequested();
    });

    // The message sits between stretches rather than with an alignment flag:
    // an aligned label gets its one-line height and a long message is cut.
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch();
    // The label takes the width first, up to its maximum. In a page 1000 wide the margins leave
    // 952, the label gets 600 and each side about 176.
    messageRow->addWidget(_message, 1);
    messageRow->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    column->addWidget(_busy, 0, Qt::AlignCenter);
    column->addWidget(_wait);
    column->addLayout(messageRow);
    column->addSpacing(16);
    column->addWidget(_tryAgain, 0, Qt::AlignCenter);
    column->addStretch(1);

    retranslate();
    l10n::followLanguage(this, [this] { retranslate(); });
    // All the widgets are in the column by now; this hides those of the unanswered state.
    showChecking();
}

void SessionCheckPage::showChecking()
{
    _unanswered = false;
    _message->hide();
    _tryAgain->hide();
    _busy->show();
    // The label is refreshed, not simply shown, because whether there is a wait to tell of depends
    // on the store.
    _wait->refresh();
}

void SessionCheckPage::showUnanswered()
{
    // Set before the label is hidden, so the watch above leaves it alone from here on.
    _unanswered = true;
    _busy->hide();
    _wait->hide();
    _message->show();
    _tryAgain->show();
}

void SessionCheckPage::retranslate()
{
    const AppLocalizations &texts = localizedTexts(this);
    // Both texts are set even while hidden, so a switch during checking is already in place when
    // the message appears.
    _message->setText(texts.keyringSessionKept());
    _tryAgain->setText(texts.keyringTryAgain());
}
