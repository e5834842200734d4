#pragma once

// A one-line plain-text label that cuts its text with an ellipsis to the
// width it is given, so that a long name never widens its column. text()
// is what is shown; fullText() the whole text. A kept end (a ticket's " #1532"
// after its subject) is never cut: the text before it is.

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setFullText(const QString &text);
    // The end of the full text that stays whole; it is ignored while the
    // full text does not end with it.
    void setKeptEnd(const QString &end);
    const QString &fullText() const { return _fullText; }
    bool isElided() const { return text() != _fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();
    QString keptEnd() const;

    QString _fullText;
    QString _keptEnd;
};

// A wrapped plain-text label whose words too long for one line end in an
// ellipsis at the line's end, rather than being cut at the label's edge (a
// building name of 200 letters without a space). The lines break where the
// text may break; only a piece between two such places is ever shortened.
// With a most lines, a text that goes on ends in an ellipsis on the last of
// them and shows whole in the label's tooltip. Set to break long words, it
// wraps such a word where it reaches the line's end instead of shortening it
// (a German compound in half of a narrow dialog stays whole to read).
class WrappedElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setFullText(const QString &text);
    void setBreakLongWords(bool breaks);
    // 0, as at first: as many lines as the text takes.
    void setMaximumLines(int lines);
    int maximumLines() const { return _maxLines; }
    const QString &fullText() const { return _fullText; }
    bool isElided() const { return text() != _fullText; }
    // The text as shown in the given width of its contents.
    QString fitted(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QString _fullText;
    int _maxLines = 0;
    bool _breakLongWords = false;
};

// A one-line title whose text() stays the whole text, set with QLabel's
// setText, but is drawn cut with an ellipsis to the width the label is given.
// It never asks for the width of its text: a long title never widens its window.
class ElidedTitleLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedTitleLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // What is drawn: the text on one line, cut to the label's width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
