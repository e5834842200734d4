#pragma once

// The header of a section of the notification centre: its name in bold and
// an arrow in a circle, down while the section is collapsed, up while it is
// open, drawn in the text colour of the theme shown. A click is `toggled`;
// Tab reaches it, a mark round it shows the focus, and Return, Enter or
// Space toggles it too. A screen reader reads it as a button named by the
// section, expanded or collapsed.

#include <QWidget>

class QLabel;

class NotificationCategoryHeader : public QWidget {
    Q_OBJECT
public:
    NotificationCategoryHeader(const QString &name, bool collapsed, QWidget *parent = nullptr);

    QString name() const { return _name; }
    bool isCollapsed() const { return _collapsed; }

signals:
    void toggled();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawArrow();

    QString _name;
    bool _collapsed;
    QLabel *_arrow = nullptr;
};
