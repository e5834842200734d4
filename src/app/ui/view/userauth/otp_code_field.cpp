/*
 * Holds up to six ASCII digits, paints them as a row of boxes and reports each change by signal
 * and to assistive technology. An edit changes _text first, then asks for a repaint, calls
 * tellTyped and emits textChanged; completed follows when a typed digit fills the last box. The
 * accessible interface keeps no copy of the digits but reads the field at each query, so _text
 * must be up to date before an event goes out. Painting, hit testing and screen reader geometry
 * share boxRect.
 */
#include "app/ui/view/userauth/otp_code_field.h"

#include "app/ui/view/userauth/login_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include <utility>

namespace {

const QColor kAccent = QColor::fromRgba(0xFF17AB90);

// The boxes as a screen reader reads them: one editable text whose text
// and value are the digits typed, the cursor after the last of them.
class OtpCodeAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OtpCodeAccessible(OtpCodeField *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    // The cast matters: the void pointer must point at the text interface's part of this object,
    // which is the second base and does not start where the object does.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return digits();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // No selection: digits are typed and erased from the end only.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}

    QString text(int start, int end) const override
    {
        // Out-of-range ends are clamped, and end is not let below start: with "123" typed, (1, 9)
        // gives "23" and (5, 9) gives an empty string.
        const QString typed = digits();
        start = qBound(0, start, int(typed.size()));
        end = qBound(start, end, int(typed.size()));
        return typed.mid(start, end - start);
    }
    int characterCount() const override { return int(digits().size()); }

    // Empty boxes have a rectangle too, so the cursor can be located after the last digit. With
    // all six typed the cursor is at 6, which has no box and gives a null rectangle.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= OtpCodeField::kLength)
            return {};
        const QRect box = OtpCodeField::boxRect(offset);
        return QRect(widget()->mapToGlobal(box.topLeft()), box.size());
    }
    // Empty boxes and the gaps between boxes count as no character.
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = widget()->mapFromGlobal(point);
        for (int i = 0; i < characterCount(); ++i)
            if (OtpCodeField::boxRect(i).contains(local))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QString digits() const { return static_cast<const OtpCodeField *>(widget())->text(); }
};

// Qt offers its factories objects of many classes; null leaves the object to another factory. The
// match goes by the object's real type, not by the class name passed in.
QAccessibleInterface *otpCodeInterface(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<OtpCodeField *>(object))
        return new OtpCodeAccessible(field);
    return nullptr;
}

void installOtpCodeInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory(otpCodeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

OtpCodeField::OtpCodeField(QWidget *parent) : QWidget(parent)
{
    // Before anything asks for the field's interface (a name set tells a
    // screen reader, which makes one).
    installOtpCodeInterface();
    setObjectName(QStringLiteral("otpCodeField"));
    setAccessibleName(loginTexts(this).oneTimeCode());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    // The code reads left to right whatever the interface language.
    setLayoutDirection(Qt::LeftToRight);
    // boxRect counts from the left edge and ignores the actual width, so the size must not
    // stretch.
    setFixedSize(sizeHint());
}

QSize OtpCodeField::sizeHint() const
{
    // Six boxes and five gaps: 6 * 56 + 5 * 8 = 376 wide, 60 high.
    return {kLength * kBoxWidth + (kLength - 1) * kGap, kBoxHeight};
}

QRect OtpCodeField::boxRect(int index)
{
    return {index * (kBoxWidth + kGap), 0, kBoxWidth, kBoxHeight};
}

// On an empty field nothing happens: no signal goes out and the error flag stays as it is.
void OtpCodeField::clear()
{
    if (_text.isEmpty())
        return;
    const QString erased = std::exchange(_text, QString());
    setErrorState(false);
    update();
    tellTyped(0, QString(), erased);
    emit textChanged(_text);
}

// Call it once _text has its new content, since the cursor event takes its position from there.
// Erasing the last digit of "123" reports "3" removed at 2, then the cursor at 2.
void OtpCodeField::tellTyped(int position, const QString &added, const QString &removed)
{
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, removed);
        QAccessible::updateAccessibility(&event);
    }
    if (!added.isEmpty()) {
        QAccessibleTextInsertEvent event(this, position, added);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleTextCursorEvent cursor(this, int(_text.size()));
    QAccessible::updateAccessibility(&cursor);
}

void OtpCodeField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        setAccessibleName(loginTexts(this).oneTimeCode());
    QWidget::changeEvent(event);
}

// Typing a digit does not drop the error: a full field has no room for one until Backspace or
// clear has made some, and both drop it.
void OtpCodeField::setErrorState(bool error)
{
    if (_error == error)
        return;
    _error = error;
    update();
}

void OtpCodeField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace) {
        if (!_text.isEmpty()) {
            const QString erased = _text.right(1);
            _text.chop(1);
            setErrorState(false);
            update();
            tellTyped(int(_text.size()), QString(), erased);
            emit textChanged(_text);
        }
        // Backspace is consumed even when there is nothing to erase, so it does not travel on to
        // the parent.
        return;
    }
    const QString typed = event->text();
    // The comparison admits ASCII digits only, where QChar::isDigit would also admit those of
    // other scripts. Other keys go to the base class, which lets them reach the dialog, Escape for
    // one.
    if (typed.size() != 1 || typed.at(0) < u'0' || typed.at(0) > u'9') {
        QWidget::keyPressEvent(event);
        return;
    }
    // A seventh digit is swallowed here, so completed is not emitted again for the same entry.
    if (_text.size() >= kLength)
        return;
    _text += typed;
    update();
    tellTyped(int(_text.size()) - 1, typed, QString());
    emit textChanged(_text);
    if (_text.size() == kLength) {
        // The focus goes before the signal: a handler that rejects the code gives the focus back,
        // and clearing it afterwards would undo that.
        clearFocus();
        emit completed(_text);
    }
}

void OtpCodeField::mousePressEvent(QMouseEvent *)
{
    setFocus(Qt::MouseFocusReason);
}

void OtpCodeField::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void OtpCodeField::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void OtpCodeField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    // The box for the next digit: with two typed it is index 2. A full field marks its last box,
    // and -1 matches none.
    const int focused = hasFocus() ? qMin<int>(_text.size(), kLength - 1) : -1;
    for (int i = 0; i < kLength; ++i) {
        // Drawn one pixel inside, so the 1.5 pixel outline is not cut off at the field's edge.
        const QRectF box = QRectF(boxRect(i)).adjusted(1, 1, -1, -1);
        const bool filled = i < _text.size();
        // The text colour of the theme: light on the dark theme, dark on the light one.
        const QColor ink = palette().color(QPalette::WindowText);
        QColor border = ink;
        qreal radius = 0;
        // The focused box takes precedence over a filled one. An error then replaces the colour
        // but leaves the shape, so the focus can still be seen.
        if (i == focused) {
            border = kAccent;
            radius = 8;
        } else if (filled) {
            border = kAccent;
            radius = 19;
        }
        if (_error)
            border = Qt::red;
        painter.setPen(QPen(border, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
        if (filled) {
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, _text.mid(i, 1));
        }
    }
}
