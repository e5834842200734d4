#include "app/ui/widget/bottom_sheet.h"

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
    sheet->show();
    sheet->raise();
    sheet->setFocus();
    return sheet;
}

BottomSheet::BottomSheet(QWidget *content, QWidget *window, Mode mode)
    : QWidget(window), _mode(mode), _content(content), _panel(new QFrame(this)),
      _scroll(new QScrollArea(_panel)), _close(new QToolButton(_panel))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    _panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    _panel->setAutoFillBackground(true);
    _panel->setFrameShape(QFrame::StyledPanel); // an edge against the page beside it
    _panel->setBackgroundRole(QPalette::Window);
    _close->setObjectName(QStringLiteral("bottomSheetClose"));
    _close->setAutoRaise(true);
    _close->setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
    connect(_close, &QToolButton::clicked, this, &BottomSheet::dismiss);
    _scroll->setWidget(content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);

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
    const QWidget *focus = window()->focusWidget();
    if (event->isAccepted() && _opener && _opener->isVisible() && (!focus || isAncestorOf(focus)))
        _opener->setFocus(Qt::OtherFocusReason);
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}
