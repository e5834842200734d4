#include "app/ui/widget/logout_dialog.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LogoutDialog::LogoutDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Logout!"));
    setObjectName(QStringLiteral("logoutDialog"));

    auto *title = new QLabel(QStringLiteral("Logout!"), this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("logoutTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *content = new QLabel(QStringLiteral("Are you sure you want to log out?"), this);
    content->setObjectName(QStringLiteral("logoutContent"));
    content->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    _yes = buttons->addButton(QStringLiteral("Yes"), QDialogButtonBox::AcceptRole);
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

    connect(_yes, &QPushButton::clicked, this, &LogoutDialog::confirmed);
    // The dialog opens on Yes, which a screen reader names: opened without a
    // focus of its own, the dialog itself held it for a moment.
    _yes->setFocus(Qt::OtherFocusReason);
}
