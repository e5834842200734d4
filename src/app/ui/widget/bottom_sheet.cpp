#include "app/ui/widget/bottom_sheet.h"

#include "app/l10n/language_follower.h"
#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

BottomSheet *BottomSheet::open(QWidget *content, QWidget *host, Mode mode)
{
    auto *sheet = new BottomSheet(content, host->window(), mode);
    sheet->_opener = host->window()->focusWidget();
    // It belongs to the page that opened it: gone when that page is left
    // (another page pushed over it) or goes.
    sheet->_host = host;
    host->installEventFilter(sheet);
    connect(host, &QObject::destroyed, sheet, &BottomSheet::dismiss);
    sheet->show();
    sheet->raise();
    focus_ring::focusFirst(sheet->_panel); // the close button at least
    return sheet;
}

BottomSheet::BottomSheet(QWidget *content, QWidget *window, Mode mode)
    : QWidget(window), _mode(mode), _content(content), _panel(new QFrame(this)),
      _scroll(new QScrollArea(_panel)), _close(new QToolButton(_panel))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The dimmed page and the panel's empty space are no stop: a click there
    // leaves the focus where it was (and on the dimmed page closes the sheet).
    setFocusPolicy(Qt::NoFocus);
    _panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    _panel->setAutoFillBackground(true);
    _panel->setFrameShape(QFrame::StyledPanel); // an edge against the page beside it
    _panel->setBackgroundRole(QPalette::Window);
    _close->setObjectName(QStringLiteral("bottomSheetClose"));
    _close->setAutoRaise(true);
    _close->setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
    connect(_close, &QToolButton::clicked, this, &BottomSheet::dismiss);
    // Its tooltip is its name too: an icon says nothing to a screen reader.
    _close->setToolTip(localizedTexts(this).closeThisSheet());
    l10n::followLanguage(this, [this] { _close->setToolTip(localizedTexts(this).closeThisSheet()); });
    _scroll->setWidget(content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // Its content's controls are the stops, each brought into view as it
    // takes the focus; the area itself would be one showing nothing.
    _scroll->setFocusPolicy(Qt::NoFocus);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(_close);
    auto *layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(12, 4, 12, 12);
    layout->addLayout(top);
    layout->addWidget(_scroll, 1);

    // A side panel leaves the page usable: the sheet covers only the panel.
    setAttribute(Qt::WA_NoSystemBackground, mode == Mode::SidePanel);
    window->installEventFilter(this);
    place();
}

void BottomSheet::dismiss()
{
    emit closed();
    close();
}

void BottomSheet::place()
{
    QWidget *window = parentWidget();
    const QRect area = window->rect();
    if (_mode == Mode::SidePanel) {
        const int w = std::min(kPanelWidth, area.width());
        const int x = isRightToLeft() ? 0 : area.width() - w;
        setGeometry(x, 0, w, area.height());
        _panel->setGeometry(0, 0, w, area.height());
    } else {
        setGeometry(area);
        const int wanted = _panel->sizeHint().height() + _content->sizeHint().height();
        const int h = std::clamp(wanted, area.height() / 3, area.height() * 9 / 10);
        _panel->setGeometry(0, area.height() - h, area.width(), h);
    }
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    // Hidden by the window being minimised is no leaving.
    if (watched == _host && event->type() == QEvent::Hide && !event->spontaneous() && isVisible())
        dismiss();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    if (_mode != Mode::ModalSheet)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x80));
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    // A click on the dimmed page closes a modal sheet.
    if (_mode == Mode::ModalSheet && !_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void BottomSheet::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Back to the opener before the sheet hides: Qt would pass the focus on
    // to the first stop of the window, where the next Return would leave it.
    // Marked, also after a click: the user looks for where the focus went.
    const QWidget *focus = window()->focusWidget();
    if (event->isAccepted() && _opener && _opener->isVisible() && (!focus || isAncestorOf(focus))) {
        _opener->setFocus(Qt::OtherFocusReason);
        focus_ring::showMark(window());
    }
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    focus_ring::step(_panel, next); // nothing to go to: the focus stays
    return true;
}
