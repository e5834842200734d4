#pragma once

// The one-time-code dialog: a scrolling dialog in the theme's colours with a cancel button
// at the top right and the code widget. Only "Cancel" (after confirmation)
// or an accepted code closes it; Escape and closing the window act as the
// cancel button.

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class ChoiceDialog;
class LoginController;
class OtpWidget;
class QToolButton;

class OtpDialog : public QDialog {
    Q_OBJECT
public:
    OtpDialog(LoginController &controller, QWidget *parent = nullptr);

    OtpWidget *otpWidget() const { return _widget; }
    QToolButton *cancelButton() const { return _cancel; }

    // Asks "Cancel verification?"; "Yes" closes this dialog and forgets the sign-in.
    void confirmCancel();

    // Opens the dialog over the current page (otpPopup of the sign-in screen).
    static OtpDialog *open(LoginController &controller, QWidget *context);

    // Escape or the window's close: the same question as the cancel button.
    void reject() override { confirmCancel(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<LoginController> _controller;
    QPointer<ChoiceDialog> _confirm; // the question while it is open
    OtpWidget *_widget;
    QToolButton *_cancel;
};
