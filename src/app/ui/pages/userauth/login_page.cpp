#include "app/ui/pages/userauth/login_page.h"

#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/userauth/login_view.h"

#include <QVBoxLayout>

LoginPage::LoginPage(bool isLoggedOut, QWidget *parent)
    : QWidget(parent), _isLoggedOut(isLoggedOut), _view(new LoginView(isLoggedOut, this))
{
    setObjectName(QStringLiteral("loginPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
    // The modules page follows a sign-in: its pictures are decoded meanwhile.
    ModulePicture::readAhead();
}
