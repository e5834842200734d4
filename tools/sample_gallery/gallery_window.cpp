#include "sample_gallery/gallery_window.h"

#include "app/navigation/screen_fit.h"
#include "app/ui/style/return_presses.h"
#include "app/ui/style/wheel_when_focused.h"
#include "charts/core/chart_theme.h"
#include "charts/core/chart_view.h"
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/focus_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace sample_gallery {

namespace {

constexpr int keyRole = Qt::UserRole + 1;

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Button, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(0xFF0074E3));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x21, 0x24));
    palette.setColor(QPalette::WindowText, QColor(0xE8, 0xEA, 0xED));
    palette.setColor(QPalette::Base, QColor(0x2A, 0x2B, 0x2F));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x33, 0x37));
    palette.setColor(QPalette::Text, QColor(0xE8, 0xEA, 0xED));
    palette.setColor(QPalette::Button, QColor(0x32, 0x33, 0x37));
    palette.setColor(QPalette::ButtonText, QColor(0xE8, 0xEA, 0xED));
    palette.setColor(QPalette::PlaceholderText, QColor(0x9A, 0xA0, 0xA6));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(0xFF0074E3));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The status line: one line cut to its width ("…", the whole text in its
// tooltip). At its text's own width a long failure widened the sample's column
// and moved the sample, so that a second press missed the button of the first.
class StatusLine : public QLabel {
public:
    void setFullText(const QString &text)
    {
        _full = text;
        setToolTip(text);
        elide();
    }
    const QString &fullText() const { return _full; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(_full, Qt::ElideRight, contentsRect().width())); }

    QString _full;
};

// The list of samples, framed in the highlight colour while it holds the
// focus: the style marks only its current row, and that whether the list has
// the focus or not. (A style sheet for the frame kept the palette the list
// was made with, light, in the dark look.)
class SampleListWidget : public QTreeWidget {
public:
    SampleListWidget()
    {
        // The rows move by scrolling: the frame is drawn anew round them.
        const auto redraw = [this] {
            if (hasFocus())
                viewport()->update();
        };
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, redraw);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, redraw);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QTreeWidget::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(viewport());
            focus_frame::draw(painter, viewport()->rect(), palette().color(QPalette::Highlight));
        }
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QTreeWidget::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QTreeWidget::focusOutEvent(event);
        viewport()->update();
    }
};

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent) : QWidget(parent), _registry(sample_list::getSampleWidget())
{
    setWindowTitle(tr("Brevalo sample gallery"));

    auto *side = _side = new QWidget;
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(8, 8, 8, 8);
    _filter = new QLineEdit;
    _filter->setObjectName(QStringLiteral("filter"));
    _filter->setPlaceholderText(tr("Filter samples"));
    _filter->setClearButtonEnabled(true);
    // A screen reader reads no placeholder: the controls are named.
    _filter->setAccessibleName(_filter->placeholderText());
    _list = new SampleListWidget;
    _list->setObjectName(QStringLiteral("sampleList"));
    _list->setHeaderHidden(true);
    _list->setUniformRowHeights(true);
    _list->setAccessibleName(tr("Samples"));
    _darkToggle = focus_frame::checkBox(tr("Dark"));
    _darkToggle->setObjectName(QStringLiteral("darkToggle"));
    _rtlToggle = focus_frame::checkBox(tr("Right to left"));
    _rtlToggle->setObjectName(QStringLiteral("rtlToggle"));
    auto *toggles = new QHBoxLayout;
    toggles->addWidget(_darkToggle);
    toggles->addWidget(_rtlToggle);
    toggles->addStretch(1);
    sideLayout->addWidget(_filter);
    sideLayout->addWidget(_list, 1);
    sideLayout->addLayout(toggles);

    auto *main = _main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // Framed while it holds the focus: the style's mark is too faint to find.
    _back = focus_frame::toolButton();
    _back->setObjectName(QStringLiteral("backToList"));
    _back->setText(tr("Samples"));
    _back->setArrowType(Qt::LeftArrow);
    _back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _back->setAutoRaise(true);
    _back->hide();
    mainLayout->addWidget(_back, 0, Qt::AlignLeading);
    _area = new QWidget;
    _area->setObjectName(QStringLiteral("sampleArea"));
    _area->setAutoFillBackground(true);
    _areaLayout = new QVBoxLayout(_area);
    _areaLayout->setContentsMargins(0, 0, 0, 0);
    _status = new StatusLine;
    _status->setObjectName(QStringLiteral("status"));
    _status->setTextFormat(Qt::PlainText);
    _status->setContentsMargins(8, 4, 8, 4);
    mainLayout->addWidget(_area, 1);
    mainLayout->addWidget(_status);

    auto *splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(main);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 900});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    fillList();
    applyLook();

    connect(_filter, &QLineEdit::textChanged, this, &GalleryWindow::setFilter);
    // Beside the list, the sample follows the list's current entry. Narrow,
    // the sample would hide the list at every arrow key: there the arrows
    // only move through the list, and a tap or Return opens.
    connect(_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!_narrow && item && item->data(0, keyRole).isValid())
            openSample(item->data(0, keyRole).toString());
    });
    connect(_list, &QTreeWidget::itemClicked, this, &GalleryWindow::chooseInNarrowList);
    connect(_list, &QTreeWidget::itemActivated, this, &GalleryWindow::chooseInNarrowList);
    connect(_back, &QToolButton::clicked, this, &GalleryWindow::showList);
    // Narrow, the keys that go back in the app go back from the sample to the
    // list. Shortcuts, as the focused control (a button takes the arrows)
    // would keep the keys; they are on only while there is a way back.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                                     QKeySequence(Qt::Key_Backspace)}) {
        auto *back = new QShortcut(keys, this);
        back->setEnabled(false);
        connect(back, &QShortcut::activated, this, &GalleryWindow::showList);
        _backKeys << back;
    }
    connect(_darkToggle, &QCheckBox::toggled, this, &GalleryWindow::setDark);
    connect(_rtlToggle, &QCheckBox::toggled, this, &GalleryWindow::setSampleRightToLeft);
    setStatus(tr("%n samples", nullptr, _registry.size()));
    // Return presses the focused button and the wheel turns only a focused
    // drop-down or spin box, as in the app: the gallery has not the app's
    // style, which brings those rules to each control.
    ReturnPresses::applyToApplication(this);
    WheelWhenFocused::applyToApplication(this);

    // Large enough for the widest samples beside the list, where the screen has room.
    resize(1280, 820);
    screen_fit::keepFitted(this);
}

GalleryWindow::~GalleryWindow()
{
    closeSample();
}

void GalleryWindow::fillList()
{
    for (sample_list::SampleGroup group : sample_list::allGroups()) {
        auto *groupItem = new QTreeWidgetItem(_list, {sample_list::groupTitle(group)});
        groupItem->setFlags(Qt::ItemIsEnabled);
        for (const auto &entry : _registry) {
            if (entry.group != group)
                continue;
            auto *item = new QTreeWidgetItem(groupItem, {entry.key});
            item->setData(0, keyRole, entry.key);
            item->setToolTip(0,
                             entry.built ? entry.viewClass : tr("%1 (not built yet)").arg(entry.viewClass));
            if (!entry.built) {
                QFont font = item->font(0);
                font.setItalic(true);
                item->setFont(0, font);
            }
        }
        groupItem->setHidden(groupItem->childCount() == 0);
    }
    _list->expandAll();
}

void GalleryWindow::setFilter(const QString &text)
{
    const QString needle = text.trimmed();
    for (int i = 0; i < _list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = _list->topLevelItem(i);
        int shown = 0;
        for (int j = 0; j < group->childCount(); ++j) {
            QTreeWidgetItem *item = group->child(j);
            const bool match = needle.isEmpty() || item->text(0).contains(needle, Qt::CaseInsensitive);
            item->setHidden(!match);
            shown += match ? 1 : 0;
        }
        group->setHidden(shown == 0);
    }
}

QStringList GalleryWindow::visibleKeys() const
{
    QStringList keys;
    for (int i = 0; i < _list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = _list->topLevelItem(i);
        if (group->isHidden())
            continue;
        for (int j = 0; j < group->childCount(); ++j) {
            if (!group->child(j)->isHidden())
                keys.append(group->child(j)->data(0, keyRole).toString());
        }
    }
    return keys;
}

bool GalleryWindow::openSample(const QString &asked)
{
    closeSample();
    // Keys are matched as the list shows them, ignoring case ("Invoice" opens "invoice").
    QString key = asked;
    if (!_registry.find(key)) {
        for (const auto &entry : _registry) {
            if (entry.key.compare(asked, Qt::CaseInsensitive) == 0) {
                key = entry.key;
                break;
            }
        }
    }
    SampleView *view = nullptr;
    QString failure;
    try {
        view = _registry.build(key, key);
        if (!view)
            failure = tr("No sample \"%1\"").arg(key);
    } catch (const std::exception &error) {
        failure = tr("Sample \"%1\" could not be made: %2").arg(key, QString::fromUtf8(error.what()));
    }
    if (!view) {
        setStatus(failure);
        showPages();
        return false;
    }
    _current = view;
    connect(view, &SampleView::built, this, &GalleryWindow::applyChartThemes);
    connect(view, &SampleView::failed, this,
            [this, key](const QString &message) { setStatus(tr("%1: Failed! %2").arg(key, message)); });
    // A failure a later step made good no longer stands in the status line.
    connect(view, &SampleView::failureCleared, this, [this, key] { setStatus(key); });
    _areaLayout->addWidget(view);
    setStatus(key);
    selectInList(key);
    _sampleFirst = true;
    showPages();
    view->ensureBuilt();
    if (!view->isVisible() && isVisible())
        view->show();
    return true;
}

void GalleryWindow::closeSample()
{
    if (!_current)
        return;
    SampleView *view = _current;
    _current = nullptr;
    view->dispose();
    delete view;
}

bool GalleryWindow::isListShown() const
{
    return !_side->isHidden();
}

bool GalleryWindow::isSampleShown() const
{
    return !_main->isHidden();
}

void GalleryWindow::showList()
{
    _sampleFirst = false;
    showPages();
    if (_narrow)
        _list->setFocus(Qt::OtherFocusReason);
}

void GalleryWindow::chooseInNarrowList(QTreeWidgetItem *item)
{
    if (!_narrow || !item || !item->data(0, keyRole).isValid())
        return;
    const QString key = item->data(0, keyRole).toString();
    // The sample still open behind the list comes back as it was.
    if (_current && key == currentKey()) {
        _sampleFirst = true;
        showPages();
    } else if (!openSample(key)) {
        return;
    }
    // The focus goes with the page the user now sees, to its way back.
    _back->setFocus(Qt::OtherFocusReason);
}

void GalleryWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool narrow = event->size().width() < narrowWidth;
    if (narrow != _narrow) {
        _narrow = narrow;
        showPages();
    }
}

void GalleryWindow::showPages()
{
    // Side by side, a sample in a phone-wide window would get a strip of 200 px.
    const bool sample = !_narrow || (_sampleFirst && _current);
    _side->setHidden(_narrow && sample);
    _main->setHidden(!sample);
    _back->setVisible(_narrow && sample);
    for (QShortcut *back : std::as_const(_backKeys))
        back->setEnabled(_narrow && sample);
}

QString GalleryWindow::currentKey() const
{
    return _current ? _current->key() : QString();
}

void GalleryWindow::setDark(bool dark)
{
    _dark = dark;
    const QSignalBlocker blocker(_darkToggle);
    _darkToggle->setChecked(dark);
    applyLook();
}

void GalleryWindow::setSampleRightToLeft(bool rightToLeft)
{
    _rightToLeft = rightToLeft;
    const QSignalBlocker blocker(_rtlToggle);
    _rtlToggle->setChecked(rightToLeft);
    _area->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

QString GalleryWindow::statusText() const
{
    return static_cast<StatusLine *>(_status)->fullText();
}

void GalleryWindow::applyLook()
{
    const QPalette palette = _dark ? darkPalette() : lightPalette();
    setPalette(palette);
    // Samples that take colours from the application's theme read it from the model.
    SampleModel::instance().setThemeData(palette);
    applyChartThemes();
}

void GalleryWindow::applyChartThemes()
{
    const charts::ChartTheme theme = _dark ? charts::ChartTheme::dark() : charts::ChartTheme::light();
    for (auto *chart : _area->findChildren<charts::ChartView *>()) {
        if (!chart->keepsOwnTheme())
            chart->setTheme(theme);
    }
}

void GalleryWindow::selectInList(const QString &key)
{
    const auto found = _list->findItems(key, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty() || _list->currentItem() == found.first())
        return;
    const QSignalBlocker blocker(_list);
    _list->setCurrentItem(found.first());
    _list->scrollToItem(found.first());
}

void GalleryWindow::setStatus(const QString &text)
{
    static_cast<StatusLine *>(_status)->setFullText(text);
}

} // namespace sample_gallery
