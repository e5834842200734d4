#include "app/ui/view/userauth/otp_dialog.h"

#include "app/controller/userauth/login_controller.h"
#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/userauth/login_dialogs.h"
#include "app/ui/view/userauth/login_texts.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "platform/platform.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

OtpDialog::OtpDialog(LoginController &controller, QWidget *parent) : QDialog(parent), _controller(&controller)
{
    setObjectName(QStringLiteral("otpDialog"));
    setWindowTitle(loginTexts(this).otpVerification());
    // The theme's own colours, so every text stays readable in both themes.
    setAutoFillBackground(true);

    _cancel = new QToolButton(this);
    _cancel->setObjectName(QStringLiteral("otpCancel"));
    _cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    _cancel->setIconSize(QSize(24, 24));
    _cancel->setAutoRaise(true);
    _cancel->setToolTip(loginTexts(this).cancel());

    // Built inside the dialog so its texts come from the window's language.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("otpBody"));
    auto *bodyLayout = new QVBoxLayout(body);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(_cancel);
    bodyLayout->addLayout(top);
    _widget = new OtpWidget(controller, this, body);
    bodyLayout->addWidget(_widget);
    bodyLayout->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a frame around the dialog's content: no Tab stop of its own, where
    // the focus would show nowhere (a focused part scrolls into view itself).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(_cancel, &QToolButton::clicked, this, &OtpDialog::confirmCancel);
}

void OtpDialog::showEvent(QShowEvent *event)
{
    // Insets from the window: 5 on mobile, 40 by 24 on the desktop.
    if (QWidget *window = parentWidget() ? parentWidget()->window() : nullptr) {
        const QMargins inset = platform::isMobile() ? QMargins(5, 5, 5, 5) : QMargins(40, 24, 40, 24);
        const QRect area = window->rect().marginsRemoved(inset);
        if (area.width() > 200 && area.height() > 200)
            resize(area.size().boundedTo(QSize(760, 720)));
    }
    QDialog::showEvent(event);
    // The code is typed at once, without a click into the boxes.
    _widget->focusCode();
}

void OtpDialog::confirmCancel()
{
    // One question at a time, however often Escape or the button is pressed.
    if (_confirm && _confirm->isVisible())
        return;
    const AppLocalizations &texts = loginTexts(this);
    auto *dialog = new ChoiceDialog(texts.cancelVerification(), true, this);
    _confirm = dialog;
    dialog->setObjectName(QStringLiteral("cancelVerificationDialog"));
    dialog->addChoice(texts.yes(), 1, QStringLiteral("yes"));
    dialog->addChoice(texts.no(), 0, QStringLiteral("no"));
    QPointer<OtpDialog> self(this);
    QCoro::connect(ChoiceDialog::ask(dialog), this, [self](int result) {
        if (!self || result != 1)
            return;
        if (self->_controller)
            self->_controller->cancelSignIn();
        self->done(QDialog::Rejected);
    });
}

OtpDialog *OtpDialog::open(LoginController &controller, QWidget *context)
{
    auto *dialog = new OtpDialog(controller, context);
    if (core::Registry::isRegistered<navigation::Navigator>()) {
        core::Registry::find<navigation::Navigator>().showDialog(dialog);
    } else {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->QDialog::open();
    }
    return dialog;
}
