#pragma once

// The card-reader report's filters: the heading, one row per level
// (complex, property, tower, floor, room) with its single choice, the device
// row with its multiple choice, and Submit, which fetches the month report.
// Shown in the side panel on the desktop and in the bottom sheet on mobile.
// On wide windows (more than 1600 pixels) the rows carry their labels
// beside their icons.

#include <QWidget>

#include <array>
#include <memory>

class AccessReportingController;
class ChipMultiSelect;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

class AccessReportingFilters : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1601;

    explicit AccessReportingFilters(std::shared_ptr<AccessReportingController> controller,
                                    QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return _wide; }

    QComboBox *levelBox(int level) const { return _levels[size_t(level)]; }
    ChipMultiSelect *devices() const { return _devices; }
    QPushButton *submitButton() const { return _submit; }
    QList<QLabel *> rowLabels() const { return _labels; }

signals:
    // Submit's request has completed.
    void submitted();

private:
    void addRow(int row, char16_t glyph, const QString &label, QWidget *selector);
    void refreshDevices();
    void submit();

    std::shared_ptr<AccessReportingController> _controller;
    QGridLayout *_table;
    std::array<QComboBox *, 5> _levels{};
    ChipMultiSelect *_devices;
    QPushButton *_submit;
    QList<QLabel *> _labels;
    bool _wide = false;
};
