#pragma once

// The side drawer's header: the user's picture and name, job title and
// company. The picture comes from the profile's Base64 text, or is a
// placeholder when that gives no picture; a tap on it opens the password
// change, which its tooltip and name say. Each part follows its own value of
// the user controller.

#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;
class UserController;

class UserProfile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAvatarRadius = 25;
    static constexpr qreal kHeightShare = 0.18;

    UserProfile(qreal screenHeight, std::shared_ptr<UserController> controller, QWidget *parent = nullptr);

    // The decoded picture, covering a square of side device pixels (0: the
    // whole picture); null when the text is empty, is not Base64 or holds no
    // picture within the allocation limit.
    static QImage decodePicture(const QString &base64, int side = 0);

    QToolButton *avatar() const { return _avatar; }
    bool showsPlaceholder() const { return _placeholder; }
    QLabel *nameLabel() const { return _name; }
    QLabel *titleLabel() const { return _title; }
    QLabel *companyLabel() const { return _company; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void nameAvatar();
    void showPicture();
    void showTexts();

    std::shared_ptr<UserController> _controller;
    QToolButton *_avatar;
    QLabel *_name;
    QLabel *_title;
    QLabel *_company;
    bool _placeholder = true;
};
