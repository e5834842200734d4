#pragma once

// The signed-in user's profile values for the screens that show them, read
// from the preferences once; a new sign-in gets a new controller.

#include "app/controller/base_controller.h"

class UserController : public BaseController {
    Q_OBJECT
public:
    using BaseController::BaseController;

    void onInit() override;

    QString name() const { return _name; }
    // The picture's image file in Base64.
    QString profileImage() const { return _profileImage; }
    QString title() const { return _title; }
    QString companyDetail() const { return _companyDetail; }
    int userLoginId() const { return _userLoginId; }

    // Asks for confirmation, then signs out.
    void logout();

signals:
    void nameChanged(const QString &name);
    void profileImageChanged(const QString &image);
    void titleChanged(const QString &title);
    void companyDetailChanged(const QString &detail);
    void userLoginIdChanged(int id);

private:
    QString _name;
    QString _profileImage;
    QString _title;
    QString _companyDetail;
    int _userLoginId = 0;
};
