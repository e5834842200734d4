#pragma once

// A centred, wrapped plain-text label for a failure or an empty state.
// Server messages come here unchanged, so it never asks for more width than
// its layout gives it (a 2,000-character word is cut at the edge, not
// widening the window) and shows at most the first kMaxChars characters.
// A message the client makes in English reads in the interface's language,
// also after a switch.
//
// \code
//   auto *label = new MessageLabel;
//   label->setMessage(controller.errorMessage());
// \endcode

#include <QLabel>

class MessageLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxChars = 2000;

    explicit MessageLabel(const QString &message = QString(), QWidget *parent = nullptr);

    void setMessage(const QString &message);
    // The message as given, before any cut.
    const QString &message() const { return _message; }

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void showMessage();

    QString _message;
    // The message as the English table writes it, when it is one of the
    // client's own: shown in whatever language the label reads.
    QString _english;
};
