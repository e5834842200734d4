#pragma once

#include <QPixmap>
#include <QWidget>

#include <memory>

class MakerLogoFooter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class ServerController;
class ThreeDotAnimation;

// The server set-up form: a header, the host name field with its button, and
// the maker's logo; the busy indicator in place of all of it while the ping runs.
class ServerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxFormWidth = 800;
    static constexpr int kInset = 10;

    explicit ServerView(std::shared_ptr<ServerController> controller, QWidget *parent = nullptr);

    QLineEdit *hostField() const { return _hostField; }
    QPushButton *registerButton() const { return _registerButton; }
    bool isShowingBusy() const;
    // The footer is left out while the on-screen keyboard is shown.
    bool isFooterShown() const;
    // The maker's logo as shown: read after the first frame, so first null.
    QPixmap logo() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildForm();
    void retranslate();
    // Block heights and widths follow the page size and the on-screen keyboard.
    void layoutBlocks();
    void showBusy(bool busy);

    std::shared_ptr<ServerController> _controller;
    QStackedLayout *_pages = nullptr;
    ThreeDotAnimation *_dots = nullptr;
    QVBoxLayout *_column = nullptr; // header, body, footer, room below
    QWidget *_header = nullptr;
    QWidget *_body = nullptr;
    MakerLogoFooter *_footer = nullptr;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    QLineEdit *_hostField = nullptr;
    QPushButton *_registerButton = nullptr;
};
