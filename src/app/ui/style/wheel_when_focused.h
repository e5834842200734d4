#pragma once

// The wheel changes a drop-down or spin box only while it holds the focus
// (clicked or tabbed to); over one that does not, it goes on to what lies
// under it: in a scrolling page the page scrolls, where a notch used to
// change the value (and load what follows from it) on its way past. Nor does
// a notch on the way past give the control the focus.
//
// The application's style puts the one filter on each drop-down and spin box
// it polishes; a program without that style (the sample gallery) puts a
// filter of its own on the application, for every such control of every
// window while its owner lives:
//
// \code
//   WheelWhenFocused::watch(box);
//   WheelWhenFocused::applyToApplication(window); // or, for a whole program
// \endcode

#include <QObject>

class QWidget;

class WheelWhenFocused : public QObject {
public:
    static WheelWhenFocused &instance();
    // A filter on the application, removed with owner.
    static void applyToApplication(QObject *owner);
    // The controls the rule is for: drop-downs and spin boxes.
    static bool turnsByWheel(const QWidget *widget);
    // Puts the rule on one control, or takes it off.
    static void watch(QWidget *control);
    static void unwatch(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
