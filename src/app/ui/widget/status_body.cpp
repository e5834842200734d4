/*
 * Switches one area between three stacked pages: a progress indicator, a text and the caller's
 * content. show() maps a load status to a page, with empty and error both going through
 * showText(), which callers may also use directly.
 */
#include "app/ui/widget/status_body.h"

#include "app/ui/widget/localized_texts.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

StatusBody::StatusBody(QWidget *content, QWidget *parent)
    : QWidget(parent), _stack(new QStackedLayout(this)), _progress(new QWidget), _text(new QLabel),
      _content(content)
{
    auto *progressLayout = new QVBoxLayout(_progress);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("loadingIndicator"));
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(200);
    progressLayout->addWidget(bar, 0, Qt::AlignCenter);

    _text->setObjectName(QStringLiteral("statusText"));
    _text->setTextFormat(Qt::PlainText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignCenter);
    QFont font = _text->font();
    font.setPixelSize(14);
    _text->setFont(font);

    // Adding a page also makes this widget its parent. The first page added becomes current, so
    // progress shows until a status arrives.
    _stack->addWidget(_progress);
    _stack->addWidget(_text);
    _stack->addWidget(_content);
}

void StatusBody::show(const LoadStatus<> &status, const QString &emptyText)
{
    switch (status.kind) {
    case LoadState::loading:
        _stack->setCurrentWidget(_progress);
        return;
    case LoadState::empty:
        showText(emptyText);
        return;
    case LoadState::error:
        showText(status.message);
        return;
    case LoadState::success:
        _stack->setCurrentWidget(_content);
        return;
    }
}

void StatusBody::showText(const QString &text)
{
    showKnownText(_text, text);
    _stack->setCurrentWidget(_text);
}

QWidget *StatusBody::shown() const
{
    return _stack->currentWidget();
}
