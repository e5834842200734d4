#pragma once

// What the navigator puts around an open dialog so that it reads as a dialog
// in both themes: a thin frame drawn over the dialog's edge, and a backdrop
// that dims the window behind it. Neither takes a click. And what keeps the
// dialog's focus in place while a theme switch lays it out anew.

#include <QWidget>

#include <functional>

namespace navigation {

// Dims its parent window while shown; follows the window's size. While a
// click handler is set it takes the clicks on the window (and hands them to
// the handler); otherwise clicks pass through it.
class DialogBackdrop : public QWidget {
public:
    static constexpr int kAlpha = 110;

    explicit DialogBackdrop(QWidget *window);

    void setClickHandler(std::function<void()> onClick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> _onClick;
};

// A one-pixel border with round corners over the dialog's edge, in a colour
// that stands out from the dialog's background in light and dark themes. A
// dialog with rounder corners of its own names their radius in its
// "cornerRadius" property.
class DialogFrame : public QWidget {
public:
    explicit DialogFrame(QWidget *dialog);

    // The border colour for a dialog background.
    static QColor borderColour(const QColor &background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Gives the focus back to a control of the dialog that was hidden and shown
// again in one go (a theme switch lays a dialog's standard buttons out anew
// that way): its hiding handed the focus on to the next control, where the
// user's next Return would press what they did not choose. A control that
// stays hidden leaves the focus where it went.
class DialogFocusKeeper : public QObject {
    Q_OBJECT
public:
    explicit DialogFocusKeeper(QWidget *dialog);

private:
    void focusMoved(QWidget *from, QWidget *to);

    QWidget *_dialog;
};

} // namespace navigation
