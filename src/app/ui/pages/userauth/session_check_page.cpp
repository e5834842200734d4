#include "app/ui/pages/userauth/session_check_page.h"

#include "app/data/shared/my_secure_storage.h"
#include "app/ui/widget/keyring_wait_label.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QVBoxLayout>

SessionCheckPage::SessionCheckPage(std::shared_ptr<MySecureStorage> storage, QWidget *parent)
    : QWidget(parent), _storage(std::move(storage)), _busy(new ThreeDotAnimation(this)),
      _wait(new KeyringWaitLabel([storage = _storage] { return storage->waitingUntil()(); }, this))
{
    setObjectName(QStringLiteral("sessionCheckPage"));
    _storage->waitingUntil().watch(_wait, [wait = _wait](const auto &) { wait->refresh(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    column->addWidget(_busy, 0, Qt::AlignCenter);
    column->addWidget(_wait);
    column->addStretch(1);
}
