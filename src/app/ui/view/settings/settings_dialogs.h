#pragma once

// The dialogs of the settings page: the accent colour picker, the version
// dialog with the release notes, the time picker of the mute period and the
// password prompt that turns biometric sign-in on.

#include <QDialog>
#include <QTime>

#include <functional>

class QLineEdit;
class QTimeEdit;

// Sixteen accent names, each with four shades, a row of circles per name;
// the current one carries a check. The arrows move the focus from circle to
// circle (Up and Down along a shade's column), bringing it into view.
class ColourPickerSheet : public QDialog {
    Q_OBJECT
public:
    static const QStringList &accentNames();
    static constexpr int kShades[4] = {100, 200, 400, 700};

    ColourPickerSheet(const QString &currentName, int currentShade, QWidget *parent = nullptr);

signals:
    void picked(const QString &name, int shade);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> _circles; // by row, then shade
};

// The application's name and version, its maker, "Visit Us" and every release
// note; it opens with the focus on Close.
class VersionDialog : public QDialog {
    Q_OBJECT
public:
    explicit VersionDialog(std::function<void()> visitUs, QWidget *parent = nullptr);
};

// A time of day for the mute period.
class TimePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const QTime &initial, QWidget *parent = nullptr);
    QTimeEdit *timeEdit() const { return _edit; }
    QTime time() const;

signals:
    void timePicked(const QTime &time);

private:
    QTimeEdit *_edit;
};

// Asks once for the sign-in password that biometric sign-in will send.
class BiometricPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit BiometricPasswordDialog(QWidget *parent = nullptr);
    QLineEdit *passwordField() const { return _password; }

signals:
    void passwordGiven(const QString &password);

private:
    QLineEdit *_password;
};
