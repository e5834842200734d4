#pragma once

// Keeps the application's windows inside the part of the screen that windows
// may use (the screen without its panels and docks), the frame a window
// manager draws around them included. A scale factor makes a screen small:
// 1366x768 at a scale of 2 leaves 683x384 for the window and its title bar.
//
// A window manager frames a window only after it is shown, so a window is
// fitted once before it shows (with the frame other windows of the
// application have, when one is on screen) and again as soon as its own
// frame is known. Only what the application chooses is bounded: a window the
// user moves or resizes afterwards is left where the user put it.
//
// \code
//   window->resize(1024, 720);       // the size wanted on a large screen
//   screen_fit::keepFitted(window);  // at most what the screen can show
//   window->show();
// \endcode

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStackedWidget>

namespace screen_fit {

// The part of the screen the window is on (the primary screen before it has
// one) that windows may use, in the application's coordinates. Empty without
// a screen.
QRect availableArea(const QWidget *window);

// The frame around the window: its own once the window system has framed it,
// else the frame of another shown window of the application, else none.
QMargins frameMargins(const QWidget *window);

// The largest inside of the window whose frame still fits the available area.
QSize room(const QWidget *window);

// Shrinks the window to its room (never below its minimum size) and, once it
// is shown or placed, moves it so that its frame lies inside the available
// area. A maximised, full-screen or minimised window is left as it is, and so
// is a hidden window nobody has sized yet: Qt sizes it to its content as it
// shows, and it is fitted then.
void fit(QWidget *window);

// Fits the window now, when it shows, and again whenever its frame changes or
// it moves to another screen, for as long as it lives; a dialog also whenever
// it changes size (content that grows). A main window resized by someone else
// (the user) after it was fitted is theirs. Calling it again on the same
// window does nothing.
void keepFitted(QWidget *window);

} // namespace screen_fit

namespace navigation {

// The window's page stack. However large the minimum of the page it shows,
// it never asks for more than the window's room on the screen: a page can
// never grow the window past the screen.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    using QStackedWidget::QStackedWidget;

    QSize minimumSizeHint() const override;
};

} // namespace navigation
