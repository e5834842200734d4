#pragma once

// The body of a report while it loads, has nothing, failed, or shows its
// chart: a centred busy bar, a centred message (size 14, plain text: server
// messages come here unchanged), or the content it is given. The content is
// replaced, never kept: each showContent deletes the one before.
//
// \code
//   auto *area = new ReportStatusArea;
//   area->showLoading();
//   area->showMessage(texts.noRecords());
//   area->showContent(charts::buildChart(...));
// \endcode

#include <QWidget>

class MessageLabel;
class QLabel;
class QProgressBar;
class QStackedLayout;

class ReportStatusArea : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, message, content };

    explicit ReportStatusArea(QWidget *parent = nullptr);

    void showLoading();
    void showMessage(const QString &message);
    // Takes the content; null shows an empty area.
    void showContent(QWidget *content);

    Shown shown() const { return _shown; }
    QString message() const;
    QWidget *content() const { return _content; }
    QLabel *messageLabel() const;

private:
    Shown _shown = Shown::loading;
    QStackedLayout *_stack;
    QWidget *_loading;
    MessageLabel *_message;
    QWidget *_contentHolder;
    QWidget *_content = nullptr;
};
