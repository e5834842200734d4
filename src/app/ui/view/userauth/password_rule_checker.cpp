/*
 * Paints a bar of four segments above four rule lines and signals whether the latest password
 * meets the rules. setPassword stores the result of the check, asks for a repaint and then emits
 * success or failure; painting works from that stored result. Before the first call the segments
 * and dots have a neutral colour.
 */
#include "app/ui/view/userauth/password_rule_checker.h"

#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kBarHeight = 8;
constexpr int kSegmentGap = 4;
constexpr int kLineHeight = 26;
constexpr int kDot = 10;
} // namespace

PasswordRuleChecker::PasswordRuleChecker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordRules"));
    setFixedSize(sizeHint());
}

// One signal goes out per call, even if the verdict is unchanged. An emptied password still counts
// as touched.
void PasswordRuleChecker::setPassword(const QString &password)
{
    _touched = true;
    _check = password_rules::check(password);
    update();
    if (_check.allMet())
        emit success();
    else
        emit failure();
}

QColor PasswordRuleChecker::lineColour(password_rules::Rule rule) const
{
    if (!_touched)
        return kUntouched;
    return _check.met[rule] ? kMet : kUnmet;
}

void PasswordRuleChecker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        update();
}

void PasswordRuleChecker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At a width of 300 a segment is (300 - 12) / 4 = 72, starting at 0, 76, 152 and 228; right to
    // left, the first starts at 228.
    const int segment = (width() - 3 * kSegmentGap) / 4;
    // The bar shows how many rules are met, not which: meeting the first and last fills the first
    // two segments.
    const int met = _touched ? _check.metCount() : 0;
    for (int i = 0; i < 4; ++i) {
        const int x = rtl ? width() - (i + 1) * segment - i * kSegmentGap : i * (segment + kSegmentGap);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i < met ? kMet : kUntouched);
        painter.drawRoundedRect(QRect(x, 4, segment, kBarHeight), 4, 4);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 4; ++i) {
        // The rule values 0 to 3 set the order of the lines.
        const auto rule = static_cast<password_rules::Rule>(i);
        const int y = 4 + kBarHeight + 10 + i * kLineHeight;
        const QRect dot(rtl ? width() - kDot : 0, y + (kLineHeight - kDot) / 2, kDot, kDot);
        painter.setBrush(lineColour(rule));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(dot);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = rtl ? QRect(0, y, width() - kDot - 8, kLineHeight)
                               : QRect(kDot + 8, y, width() - kDot - 8, kLineHeight);
        // The line reads in its own direction ("1 Uppercase letter" keeps its
        // count first under Arabic) and stands beside its dot.
        const QString line = password_rules::ruleLine(localizedTexts(this), rule);
        painter.save();
        painter.setLayoutDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        // Without AlignAbsolute, left and right would swap under a right-to-left painter and the
        // text would leave its dot.
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         line);
        painter.restore();
    }
}
