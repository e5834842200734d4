/*
 * Builds a framed notice with a one-line title and a wrapped message, cut to fit its width and
 * coloured by kind. setContent stores the kind and message, breaks both texts and colours the
 * frame; fitToWidth later fixes the width, breaks the stored message again and derives the height.
 * Both go through fitText, which does the line breaking itself so that a line limit and an
 * ellipsis can be applied. When shown, the frame announces itself to assistive technology with the
 * name and description that setContent left on it.
 */
#include "app/navigation/snackbar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace navigation {

namespace {

constexpr int kPadding = 12;

// A screen reader reads a snackbar as an alert, not as a plain group.
QAccessibleInterface *snackbarInterface(const QString &className, QObject *object)
{
    // Null lets Qt go on to its other factories, so other classes keep their usual interface.
    if (className == QLatin1String(Snackbar::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

Snackbar::Snackbar(QWidget *parent) : QFrame(parent), _title(new QLabel(this)), _message(new QLabel(this))
{
    // The static initialiser runs for the first snackbar only, as the factory serves the whole
    // application.
    static const bool readAsAlert = [] {
        QAccessible::installFactory(&snackbarInterface);
        return true;
    }();
    Q_UNUSED(readAsAlert)
    setObjectName(QStringLiteral("snackbar"));
    // Without this the Window colour set in applyColours would not be painted behind the labels.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding - 2, kPadding, kPadding - 2);
    layout->setSpacing(4);
    _title->setObjectName(QStringLiteral("snackbarTitle"));
    _message->setObjectName(QStringLiteral("snackbarMessage"));
    // Messages often come from the server: never read as HTML.
    for (QLabel *label : {_title, _message}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        layout->addWidget(label);
    }
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    _message->setWordWrap(true);
}

void Snackbar::setContent(const QString &title, const QString &message, SnackbarKind kind,
                          const QPalette &theme)
{
    _kind = kind;
    _title->setText(fitText(title, _title->font(), qMax(100, width() - 2 * kPadding), 1));
    // One character beyond the limit is kept so that fitText can still tell, on a later refit,
    // that the message was longer and needs an ellipsis.
    _fullMessage = message.left(kMaxCharacters + 1);
    _message->setText(fitText(_fullMessage, _message->font(), qMax(100, width() - 2 * kPadding), kMaxLines));
    // Screen readers get the whole title, even where the label shows a shortened one.
    setAccessibleName(title);
    setAccessibleDescription(_fullMessage.left(kMaxCharacters));
    applyColours(theme);
}

void Snackbar::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
}

void Snackbar::fitToWidth(int width)
{
    setFixedWidth(width);
    // Text is laid out at no less than 100 pixels: a width of 400 gives 376, while 110 would give
    // 86 and is raised to 100.
    const int textWidth = qMax(100, width - 2 * kPadding);
    _message->setText(fitText(_fullMessage, _message->font(), textWidth, kMaxLines));
    layout()->activate();
    // A layout without a height that depends on width returns -1 here, and the size hint is used
    // instead.
    setFixedHeight(layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width)
                                                       : sizeHint().height());
}

QString Snackbar::fitText(const QString &text, const QFont &font, int width, int maxLines)
{
    bool cut = text.size() > kMaxCharacters;
    QString shown = text.left(kMaxCharacters);
    // QTextLayout breaks a line at the Unicode line separator, not at a newline character.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown.remove(QLatin1Char('\r'));

    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int end = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString piece = shown.mid(line.textStart(), line.textLength());
        // The separator counts in the line's length; left in place, it would add a second break
        // once the lines are joined.
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        lines << piece;
        end = line.textStart() + line.textLength();
        if (lines.size() == maxLines)
            break;
    }
    layout.endLayout();
    if (lines.isEmpty())
        return {};
    // The lines are joined by breaks of their own, so that the label breaks
    // where this layout did, also inside a long word.
    if (cut || end < shown.size())
        lines.last() = QFontMetrics(font).elidedText(lines.last() + QChar(0x2026), Qt::ElideRight, width,
                                                     Qt::TextSingleLine);
    return lines.join(QLatin1Char('\n'));
}

QColor Snackbar::textColour(SnackbarKind kind, const QColor &background)
{
    const bool darkBackground = background.lightness() < 128;
    switch (kind) {
    case SnackbarKind::failure:
        return darkBackground ? QColor(0xFF8A80) : QColor(0xC62828);
    case SnackbarKind::success:
        return darkBackground ? QColor(0x69F0AE) : QColor(0x1B5E20);
    case SnackbarKind::plain:
        break;
    }
    return darkBackground ? QColor(Qt::white) : QColor(0x212121);
}

void Snackbar::applyColours(const QPalette &theme)
{
    // The theme's inverse colours (those of tool tips) stand out from its pages.
    QColor background = theme.color(QPalette::ToolTipBase);
    const QColor page = theme.color(QPalette::Window);
    // Lightness runs from 0 to 255. A page at 240 with a tool tip base at 220 differs by only 20,
    // so the dark grey replaces it, and textColour then picks its light variants.
    if (qAbs(background.lightness() - page.lightness()) < 96)
        background = page.lightness() < 128 ? QColor(0xECEFF1) : QColor(0x323232);
    QPalette own = palette();
    own.setColor(QPalette::Window, background);
    own.setColor(QPalette::WindowText, textColour(SnackbarKind::plain, background));
    setPalette(own);
    for (QLabel *label : {_title, _message}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, textColour(_kind, background));
        label->setPalette(text);
    }
}

} // namespace navigation
