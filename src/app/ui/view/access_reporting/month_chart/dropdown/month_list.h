#pragma once

// The card-reader report's month choice in the app bar: one entry per month,
// labelled by its name (its id when it has none); choosing one fetches the
// month report at once.

#include <QComboBox>

#include <memory>

class AccessReportingController;

class MonthListDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit MonthListDropDown(std::shared_ptr<AccessReportingController> controller,
                               QWidget *parent = nullptr);

private:
    std::shared_ptr<AccessReportingController> _controller;
};
