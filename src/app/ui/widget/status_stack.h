#pragma once

// The area of a list or report that follows its controller's status: the
// busy indicator while loading, a centred text when there is nothing (the
// localized "No Records") or when the load failed (its message, plain text),
// else the content.
//
// \code
//   auto *area = new StatusStack;
//   area->showLoading();
//   area->showContent(new ReportView(...)); // the stack owns the content
// \endcode

#include <QStackedWidget>

class QLabel;

class StatusStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit StatusStack(QWidget *parent = nullptr);

    void showLoading();
    void showMessage(const QString &text);
    // Replaces the previous content.
    void showContent(QWidget *content);

    bool isLoading() const;
    // The text on show, or empty while the busy indicator or content shows.
    QString message() const;
    QWidget *content() const { return _content; }

private:
    QWidget *_loading;
    QLabel *_message;
    QWidget *_content = nullptr;
};
