#pragma once

// The snackbar: a title over a message on the theme's inverse colours, so it
// stands out from the page in both themes. "Failed!" titles and messages are
// red, "Success!" ones green. Both texts are plain text whatever they hold;
// a long message is cut to a few lines with an ellipsis. It is a widget
// inside the window it shows in, never a window of its own; a screen reader
// finds it there as an alert named by its title, its message its
// description, and is told when it shows.

#include <QFrame>
#include <QPalette>
#include <QString>

class QLabel;

namespace navigation {

enum class SnackbarKind { plain, failure, success };

class Snackbar : public QFrame {
    Q_OBJECT
public:
    // At most this many characters of a message are shown, in at most kMaxLines lines.
    static constexpr qsizetype kMaxCharacters = 300;
    static constexpr int kMaxLines = 4;

    explicit Snackbar(QWidget *parent = nullptr);

    // theme: the palette of the page the snackbar is shown over.
    void setContent(const QString &title, const QString &message, SnackbarKind kind, const QPalette &theme);
    SnackbarKind kind() const { return _kind; }
    QLabel *titleLabel() const { return _title; }
    QLabel *messageLabel() const { return _message; }

    // Lays the snackbar out at this width; its height follows the texts.
    void fitToWidth(int width);

    // The text of at most maxLines lines of the given width: what does not
    // fit ends in an ellipsis. Line breaks of the text are kept.
    static QString fitText(const QString &text, const QFont &font, int width, int maxLines);

    // The colour of the texts for a kind, readable on the given background.
    static QColor textColour(SnackbarKind kind, const QColor &background);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyColours(const QPalette &theme);

    QLabel *_title;
    QLabel *_message;
    QString _fullMessage;
    SnackbarKind _kind = SnackbarKind::plain;
};

} // namespace navigation
