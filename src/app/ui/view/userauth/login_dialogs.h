#pragma once

// The small dialogs of the sign-in: a title, some content and text buttons,
// each closing the dialog with its own result. Opened through the navigator
// so tests can find and drive them.

#include <QCoroTask>
#include <QDialog>

class QPushButton;
class QVBoxLayout;
class QWidget;

class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // dismissible: Escape, a click outside or closing the window counts as result 0.
    ChoiceDialog(const QString &title, bool dismissible, QWidget *parent = nullptr);
    // A title row of its own instead of the text (the biometric question).
    ChoiceDialog(QWidget *titleRow, bool dismissible, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return _content; }
    QPushButton *addChoice(const QString &text, int result, const QString &objectName);
    QPushButton *choice(const QString &objectName) const;
    bool isDismissible() const { return _dismissible; }

    void reject() override;

private:
    void build(QWidget *titleRow);

    bool _dismissible;
    QVBoxLayout *_content = nullptr;
    QWidget *_buttons = nullptr;
};

namespace login_dialogs {

// Opens the dialog through the registered navigator (or on its own) and
// waits for its result.
QCoro::Task<int> ask(ChoiceDialog *dialog);

// The biometric sign-in question: true for "Enable", false for "Not Now".
QCoro::Task<bool> askBiometricOptIn(QWidget *context);

} // namespace login_dialogs
