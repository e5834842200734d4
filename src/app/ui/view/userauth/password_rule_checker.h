#pragma once

// The live checker under the new-password field: a bar of four segments
// (green for each met rule first, then grey) and the four rule lines, each
// with a dot: grey before the first change of the text, then green when met
// and red when not.

#include "app/controller/userauth/password_rules.h"

#include <QWidget>

class PasswordRuleChecker : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kUntouched = QColor(0xD3, 0xD3, 0xD3);
    static inline const QColor kMet = QColor(0x2E, 0xE2, 0x92);
    static inline const QColor kUnmet = QColor(0xF9, 0x43, 0x3E);

    explicit PasswordRuleChecker(QWidget *parent = nullptr);

    // Tests the text; emits success or failure.
    void setPassword(const QString &password);
    const password_rules::Check &result() const { return _check; }
    // The colour of a rule's line now.
    QColor lineColour(password_rules::Rule rule) const;

    QSize sizeHint() const override { return {400, 150}; }

signals:
    void success();
    void failure();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The lines are painted in the current language.
    void changeEvent(QEvent *event) override;

private:
    password_rules::Check _check;
    bool _touched = false;
};
