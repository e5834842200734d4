#include "app/ui/view/userauth/login_dialogs.h"

#include "app/core/registry.h"
#include "app/ui/view/userauth/my_biometric.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace login_dialogs {

QCoro::Task<bool> askBiometricOptIn(QWidget *context)
{
    auto *titleRow = new QWidget;
    auto *row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new MyBiometricSymbol(titleRow));
    row->addSpacing(15);
    auto *title = new QLabel(QStringLiteral("Enable Biometric Login"), titleRow);
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    title->setFont(titleFont);
    row->addWidget(title, 1);

    auto *dialog = new ChoiceDialog(titleRow, false, context);
    dialog->setObjectName(QStringLiteral("biometricOptInDialog"));
    auto *question = new QLabel(
        QStringLiteral("Do you wants to enable biometric authentication for your next login?"), dialog);
    question->setWordWrap(true);
    dialog->content()->addWidget(question);
    auto *later =
        new QLabel(QStringLiteral("* You can also do later from settings > enable biometric login"), dialog);
    QFont small = later->font();
    small.setPixelSize(11);
    later->setFont(small);
    later->setWordWrap(true);
    dialog->content()->addWidget(later);
    dialog->addChoice(QStringLiteral("Not Now"), 0, QStringLiteral("notNow"));
    dialog->addChoice(QStringLiteral("Enable"), 1, QStringLiteral("enable"));
    co_return co_await ChoiceDialog::ask(dialog) == 1;
}

} // namespace login_dialogs
