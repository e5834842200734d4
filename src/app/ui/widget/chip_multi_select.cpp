/*
 * Lets the user tick several options in a popup list and shows the ticked ones as chips with
 * remove buttons. The ordered id list _selected is the single source of truth; chips and check
 * marks are rebuilt from it. User actions in the list or on a chip go through choose(), which
 * stores the ids, redraws the chips and emits selectionChanged. setOptions() and setSelected()
 * write _selected directly and stay silent, so a controller can push its state in without an echo.
 * Options have to be set before a selection, because ids without an option are dropped.
 */
#include "app/ui/widget/chip_multi_select.h"

#include "app/l10n/language_follower.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

ChipMultiSelect::ChipMultiSelect(const QString &hint, QWidget *parent)
    : QWidget(parent), _hint(new QLabel(hint, this)), _chipScroll(new QScrollArea(this)), _chips(new QWidget),
      _chipRow(new QHBoxLayout(_chips)), _drop(new QToolButton(this)), _popup(new QFrame(this, Qt::Popup)),
      _list(new QListWidget(_popup))
{
    setObjectName(QStringLiteral("chipMultiSelect"));
    _hint->setTextFormat(Qt::PlainText);
    _hint->setForegroundRole(QPalette::PlaceholderText);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    _chipRow->setSpacing(4);
    // This trailing stretch packs the chips at the start of the row. rebuildChips() relies on it
    // staying the last item.
    _chipRow->addStretch(1);
    _chipScroll->setWidget(_chips);
    _chipScroll->setWidgetResizable(true);
    _chipScroll->setFrameShape(QFrame::NoFrame);
    _chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipScroll->setFixedHeight(40);
    // The chips' remove buttons are the stops; the row itself is none.
    _chipScroll->setFocusPolicy(Qt::NoFocus);
    _drop->setObjectName(QStringLiteral("chipDropButton"));
    _drop->setAutoRaise(true);
    _drop->setIcon(materialIcon(MaterialGlyph::arrowDropDown, palette().color(QPalette::WindowText)));
    connect(_drop, &QToolButton::clicked, this, [this] { isListOpen() ? closeList() : openList(); });

    _popup->setObjectName(QStringLiteral("chipPopup"));
    _popup->setFrameShape(QFrame::StyledPanel);
    auto *popupLayout = new QVBoxLayout(_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(_list);
    // Collects the ids in list order, not in the order of ticking. With options a, b, c and a
    // selection set as {b, a}, ticking c yields {a, b, c}.
    connect(_list, &QListWidget::itemChanged, this, [this] {
        QStringList ids;
        for (int i = 0; i < _list->count(); ++i) {
            if (_list->item(i)->checkState() == Qt::Checked)
                ids << _list->item(i)->data(Qt::UserRole).toString();
        }
        choose(ids);
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->addWidget(_hint, 1);
    layout->addWidget(_chipScroll, 1);
    layout->addWidget(_drop);
    // The widget filters its own events, so a click beside the drop button opens the list as well;
    // see eventFilter().
    installEventFilter(this);
    nameByHint();
    rebuildChips();
    l10n::followLanguage(this, [this] { nameRemoveButtons(); });
}

void ChipMultiSelect::nameByHint()
{
    // What the hint asks for is what the button and its list are for.
    _drop->setToolTip(_hint->text());
    _list->setAccessibleName(_hint->text());
}

// Finds the buttons by type below _chips and reads each id back from the chipId property, so it
// can run again at a language switch without rebuilding the chips.
void ChipMultiSelect::nameRemoveButtons()
{
    const AppLocalizations &texts = localizedTexts(this);
    for (QToolButton *remove : _chips->findChildren<QToolButton *>())
        remove->setToolTip(texts.removeChoice().arg(labelOf(remove->property("chipId").toString())));
}

int ChipMultiSelect::listHeight() const
{
    if (_listHeight)
        return *_listHeight;
    return _options.size() < 3 ? 80 : 200;
}

void ChipMultiSelect::setHint(const QString &hint)
{
    _hint->setText(hint);
    nameByHint();
}

QString ChipMultiSelect::hint() const
{
    return _hint->text();
}

// Selected ids that have no option any more are dropped without selectionChanged; a caller that
// needs the reduced choice reads selected().
void ChipMultiSelect::setOptions(const QList<Option> &options)
{
    _options = options;
    QStringList kept;
    for (const QString &id : std::as_const(_selected))
        if (!labelOf(id).isNull())
            kept << id;
    _selected = kept;
    fillList();
    rebuildChips();
}

// Keeps the caller's order and the first of any duplicates: with options a and b, {b, x, b, a}
// becomes {b, a}. No signal is emitted.
void ChipMultiSelect::setSelected(const QStringList &ids)
{
    QStringList kept;
    for (const QString &id : ids)
        if (!labelOf(id).isNull() && !kept.contains(id))
            kept << id;
    _selected = kept;
    fillList();
    rebuildChips();
}

// A null result means that the id is unknown, and callers test it with isNull(). A known option
// with a null label therefore returns a non-null empty string, or its id would be dropped from the
// selection.
QString ChipMultiSelect::labelOf(const QString &id) const
{
    for (const Option &option : _options)
        if (option.id == id)
            return option.label.isNull() ? QStringLiteral("") : option.label;
    return {};
}

// The comparison includes the order, so the same ids in another order count as a change. The
// list's check marks are not touched here; a caller other than the list has to call fillList()
// afterwards.
void ChipMultiSelect::choose(const QStringList &ids)
{
    if (ids == _selected)
        return;
    _selected = ids;
    rebuildChips();
    emit selectionChanged(_selected);
}

void ChipMultiSelect::fillList()
{
    // Each item already belongs to the list when its check state is set, so without the blocker
    // itemChanged would fire during filling and choose() would store a half-built selection.
    const QSignalBlocker block(_list);
    _list->clear();
    for (const Option &option : std::as_const(_options)) {
        auto *item = new QListWidgetItem(option.label, _list);
        item->setData(Qt::UserRole, option.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(_selected.contains(option.id) ? Qt::Checked : Qt::Unchecked);
    }
}

void ChipMultiSelect::rebuildChips()
{
    // Stops at one item, the trailing stretch, which has to survive every rebuild.
    while (_chipRow->count() > 1) {
        QLayoutItem *item = _chipRow->takeAt(0);
        // Later: the chip's own remove button may be the one that called.
        if (QWidget *old = item->widget()) {
            old->hide();
            // Leaving the parent at once keeps nameRemoveButtons() and chipRemoveButton() from
            // finding the old chips, which live on until the event loop deletes them.
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    int at = 0;
    for (const QString &id : std::as_const(_selected)) {
        auto *chip = new QFrame(_chips);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 2, 2, 2);
        row->setSpacing(2);
        auto *label = new QLabel(labelOf(id), chip);
        label->setObjectName(QStringLiteral("chipLabel"));
        label->setTextFormat(Qt::PlainText);
        auto *remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("chipRemove_") + id);
        remove->setProperty("chipId", id);
        remove->setAutoRaise(true);
        remove->setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText), 14));
        // The id is captured by value, so the handler does not depend on the option list.
        // fillList() follows because choose() leaves the check mark of the removed option set.
        connect(remove, &QToolButton::clicked, this, [this, id] {
            QStringList ids = _selected;
            ids.removeAll(id);
            choose(ids);
            fillList();
        });
        row->addWidget(label);
        row->addWidget(remove);
        _chipRow->insertWidget(at++, chip);
    }
    nameRemoveButtons();
    // Hint and chip row share the same space: exactly one of them is shown.
    _hint->setVisible(_selected.isEmpty());
    _chipScroll->setVisible(!_selected.isEmpty());
}

QStringList ChipMultiSelect::chipLabels() const
{
    QStringList labels;
    for (int i = 0; i < _chipRow->count(); ++i) {
        // The stretch is an item without a widget and is skipped.
        if (QWidget *chip = _chipRow->itemAt(i)->widget())
            labels << chip->findChild<QLabel *>(QStringLiteral("chipLabel"))->text();
    }
    return labels;
}

QToolButton *ChipMultiSelect::chipRemoveButton(const QString &id) const
{
    return _chips->findChild<QToolButton *>(QStringLiteral("chipRemove_") + id);
}

void ChipMultiSelect::openList()
{
    fillList();
    // The popup is a window of its own, so its position is in global coordinates. It is at least
    // 200 pixels wide: a field 150 wide opens a list of 200, one 320 wide a list of 320.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    _popup->setGeometry(below.x(), below.y(), std::max(width(), 200), listHeight());
    _popup->show();
}

void ChipMultiSelect::closeList()
{
    _popup->hide();
}

bool ChipMultiSelect::isListOpen() const
{
    return _popup->isVisible();
}

bool ChipMultiSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease && !isListOpen())
        openList();
    return QWidget::eventFilter(watched, event);
}
