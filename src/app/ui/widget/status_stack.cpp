/*
 * Keeps two permanent pages, a busy animation and a message, plus at most one replaceable content
 * page. The current page is the only state: isLoading() and message() are answered from it.
 */
#include "app/ui/widget/status_stack.h"

#include "app/ui/widget/localized_texts.h"

#include "app/ui/widget/three_dot_animation.h"

#include <QGridLayout>
#include <QLabel>

StatusStack::StatusStack(QWidget *parent) : QStackedWidget(parent), _loading(new QWidget), _message(new QLabel)
{
    setObjectName(QStringLiteral("statusStack"));
    auto *centre = new QGridLayout(_loading);
    centre->addWidget(new ThreeDotAnimation, 0, 0, Qt::AlignCenter);
    _message->setObjectName(QStringLiteral("statusMessage"));
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setAlignment(Qt::AlignCenter);
    _message->setMargin(16);
    // The first page added becomes current, so a new stack starts out loading.
    addWidget(_loading);
    addWidget(_message);
}

void StatusStack::showLoading()
{
    setCurrentWidget(_loading);
}

void StatusStack::showMessage(const QString &text)
{
    showKnownText(_message, text);
    setCurrentWidget(_message);
}

void StatusStack::showContent(QWidget *content)
{
    // removeWidget() only takes the page out, so it is deleted separately, and later, as the call
    // may come from the old content's own signal. The new content must therefore be a different
    // widget.
    if (_content) {
        removeWidget(_content);
        _content->deleteLater();
    }
    _content = content;
    addWidget(content);
    setCurrentWidget(content);
}

bool StatusStack::isLoading() const
{
    return currentWidget() == _loading;
}

QString StatusStack::message() const
{
    return currentWidget() == _message ? _message->text() : QString();
}
