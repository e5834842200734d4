#pragma once

// The application's widget style: Fusion, which draws from the theme's palette
// alone, with three things every button shares, so no page or dialog has to
// add them button by button:
//
// - The focus mark. The button that holds the keyboard focus is framed by a
//   2-pixel line in the highlight colour (drawFocusMark), as the cards and
//   tiles that draw themselves are; Fusion's own mark is a faint fill that
//   hardly shows on a flat or tool button.
// - Return and Enter press the focused push or tool button, as Space does.
//   Qt presses a button on Return only where it is a dialog's default (or
//   auto-default) button, so a focused button of a page or of one of the
//   application's own dialogs did nothing.
// - A button that shows only an icon is named for a screen reader by its
//   tooltip, which Qt reads only as a description.
//
// Three things every drop-down, spin box and scroll area shares:
//
// - A drop-down's value that is longer than its box ends in an ellipsis,
//   rather than being cut off in the middle of a letter.
// - The wheel changes a drop-down or spin box only while it holds the focus
//   (clicked or tabbed to); over one that does not, it scrolls what lies
//   under it, the page.
// - Tab passes a frameless scroll area by (a page's body: its widgets are
//   the stops); one with a frame stays a stop and shows the mark on it.
//
// and two things every text shares in a right-to-left line, where its first
// letter stands at the right edge and lost its right-hand part:
//
// - A blank at the end of a line is not drawn. Qt lays it out before the
//   first letter of a right-to-left line, past the edge of the text's room,
//   so the line's start went out of sight by the blank's width.
// - A label in a right-to-left layout keeps a little room at the side its
//   text starts from (its indent, unless the code set one): Arabic letters
//   reach a little past their advance there.
//
// \code
//   AppStyle::install(); // once the application object exists (applyTheme does)
// \endcode

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    // Makes a new AppStyle the application's style unless one already is
    // (not under a style sheet, whose own style stands over it).
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // A drop-down's value cut to its box with an ellipsis.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    // Draws the text without the blanks at the ends of its lines (see below).
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // A framed scroll area's frame is wide enough to hold the mark.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The area a button's focus mark frames: the whole of a push or tool
    // button (its own area is too tight to hold a mark beside the icon).
    static QRect markArea(const QStyleOption *option, const QWidget *widget);
};
