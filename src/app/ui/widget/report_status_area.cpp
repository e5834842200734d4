/*
 * Switches one stacked layout between a busy bar, a message and a holder for the report's content.
 * Each show method records the state in _shown and raises the matching page. Going to loading or a
 * message leaves the content in its holder; only the next showContent removes it.
 */
#include "app/ui/widget/report_status_area.h"

#include "app/ui/widget/message_label.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

ReportStatusArea::ReportStatusArea(QWidget *parent)
    : QWidget(parent), _stack(new QStackedLayout(this)), _loading(new QWidget), _message(new MessageLabel),
      _contentHolder(new QWidget)
{
    auto *busy = new QProgressBar;
    busy->setObjectName(QStringLiteral("reportBusy"));
    // An empty range makes the bar run as a busy indicator without a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(120, 6);
    auto *loadingColumn = new QVBoxLayout(_loading);
    loadingColumn->addWidget(busy, 0, Qt::AlignCenter);

    _message->setObjectName(QStringLiteral("reportMessage"));
    QFont font = _message->font();
    font.setPixelSize(14);
    _message->setFont(font);

    auto *contentColumn = new QVBoxLayout(_contentHolder);
    contentColumn->setContentsMargins(0, 0, 0, 0);

    _stack->addWidget(_loading);
    _stack->addWidget(_message);
    _stack->addWidget(_contentHolder);
    showLoading();
}

void ReportStatusArea::showLoading()
{
    _shown = Shown::loading;
    _stack->setCurrentWidget(_loading);
}

void ReportStatusArea::showMessage(const QString &message)
{
    _shown = Shown::message;
    _message->setMessage(message);
    _stack->setCurrentWidget(_message);
}

void ReportStatusArea::showContent(QWidget *content)
{
    _shown = Shown::content;
    // Hidden at once, because until the event loop deletes it the old content would still take
    // room in the layout beside the new one.
    if (_content) {
        // Later: the old content may be the sender of what replaces it.
        _content->hide();
        _content->deleteLater();
    }
    _content = content;
    if (content) {
        content->setParent(_contentHolder);
        _contentHolder->layout()->addWidget(content);
    }
    _stack->setCurrentWidget(_contentHolder);
}

QString ReportStatusArea::message() const
{
    // The label keeps its last text while another page shows, so the state decides whether it
    // counts.
    return _shown == Shown::message ? _message->message() : QString();
}

QLabel *ReportStatusArea::messageLabel() const
{
    // Defined here because the conversion to QLabel needs the full MessageLabel type, which the
    // header only declares.
    return _message;
}
