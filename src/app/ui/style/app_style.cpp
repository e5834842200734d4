#include "app/ui/style/app_style.h"

#include "app/ui/style/return_presses.h"
#include "app/ui/style/wheel_when_focused.h"
#include "app/ui/widget/focus_mark.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// One filter of a kind serves every widget it watches.
template <class Filter> Filter &shared()
{
    static Filter filter;
    return filter;
}

// Names a button that shows only a picture (or a glyph of the icon font for
// its text) by its tooltip, the words a pointer resting on it shows: Qt reads
// a button's text as its name and the tooltip only as a description, so a
// screen reader said nothing of such a button. A name the code gave stays.
class ToolTipName : public QObject {
public:
    static void apply(QAbstractButton *button)
    {
        static const char *const kOwned = "brevaloToolTipName";
        if (!button->property(kOwned).toBool() && !button->accessibleName().isEmpty())
            return;
        QString shown = button->text();
        shown.removeIf([](QChar c) {
            return c == QLatin1Char('&') || c.isSpace() || c.category() == QChar::Other_PrivateUse;
        });
        const QString name = shown.isEmpty() ? button->toolTip() : QString();
        button->setAccessibleName(name);
        button->setProperty(kOwned, !name.isEmpty());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            apply(static_cast<QAbstractButton *>(watched));
        return false;
    }
};

// Keeps room at the reading start of a right-to-left label. Arabic letters
// reach past their advance at that side (Noto Sans Arabic up to a tenth of
// the font's size, in the bold more), and a label draws its text flush to
// its edge: the first letter of a line lost its right-hand part. The room is
// the label's indent, which its size hints count and which only the side
// its text keeps to takes. Labels whose indent the code set keep it.
class ReadingEdgeRoom : public QObject {
public:
    static void apply(QLabel *label)
    {
        static const char *const kOwned = "brevaloReadingEdgeRoom";
        const QVariant owned = label->property(kOwned);
        if (!owned.isValid() && label->indent() != -1)
            return; // the code's own indent
        const int room =
            label->layoutDirection() == Qt::RightToLeft ? QFontInfo(label->font()).pixelSize() / 8 + 1 : -1;
        label->setProperty(kOwned, true);
        if (label->indent() != room)
            label->setIndent(room);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
            if (auto *label = qobject_cast<QLabel *>(watched))
                apply(label);
        return false;
    }
};

// A frameless scroll area is a page's body or a list's frame: a container,
// which draws no mark of its own and whose widgets come into view as the
// focus reaches them. It takes no focus, by Tab or by a click on its empty
// space (the page's keys scroll it, navigation/page_keys.h). One whose code
// chose its own focus policy keeps it (a card list hands the focus on to its
// cards). One with a frame is a box of its own to read by keyboard: it stays
// a stop and its frame shows the mark.
bool framelessScrollArea(const QWidget *widget)
{
    const auto *area = qobject_cast<const QScrollArea *>(widget);
    return area && area->frameShape() == QFrame::NoFrame;
}

class ScrollFrameMark : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The frame is drawn again as the focus comes and goes.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QWidget *>(watched)->update();
        return false;
    }
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar::Nbsp;
}

// The text without the blanks that end its lines.
QString withoutLineEndBlanks(const QString &text)
{
    QString kept;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const bool lineEnd =
            at == text.size() || text.at(at) == QLatin1Char('\n') || text.at(at) == QChar::LineSeparator;
        if (!lineEnd)
            continue;
        qsizetype end = at;
        while (end > from && isBlank(text.at(end - 1)))
            --end;
        kept += QStringView(text).mid(from, end - from);
        if (at < text.size())
            kept += text.at(at);
        from = at + 1;
    }
    return kept;
}

bool pressable(const QWidget *widget)
{
    return ReturnPresses::pressable(widget);
}

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::install()
{
    // Under a style sheet the application's style is the sheet's own,
    // standing over this one: a fresh one is set each time a theme is
    // applied, and the sheet's rules are worked out anew with it.
    if (!qobject_cast<AppStyle *>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
}

QRect AppStyle::markArea(const QStyleOption *option, const QWidget *widget)
{
    return pressable(widget) ? widget->rect() : option->rect;
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton *>(widget)) {
        // As Fusion: only once the keyboard has moved the focus in that window
        // (or the window opened with a button to press).
        if (option->state & State_KeyboardFocusChange) {
            QRect area = markArea(option, widget);
            QPalette colours = option->palette;
            // A filled button is in the highlight colour itself: its mark is
            // drawn inside the fill, in the colour of the button's text.
            if (const auto *push = qobject_cast<const QPushButton *>(widget); push && !push->isFlat()) {
                area.adjust(3, 3, -3, -3);
                colours.setColor(QPalette::Highlight, option->palette.color(QPalette::HighlightedText));
            }
            drawFocusMark(*painter, area, colours, qMin(18, area.height() / 2));
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_Frame && qobject_cast<const QScrollArea *>(widget) &&
        (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
        drawFocusMark(*painter, option->rect, option->palette);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (element != CE_ComboBoxLabel || !box || box->editable || box->currentText.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The room the label is drawn in: the edit field, less the icon before the text.
    QRect room = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget).adjusted(1, 0, -1, 0);
    if (!box->currentIcon.isNull())
        room.setWidth(room.width() - box->iconSize.width() - 4);
    QStyleOptionComboBox cut(*box);
    cut.currentText = painter->fontMetrics().elidedText(box->currentText, Qt::ElideRight, room.width());
    QProxyStyle::drawControl(element, &cut, painter, widget);
}

void AppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                            bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, withoutLineEndBlanks(text), textRole);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QScrollArea *>(widget))
        return std::max(own, 2);
    return own;
}

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (pressable(widget)) {
        widget->installEventFilter(&ReturnPresses::instance());
        widget->installEventFilter(&shared<ToolTipName>());
        ToolTipName::apply(static_cast<QAbstractButton *>(widget));
    }
    if (WheelWhenFocused::turnsByWheel(widget))
        WheelWhenFocused::watch(widget);
    if (qobject_cast<QScrollArea *>(widget)) {
        if (framelessScrollArea(widget) && widget->focusPolicy() == Qt::StrongFocus)
            widget->setFocusPolicy(Qt::NoFocus);
        widget->installEventFilter(&shared<ScrollFrameMark>());
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        widget->installEventFilter(&shared<ReadingEdgeRoom>());
        ReadingEdgeRoom::apply(label);
    }
}

void AppStyle::unpolish(QWidget *widget)
{
    if (pressable(widget)) {
        widget->removeEventFilter(&ReturnPresses::instance());
        widget->removeEventFilter(&shared<ToolTipName>());
    }
    if (WheelWhenFocused::turnsByWheel(widget))
        WheelWhenFocused::unwatch(widget);
    if (qobject_cast<QScrollArea *>(widget))
        widget->removeEventFilter(&shared<ScrollFrameMark>());
    if (qobject_cast<QLabel *>(widget))
        widget->removeEventFilter(&shared<ReadingEdgeRoom>());
    QProxyStyle::unpolish(widget);
}
