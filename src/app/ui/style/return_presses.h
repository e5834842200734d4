#pragma once

// Return and Enter (the keypad's too) press the focused push or tool button,
// as Space does, once per press: a key held down does not press again. Qt
// presses a button on Return only where it is a dialog's default (or
// auto-default) button, so a focused button of a page, or of one of the
// application's own dialogs, did nothing.
//
// The application's style puts the one filter on each button it polishes; a
// program without that style (the sample gallery) puts a filter of its own on
// the application, for every button of every window while its owner lives:
//
// \code
//   button->installEventFilter(&ReturnPresses::instance());
//   ReturnPresses::applyToApplication(window); // or, for a whole program
// \endcode

#include <QObject>

class QWidget;

class ReturnPresses : public QObject {
public:
    static ReturnPresses &instance();
    // A filter on the application, removed with owner.
    static void applyToApplication(QObject *owner);
    // The buttons the rule is for: push and tool buttons (not check or radio boxes).
    static bool pressable(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
