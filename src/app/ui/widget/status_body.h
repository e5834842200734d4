#pragma once

// The body of a screen that loads: a centred progress indicator while
// loading, a centred text (14 px, plain text) when empty or failed, and the
// screen's content on success.
//
// \code
//   auto *body = new StatusBody(grid);
//   controller->status.watch(body, [body, texts](const LoadStatus<> &s) { body->show(s, texts.noTickets()); });
// \endcode

#include "app/controller/load_status.h"

#include <QWidget>

class QLabel;
class QStackedLayout;

class StatusBody : public QWidget {
    Q_OBJECT
public:
    explicit StatusBody(QWidget *content, QWidget *parent = nullptr);

    // Loading: the indicator; empty: emptyText; error: the status's message;
    // success: the content.
    void show(const LoadStatus<> &status, const QString &emptyText);
    // A text in place of everything (an empty list shown as success, a
    // missing right).
    void showText(const QString &text);

    QWidget *content() const { return _content; }
    QLabel *textLabel() const { return _text; }
    QWidget *progress() const { return _progress; }
    // What is shown now: the progress, the text label or the content.
    QWidget *shown() const;

private:
    QStackedLayout *_stack;
    QWidget *_progress;
    QLabel *_text;
    QWidget *_content;
};
