#pragma once

// The card-reader report's year choice in the app bar: one entry per year,
// labelled by its id; choosing one fetches the month report at once.

#include <QComboBox>

#include <memory>

class AccessReportingController;

class YearListDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit YearListDropDown(std::shared_ptr<AccessReportingController> controller,
                              QWidget *parent = nullptr);

private:
    std::shared_ptr<AccessReportingController> _controller;
};
