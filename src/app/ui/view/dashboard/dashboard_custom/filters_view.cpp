#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/core/registry.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_details_dialog.h"
#include "app/ui/widget/boxed_button.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/material_icon_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Space = DashboardController::SpaceType;

constexpr int kRowHeight = 40;
// The lines kept for the reason the building list could not be loaded.
constexpr int kStartErrorLines = 3;

// Wrapped text in a height of its own: the page's layout never asks it for
// the height a width would take, which would lay the whole page out at the
// heights its parts would like (taller than the window) and move every one.
class FixedHeightText : public QLabel {
public:
    bool hasHeightForWidth() const override { return false; }
};

QFrame *bordered(QWidget *parent = nullptr)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

// Binds a row's dropdown to its list and selection; the entries follow the
// filter look (placeholders lighter, hidden while empty, enable rule).
template <class T>
QComboBox *boundLevelBox(core::Observable<DashboardController::List<T>> &list,
                         core::Observable<DashboardController::Ref<T>> &selection, QString T::*name,
                         std::function<bool(const T &)> isPlaceholder, bool alwaysEnabled,
                         QFont::Weight placeholderWeight)
{
    using Ref = DashboardController::Ref<T>;
    auto *box = new QComboBox;
    box->setFixedHeight(kRowHeight - 6);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->setFrame(false);
    choice_box::bind<Ref>(
        box, list, selection, [name](const Ref &record) { return (*record).*name; },
        [isPlaceholder, alwaysEnabled, placeholderWeight](QComboBox *b, const std::vector<Ref> &entries) {
            std::vector<bool> placeholders;
            for (const Ref &entry : entries)
                placeholders.push_back(isPlaceholder(*entry));
            choice_box::styleEntries(b, placeholders, alwaysEnabled, placeholderWeight);
        });
    return box;
}

} // namespace

DashboardFilters::DashboardFilters(std::shared_ptr<DashboardController> controller, QWidget *parent)
    : QFrame(parent), _controller(std::move(controller)), _table(new QGridLayout)
{
    setObjectName(QStringLiteral("dashboardFilters"));
    const AppLocalizations &texts = localizedTexts(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The heading: "Filters", a gap and the filter icon, centred in a bordered cell.
    auto *heading = bordered();
    heading->setFixedHeight(30);
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(10);
    auto *title = new QLabel(texts.filters());
    title->setObjectName(QStringLiteral("filtersHeading"));
    _heading = title;
    QFont bold = title->font();
    bold.setPixelSize(12);
    bold.setBold(true);
    title->setFont(bold);
    auto *icon = new MaterialIconLabel(MaterialGlyph::filterAlt, 20);
    headingRow->addStretch(1);
    headingRow->addWidget(title);
    headingRow->addWidget(icon);
    headingRow->addStretch(1);
    column->addWidget(heading);

    // The start's failure, with a way to ask again: placed under the
    // buttons (below), so that its coming and going moves none of them.
    _startRow = new QWidget;
    auto *startColumn = new QVBoxLayout(_startRow);
    // The whole reason, over the panel's width, wrapped in room of a fixed
    // height, so that no reason moves anything.
    _startError = new FixedHeightText;
    _startError->setObjectName(QStringLiteral("startError"));
    _startError->setTextFormat(Qt::PlainText);
    _startError->setForegroundRole(QPalette::BrightText);
    _startError->setWordWrap(true);
    _startError->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    _startError->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _startError->setFixedHeight(kStartErrorLines * _startError->fontMetrics().lineSpacing() + 4);
    _retry = new QPushButton(texts.refresh());
    _retry->setObjectName(QStringLiteral("retryButton"));
    _retry->setIcon(materialIcon(MaterialGlyph::refresh, palette().color(QPalette::ButtonText), 18));
    connect(_retry, &QPushButton::clicked, this, [this] { _controller->retryStart(); });
    startColumn->addWidget(_startError);
    startColumn->addWidget(_retry, 0, Qt::AlignTrailing);

    auto &c = *_controller;
    const auto noId = [](auto id) { return id == 0; };
    _boxes[0] = boundLevelBox<Building>(
        c.buildings, c.selectedBuilding, &Building::buildingName,
        [noId](const Building &b) { return noId(b.buildingId); }, true, QFont::ExtraLight);
    _boxes[1] = boundLevelBox<Property>(
        c.properties, c.selectedProperty, &Property::propertyName,
        [noId](const Property &p) { return noId(p.propertyId); }, false, QFont::Normal);
    _boxes[2] = boundLevelBox<Tower>(
        c.towers, c.selectedTower, &Tower::towerName, [noId](const Tower &t) { return noId(t.towerId); },
        false, QFont::ExtraLight);
    _boxes[3] = boundLevelBox<Floor>(
        c.floors, c.selectedFloor, &Floor::floorName, [noId](const Floor &f) { return noId(f.floorId); },
        false, QFont::ExtraLight);
    _boxes[4] = boundLevelBox<Room>(
        c.rooms, c.selectedRoom, &Room::roomName, [noId](const Room &r) { return noId(r.roomId); }, false,
        QFont::ExtraLight);
    _boxes[5] = boundLevelBox<Purpose>(
        c.buildingParts, c.selectedBuildingPart, &Purpose::purposeName,
        [noId](const Purpose &p) { return noId(p.purposeId); }, false, QFont::ExtraLight);
    _boxes[6] = boundLevelBox<Purpose>(
        c.generalDistributions, c.selectedGeneralDistribution, &Purpose::purposeName,
        [noId](const Purpose &p) { return noId(p.purposeId); }, false, QFont::ExtraLight);
    // The property shows "None" while its value is none of its entries.
    _boxes[1]->setPlaceholderText(texts.none());

    auto *table = bordered();
    table->setObjectName(QStringLiteral("filterTable"));
    table->setLayout(_table);
    _table->setContentsMargins(4, 0, 4, 0);
    _table->setVerticalSpacing(0);
    for (int row = 0; row < kRowCount; ++row) {
        _boxes[size_t(row)]->setObjectName(QStringLiteral("levelBox%1").arg(row));
        addRow(row, dashboard_filters::glyph(row), dashboard_filters::label(texts, row), _boxes[size_t(row)]);
    }
    column->addWidget(table);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 10);
    buttons->setSpacing(10);
    _submit = new BoxedButton(texts.submit());
    _submit->setObjectName(QStringLiteral("submitButton"));
    _details = new BoxedButton(texts.details());
    _details->setObjectName(QStringLiteral("detailsButton"));
    connect(_submit, &QPushButton::clicked, this, [this] { _controller->onSubmit(); });
    connect(_details, &QPushButton::clicked, this, &DashboardFilters::openDetails);
    buttons->addStretch(1);
    buttons->addWidget(_submit);
    buttons->addWidget(_details);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(_startRow);
    _startRow->hide();
    _controller->startStatus.watch(this, [this](const auto &) { showStartStatus(); });
    showStartStatus();
    setWide(false);
    l10n::followLanguage(this, [this] { retranslate(); });
}

void DashboardFilters::retranslate()
{
    const AppLocalizations &texts = localizedTexts(this);
    _heading->setText(texts.filters());
    _retry->setText(texts.refresh());
    _boxes[1]->setPlaceholderText(texts.none());
    for (int row = 0; row < kRowCount; ++row)
        if (_labels[size_t(row)]) {
            _labels[size_t(row)]->setText(dashboard_filters::label(texts, row));
            _boxes[size_t(row)]->setAccessibleName(dashboard_filters::label(texts, row));
        }
    _submit->setText(texts.submit());
    _details->setText(texts.details());
}

QPushButton *DashboardFilters::submitButton() const
{
    return _submit;
}

QPushButton *DashboardFilters::detailsButton() const
{
    return _details;
}

void DashboardFilters::addRow(int row, char16_t glyph, const QString &label, QComboBox *box)
{
    auto *cell = new QWidget;
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 4, 0);
    line->setSpacing(10);
    // The level's colour when the controller gives one, else the theme's.
    const auto level = row < 5 ? static_cast<Space>(row + 1) : Space::none;
    auto *icon = new MaterialIconLabel(glyph, 20);
    auto *text = new QLabel(label);
    text->setObjectName(QStringLiteral("rowLabel%1").arg(row));
    QFont semiBold = text->font();
    semiBold.setWeight(QFont::DemiBold);
    text->setFont(semiBold);
    if (const auto own = _controller->getColor(level)) {
        for (QWidget *part : {static_cast<QWidget *>(icon), static_cast<QWidget *>(text)}) {
            QPalette tinted = part->palette();
            tinted.setColor(QPalette::WindowText, *own);
            part->setPalette(tinted);
        }
    }
    _labels[size_t(row)] = text;
    // Named by its row's label, which shows only on wide windows.
    box->setAccessibleName(label);
    line->addWidget(icon);
    line->addWidget(text, 1);
    _table->addWidget(cell, row, 0);
    _table->addWidget(box, row, 1);
    _table->setRowMinimumHeight(row, kRowHeight);
}

void DashboardFilters::setWide(bool wide)
{
    _wide = wide;
    for (QLabel *label : _labels)
        label->setVisible(wide);
    // The label column 2.8 : 4 on wide windows, 0.8 : 4 otherwise.
    _table->setColumnStretch(0, wide ? 28 : 8);
    _table->setColumnStretch(1, 40);
}

void DashboardFilters::showStartStatus()
{
    const auto &status = _controller->startStatus();
    const bool failed = status.is(LoadState::error);
    // While a retry asks again, the failure and Retry stay as they were until
    // the answer: Retry where it was pressed, and with the focus it had (a
    // second press asks nothing more).
    const bool retrying = status.isLoading() && !_startRow->isHidden();
    _startRow->setVisible(failed || retrying);
    if (failed)
        showKnownText(_startError, status.message);
}

void DashboardFilters::openDetails()
{
    _controller->onDetail();
    auto *dialog = new DashboardDetailsDialog(_controller, window());
    core::Registry::find<navigation::Navigator>().showDialog(dialog,
                                                             navigation::Navigator::Dismiss::byButtons);
}
