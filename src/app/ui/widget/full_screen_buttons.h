#pragma once

// The close, information and share buttons of a full-screen view, stacked
// at the view's top end corner (the left one in right-to-left layouts),
// 35 logical pixels apart, above the view's content. They keep their place
// when the view is resized; the view connects what they do.
//
// \code
//   _buttons = new FullScreenButtons(this);
//   connect(_buttons->closeButton(), &QToolButton::clicked, this, &MyView::close);
//   // after the content is replaced:
//   _buttons->place();
// \endcode

#include <QWidget>

class QToolButton;

class FullScreenButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 35;

    explicit FullScreenButtons(QWidget *view);

    QToolButton *closeButton() const { return _close; }
    QToolButton *infoButton() const { return _info; }
    QToolButton *shareButton() const { return _share; }

    // Raises the column over the view's content at the top end corner.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *_close;
    QToolButton *_info;
    QToolButton *_share;
};
