#include "app/ui/widget/logout_dialog.h"

#include "app/l10n/language_follower.h"
#include "app/ui/widget/localized_texts.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LogoutDialog::LogoutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("logoutDialog"));

    auto *title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("logoutTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *content = new QLabel(this);
    content->setObjectName(QStringLiteral("logoutContent"));
    content->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    _yes = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    _yes->setObjectName(QStringLiteral("logoutYes"));
    _yes->setFlat(true);
    _yes->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(content);
    layout->addWidget(buttons);
    setMinimumWidth(280);

    // In the interface language, again after a switch while it is open.
    const auto retranslate = [this, title, content] {
        const AppLocalizations &texts = localizedTexts(this);
        setWindowTitle(texts.logoutTitle());
        title->setText(texts.logoutTitle());
        content->setText(texts.logoutQuestion());
        _yes->setText(texts.yes());
    };
    retranslate();
    l10n::followLanguage(this, retranslate);

    connect(_yes, &QPushButton::clicked, this, &LogoutDialog::confirmed);
    // The dialog opens on Yes, which a screen reader names: opened without a
    // focus of its own, the dialog itself held it for a moment.
    _yes->setFocus(Qt::OtherFocusReason);
}
