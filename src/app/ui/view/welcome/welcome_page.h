#pragma once

#include "app/ui/widget/network_image_loader.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class MySharedPreferences;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A label, a gap of 5 and a value: side by side while the line is at least
// 400 wide, the label over the value when it is narrower.
class WelcomeLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 400;

    WelcomeLine(QLabel *label, QLabel *value, QWidget *parent = nullptr);

    QLabel *label() const { return _label; }
    QLabel *value() const { return _value; }
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *_layout;
    QLabel *_label;
    QLabel *_value;
};

// The page of a signed-in user who has no privileges yet: a greeting, what
// the administrator still has to do, and when the account was created and
// last updated, scrolling where the window is too low for them.
class WelcomePage : public QWidget {
    Q_OBJECT
public:
    // The user's display name as the user controller holds it.
    using UserName = std::function<QString()>;

    WelcomePage(UserName userName, std::shared_ptr<MySharedPreferences> preferences,
                QWidget *parent = nullptr);

    WelcomeLine *getTitle();
    WelcomeLine *getCreateTimeContent();
    WelcomeLine *getUpdateTimeContent();

    // The background picture once it has arrived; null before and without one.
    QImage background() const { return _background; }
    // Whether the background picture is still on its way (its fetch has not
    // ended, with a picture or without).
    bool backgroundPending() const { return _backgroundPending; }

public slots:
    // Shows the user's name again (the user controller has loaded it).
    void refreshName();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    // Where the background is drawn: the largest the page can be, covered.
    NetworkImageLoader::Box backgroundBox() const;
    QLabel *text(const QString &content, bool mainColour = false, int pixelSize = 15, bool bold = false);

    UserName _userName;
    std::shared_ptr<MySharedPreferences> _preferences;
    QWidget *_appBar = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_body = nullptr;
    QVBoxLayout *_column = nullptr;
    QLabel *_nameLabel = nullptr;
    QImage _background;
    bool _backgroundPending = false;
};
