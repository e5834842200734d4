#pragma once

// A one-line plain-text label that cuts its text with an ellipsis to the
// width it is given, so that a long name never widens its column. text()
// is what is shown; fullText() the whole text.

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return _fullText; }
    bool isElided() const { return text() != _fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString _fullText;
};
