#include "app/ui/style/app_style.h"

#include "app/ui/style/return_presses.h"
#include "app/ui/widget/focus_mark.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Keeps room at the reading start of a right-to-left label. Arabic letters
// reach past their advance at that side (Noto Sans Arabic up to a tenth of
// the font's size, in the bold more), and a label draws its text flush to
// its edge: the first letter of a line lost its right-hand part. The room is
// the label's indent, which its size hints count and which only the side
// its text keeps to takes. Labels whose indent the code set keep it.
class ReadingEdgeRoom : public QObject {
public:
    static ReadingEdgeRoom &instance()
    {
        static ReadingEdgeRoom filter;
        return filter;
    }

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
}

void AppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                            bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, withoutLineEndBlanks(text), textRole);
}

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (pressable(widget))
        widget->installEventFilter(&ReturnPresses::instance());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        widget->installEventFilter(&ReadingEdgeRoom::instance());
        ReadingEdgeRoom::apply(label);
    }
}

void AppStyle::unpolish(QWidget *widget)
{
    if (pressable(widget))
        widget->removeEventFilter(&ReturnPresses::instance());
    if (qobject_cast<QLabel *>(widget))
        widget->removeEventFilter(&ReadingEdgeRoom::instance());
    QProxyStyle::unpolish(widget);
}
