// The HTML block of the text, picture and widget kinds: a title and the
// record's HTML by content group, scrolled inside its card unless it fills a
// whole screen.

#include "app/ui/widget/chart_parts.h"
#include "app/ui/widget/safe_html_browser.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace charts {

namespace {

QWidget *htmlView(const QString &html)
{
    auto *browser = new SafeHtmlBrowser;
    browser->setSafeHtml(html);
    return browser;
}

} // namespace

QWidget *buildText(const DemoUsageModel &widget)
{
    return htmlView(widget.text);
}

QWidget *buildPicture(const DemoUsageModel &widget)
{
    return htmlView(widget.picture);
}

QWidget *buildWidget(const DemoUsageModel &widget)
{
    return htmlView(widget.widget);
}

QWidget *getContent(const DemoUsageModel &widget)
{
    switch (widget.basicWidgetGroupId) {
    case BasicWidgetGroupId::group1:
        return buildText(widget);
    case BasicWidgetGroupId::group2:
        return buildPicture(widget);
    case BasicWidgetGroupId::group7:
        return buildWidget(widget);
    default: {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("htmlBlockEmptyContent"));
        return empty;
    }
    }
}

QWidget *buildHTML(const DemoUsageModel &widget, const QString &chartKey, bool isFullScreen)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("htmlBlock"));
    block->setProperty(kChartKeyProperty, chartKey);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(10, 0, 10, 0); // start and end; right to left mirrors them
    column->setSpacing(0);
    column->addStretch();
    column->addSpacing(10);
    auto *title = new QLabel(widget.title);
    title->setObjectName(QStringLiteral("htmlBlockTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(12);
    title->setFont(font);
    column->addWidget(title);
    column->addSpacing(10);
    column->addWidget(getContent(widget));
    column->addStretch();
    if (isFullScreen)
        return block;

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("htmlBlockScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(block);
    scroll->setProperty(kChartKeyProperty, chartKey);
    return scroll;
}

} // namespace charts
