// The HTML block of the text, picture and widget kinds: a title and the
// record's HTML by content group, scrolled inside its card unless it fills a
// whole screen. A picture of the HTML without a size of its own shows whole
// in the room the block is seen in (the card's page, or its place on the
// full screen) below the title: a page of a card's carousel, or of the
// full screen, shows all of it whatever the picture's size.

#include "app/ui/widget/chart_parts.h"
#include "app/ui/widget/safe_html_browser.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace charts {

namespace {

// Above and below the title.
constexpr int kTitleSpacing = 10;

QWidget *htmlView(const QString &html)
{
    auto *browser = new SafeHtmlBrowser;
    browser->setSafeHtml(html);
    return browser;
}

// Gives the block's text, as the room it is seen in changes, the height its
// pictures are drawn within: the height of the view the block scrolls in
// (its card's, or the full screen's), or of the window where none is around
// it, less the title, the spaces around it, and the margins and frames
// between the block and that view. Never the block's own height, which
// grows with its pictures.
class PictureRoom : public QObject {
public:
    PictureRoom(QWidget *block, QLabel *title, SafeHtmlBrowser *browser)
        : QObject(browser), _block(block), _title(title), _browser(browser)
    {
        block->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _block && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
            findRoom();
        else if (watched == _room && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void findRoom()
    {
        QWidget *room = _block->window();
        _chrome = 0;
        for (QWidget *up = _block->parentWidget(); up; up = up->parentWidget()) {
            if (auto *scroll = qobject_cast<QAbstractScrollArea *>(up)) {
                room = scroll->viewport();
                break;
            }
            if (up == room)
                break;
            if (up->layout())
                _chrome += up->layout()->contentsMargins().top() + up->layout()->contentsMargins().bottom();
            if (auto *frame = qobject_cast<QFrame *>(up))
                _chrome += 2 * frame->frameWidth();
        }
        if (room != _room) {
            if (_room)
                _room->removeEventFilter(this);
            _room = room;
            _room->installEventFilter(this);
        }
        fit();
    }

    void fit()
    {
        if (!_room || !_title)
            return;
        const QMargins sides = _block->layout()->contentsMargins();
        const int title = _title->heightForWidth(std::max(1, _block->width() - sides.left() - sides.right()));
        const int reserved = (title > 0 ? title : _title->sizeHint().height()) + 2 * kTitleSpacing + _chrome;
        _browser->setPictureHeight(std::max(1, _room->height() - reserved));
    }

    QWidget *_block;
    QPointer<QWidget> _room;
    QPointer<QLabel> _title;
    SafeHtmlBrowser *_browser;
    int _chrome = 0;
};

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
    column->addSpacing(kTitleSpacing);
    auto *title = new QLabel(widget.title);
    title->setObjectName(QStringLiteral("htmlBlockTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(12);
    title->setFont(font);
    column->addWidget(title);
    column->addSpacing(kTitleSpacing);
    QWidget *content = getContent(widget);
    column->addWidget(content);
    column->addStretch();
    if (auto *browser = qobject_cast<SafeHtmlBrowser *>(content))
        new PictureRoom(block, title, browser);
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
