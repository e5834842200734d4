#pragma once

// A small dialog: a title, some content and text buttons, each closing the
// dialog with its own result. Opened through the platform's dialog host, which
// the application hands to its navigator, so tests can find and drive it.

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

    // Opens the dialog through the dialog host (or on its own) and waits for
    // its result.
    static QCoro::Task<int> ask(ChoiceDialog *dialog);

private:
    void build(QWidget *titleRow);

    bool _dismissible;
    QVBoxLayout *_content = nullptr;
    QWidget *_buttons = nullptr;
};
