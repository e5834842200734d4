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

#include "app/controller/report_status.h"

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
    // Shows a report's status: the busy bar, noRecords for an empty report,
    // the failure's message, or the content chart() makes for a success
    // (noRecords when it makes none).
    template <class T, class Chart>
    void follow(const ReportStatus<T> &status, const QString &noRecords, Chart &&chart)
    {
        using Kind = typename ReportStatus<T>::Kind;
        switch (status.kind) {
        case Kind::loading:
            showLoading();
            return;
        case Kind::empty:
            showMessage(noRecords);
            return;
        case Kind::error:
            showMessage(status.message);
            return;
        case Kind::success:
            if (QWidget *content = chart())
                showContent(content);
            else
                showMessage(noRecords);
            return;
        }
    }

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
