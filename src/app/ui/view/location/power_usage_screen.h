#pragma once

// The body shared by the annual and monthly power usage screens: the filter
// panel (always on the desktop, in portrait only on mobile platforms, never
// when the screen hides it) over the report area, which follows the
// controller's status: busy indicator, "No Records", the error's message, or
// the report. The screen supplies the filter row and the report; a turn of
// the device rebuilds both.

#include "app/controller/location/power_usage_selection.h"

#include <QWidget>

#include <functional>

class FilterPanel;
class PowerUsageReport;
class StatusStack;

class PowerUsageScreen : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, empty, error, report };

    PowerUsageScreen(power_usage::ScreenState &screen, QWidget *parent = nullptr);

    // Installs the filter panel with the given title and body (none: no panel).
    void setFilters(const QString &title, QWidget *body);
    // How the report is built while the status is a success.
    void setReportBuilder(std::function<PowerUsageReport *()> build);
    // Shows the status; `message` is the error's text.
    void showStatus(Shown shown, const QString &message = {});
    // Shows a controller's status: the report only for a success with a value.
    template <class Status> void follow(const Status &status)
    {
        if (status.isSuccess() && status.value && *status.value)
            showStatus(Shown::report);
        else if (status.isEmpty())
            showStatus(Shown::empty);
        else if (status.isError())
            showStatus(Shown::error, status.message);
        else
            showStatus(Shown::loading);
    }

    FilterPanel *filterPanel() const { return _panel; }
    StatusStack *reportArea() const { return _area; }
    PowerUsageReport *report() const;
    bool isLandscape() const { return width() > height(); }

signals:
    // The orientation changed (width against height).
    void orientationChanged(bool landscape);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanel();

    power_usage::ScreenState &_screen;
    FilterPanel *_panel = nullptr;
    StatusStack *_area;
    std::function<PowerUsageReport *()> _build;
    Shown _shown = Shown::loading;
    std::optional<bool> _landscape;
};
