/*
 * Builds the filter rows and keeps them in step with the controller, which holds the actual
 * selections. The level boxes are bound to the controller's list and selection for their level;
 * the device selector is refilled by refreshDevices() and passes the user's choices on through
 * chooseDevices(). A language change rewrites the texts in place. Submit asks the controller for
 * the month report and emits submitted() once that call finishes, if the panel still exists.
 */
#include "app/ui/view/access_reporting/month_chart/access_reporting_filters.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/l10n/language_follower.h"
#include "app/ui/widget/chip_multi_select.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/material_icon_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Level = AccessReportingController::Level;
using Item = AccessReportingController::Item;

// Shared by the level boxes, the device selector's minimum and the table rows' minimum, so that
// the rows line up.
constexpr int kCellHeight = 40;

// The placeholder (id 0) larger and lighter than the records.
void styleEntries(QComboBox *box, const std::vector<Item> &entries, bool alwaysEnabled)
{
    // One flag per entry, in the same order: ids 0, 7, 9 give true, false, false.
    std::vector<bool> placeholders;
    for (const Item &entry : entries)
        placeholders.push_back(entry->id == 0);
    choice_box::styleEntries(box, placeholders, alwaysEnabled);
}

} // namespace

AccessReportingFilters::AccessReportingFilters(std::shared_ptr<AccessReportingController> controller,
                                               QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _table(new QGridLayout),
      _devices(new ChipMultiSelect(localizedTexts(parent).selectDevices())), _submit(new QPushButton)
{
    setObjectName(QStringLiteral("accessReportingFilters"));
    const AppLocalizations &texts = localizedTexts(this);
    auto *column = new QVBoxLayout(this);

    // Heading: "Filters" and a filter icon, centred.
    auto *heading = new QWidget;
    heading->setFixedHeight(30);
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(texts.filters());
    title->setObjectName(QStringLiteral("filtersHeading"));
    QFont bold = title->font();
    bold.setPixelSize(12);
    bold.setBold(true);
    title->setFont(bold);
    auto *icon = new MaterialIconLabel(MaterialGlyph::filterAlt, 16);
    icon->setObjectName(QStringLiteral("filtersIcon"));
    headingRow->addStretch(1);
    headingRow->addWidget(title);
    headingRow->addWidget(icon);
    headingRow->addStretch(1);
    column->addWidget(heading);

    const std::array<char16_t, 5> glyphs{MaterialGlyph::domain, MaterialGlyph::business,
                                         MaterialGlyph::domain, MaterialGlyph::gridOn,
                                         MaterialGlyph::meetingRoom};
    const std::array<QString, 5> labels{texts.building(), texts.property(), texts.tower(), texts.floor(),
                                        texts.room()};
    const std::array<QString, 5> hints{texts.selectComplex(), texts.selectProperty(), texts.selectTower(),
                                       texts.selectFloor(), texts.selectRoom()};
    // kLevelCount has to be 5: the glyph, label, hint and _levels arrays have five slots, and the
    // language handler below dereferences all five boxes.
    for (int i = 0; i < AccessReportingController::kLevelCount; ++i) {
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("levelBox%1").arg(i));
        box->setPlaceholderText(hints[size_t(i)]);
        // Named by its row's label, which shows only on wide windows.
        box->setAccessibleName(labels[size_t(i)]);
        box->setFixedHeight(kCellHeight);
        // Level 0 is the top of the hierarchy; its box is the one styled with alwaysEnabled set.
        const bool isBuilding = i == 0;
        const auto level = static_cast<Level>(i);
        choice_box::bind<Item>(
            box, _controller->list(level), _controller->selection(level),
            // The controller's placeholder entries are English: they read in the interface's language.
            [box](const Item &item) { return translatedKnownText(localizedTexts(box), item->name); },
            [isBuilding](QComboBox *b, const std::vector<Item> &entries) {
                styleEntries(b, entries, isBuilding);
            });
        _levels[size_t(i)] = box;
        addRow(i, glyphs[size_t(i)], labels[size_t(i)], box);
    }

    _devices->setObjectName(QStringLiteral("deviceSelector"));
    _devices->setMinimumHeight(kCellHeight);
    addRow(5, MaterialGlyph::dns, texts.device(), _devices);
    connect(_devices, &ChipMultiSelect::selectionChanged, this,
            [this](const QStringList &ids) { _controller->chooseDevices(ids); });
    // Both the offered devices and the chosen ones feed the same refresh, since the selector needs
    // the two together. The direct call after them fills it from what the controller already
    // holds.
    _controller->deviceList.watch(this, [this](const auto &) { refreshDevices(); });
    _controller->selectedDevices.watch(this, [this](const auto &) { refreshDevices(); });
    refreshDevices();
    column->addLayout(_table);

    _submit->setObjectName(QStringLiteral("submitButton"));
    _submit->setText(texts.submit());
    l10n::followLanguage(this, [this, title] {
        const AppLocalizations &now = localizedTexts(this);
        title->setText(now.filters());
        const std::array<QString, 6> rowLabels{now.building(), now.property(), now.tower(),
                                               now.floor(),    now.room(),     now.device()};
        const std::array<QString, 5> rowHints{now.selectComplex(), now.selectProperty(), now.selectTower(),
                                              now.selectFloor(), now.selectRoom()};
        // addRow() appended the labels in row order, levels 0 to 4 and then the device row, so
        // index 5 is the device label. Adding a row elsewhere in that order means changing
        // rowLabels too.
        for (qsizetype i = 0; i < _labels.size() && i < qsizetype(rowLabels.size()); ++i)
            _labels.at(i)->setText(rowLabels[size_t(i)]);
        for (size_t i = 0; i < _levels.size(); ++i) {
            _levels[i]->setPlaceholderText(rowHints[i]);
            _levels[i]->setAccessibleName(rowLabels[i]);
            // The entries on show: the placeholder entries read in the new language.
            const std::vector<Item> &entries = _controller->list(static_cast<Level>(i))();
            // Item j of the box stands for entry j, and the loop stops at the shorter of the two.
            // Only the text is replaced, so the box keeps its current index and no new choice is
            // made.
            for (int j = 0; j < _levels[i]->count() && size_t(j) < entries.size(); ++j)
                _levels[i]->setItemText(j, translatedKnownText(now, entries[size_t(j)]->name));
        }
        _devices->setHint(now.selectDevices());
        _submit->setText(now.submit());
    });
    // Swaps the panel's text and background colours: black text on a white window gives a black
    // button with white text.
    QPalette inverted = _submit->palette();
    inverted.setColor(QPalette::Button, palette().color(QPalette::WindowText));
    inverted.setColor(QPalette::ButtonText, palette().color(QPalette::Window));
    _submit->setPalette(inverted);
    _submit->setAutoFillBackground(true);
    connect(_submit, &QPushButton::clicked, this, &AccessReportingFilters::submit);
    column->addWidget(_submit, 0, Qt::AlignTrailing);
    column->addStretch(1);
    // Starts in the narrow form; the owner calls setWide() again when it knows the window's width.
    // It must run after the rows are added, because it walks _labels.
    setWide(false);
}

// Puts icon and label into one widget in column 0 and the selector in column 1. Hiding the label
// therefore leaves the icon in its place.
void AccessReportingFilters::addRow(int row, char16_t glyph, const QString &label, QWidget *selector)
{
    auto *first = new QWidget;
    auto *line = new QHBoxLayout(first);
    line->setContentsMargins(0, 0, 4, 0);
    auto *icon = new MaterialIconLabel(glyph, 20);
    icon->setObjectName(QStringLiteral("rowIcon"));
    auto *text = new QLabel(label);
    text->setObjectName(QStringLiteral("rowLabel"));
    _labels << text;
    line->addWidget(icon);
    line->addWidget(text, 1);
    _table->addWidget(first, row, 0);
    _table->addWidget(selector, row, 1);
    _table->setRowMinimumHeight(row, kCellHeight);
}

void AccessReportingFilters::setWide(bool wide)
{
    _wide = wide;
    for (QLabel *label : _labels)
        label->setVisible(wide);
    // 1.5 : 4 on wide windows, 0.5 : 4 otherwise.
    _table->setColumnStretch(0, wide ? 3 : 1);
    // Stretch factors are integers, so both ratios are doubled: 1.5 : 4 becomes 3 : 8 and 0.5 : 4
    // becomes 1 : 8.
    _table->setColumnStretch(1, 8);
}

// Rebuilds the options and the selection from the controller, in that order, so that the chosen
// ids are set when their options are already there.
void AccessReportingFilters::refreshDevices()
{
    const auto &devices = _controller->deviceList();
    QList<ChipMultiSelect::Option> options;
    for (const auto &device : devices)
        if (!device->dpId.isEmpty())
            options << ChipMultiSelect::Option{device->dpId, device->dpName};
    // Without the blocker, a selectionChanged emitted during the refill would reach
    // chooseDevices() as if the user had chosen, and could lead back here through selectedDevices.
    const QSignalBlocker block(_devices);
    _devices->setOptions(options);
    QStringList chosen;
    for (const auto &device : _controller->selectedDevices())
        chosen << device->dpId;
    _devices->setSelected(chosen);
    // Two devices give a list height of 80, three give 200.
    _devices->setListHeight(devices.size() < 3 ? 80 : 200);
    // Hides the selector alone when there are no devices; the row's icon cell and minimum height
    // stay.
    _devices->setVisible(!devices.empty());
}

void AccessReportingFilters::submit()
{
    // Parameters rather than captures, because the coroutine outlives the temporary lambda. If the
    // panel is deleted during the request, for instance with its bottom sheet, the shared pointer
    // still keeps the controller alive and the signal is skipped.
    [](QPointer<AccessReportingFilters> self,
       std::shared_ptr<AccessReportingController> controller) -> QCoro::Task<> {
        co_await controller->getCardReaderReport();
        if (self)
            emit self->submitted();
    }(this, _controller);
}
