#pragma once

// The filter dropdowns of the two power usage screens, each bound to one list
// and one choice of its screen's controller (see ChoiceDropdown). The annual
// ones label an item without a name with the fixed text "Unknown", the
// monthly ones with the localized `unknown`.

#include "app/ui/view/location/choice_dropdown.h"

class AnnualPowerUsageController;
class MonthlyPowerUsageController;

class UserBuildingsFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    explicit UserBuildingsFilterDropdown(AnnualPowerUsageController &controller, QWidget *parent = nullptr);
};

class ValueTypesFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    explicit ValueTypesFilterDropdown(AnnualPowerUsageController &controller, QWidget *parent = nullptr);
};

class YearFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    explicit YearFilterDropdown(AnnualPowerUsageController &controller, QWidget *parent = nullptr);
};

namespace monthly_power_usage {

class UserBuildingsFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    explicit UserBuildingsFilterDropdown(MonthlyPowerUsageController &controller, QWidget *parent = nullptr);
};

} // namespace monthly_power_usage

// Which of the two compared months.
enum class ComparedMonth { first, second };

class MonthFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    MonthFilterDropdown(MonthlyPowerUsageController &controller, ComparedMonth which, QWidget *parent = nullptr);
};

class MonthYearFilterDropdown : public ChoiceDropdown {
    Q_OBJECT
public:
    MonthYearFilterDropdown(MonthlyPowerUsageController &controller, ComparedMonth which,
                            QWidget *parent = nullptr);
};

class MonthFilterDropdown1 : public MonthFilterDropdown {
public:
    explicit MonthFilterDropdown1(MonthlyPowerUsageController &controller, QWidget *parent = nullptr)
        : MonthFilterDropdown(controller, ComparedMonth::first, parent)
    {
    }
};

class YearFilterDropdown1 : public MonthYearFilterDropdown {
public:
    explicit YearFilterDropdown1(MonthlyPowerUsageController &controller, QWidget *parent = nullptr)
        : MonthYearFilterDropdown(controller, ComparedMonth::first, parent)
    {
    }
};

class MonthFilterDropdown2 : public MonthFilterDropdown {
public:
    explicit MonthFilterDropdown2(MonthlyPowerUsageController &controller, QWidget *parent = nullptr)
        : MonthFilterDropdown(controller, ComparedMonth::second, parent)
    {
    }
};

class YearFilterDropdown2 : public MonthYearFilterDropdown {
public:
    explicit YearFilterDropdown2(MonthlyPowerUsageController &controller, QWidget *parent = nullptr)
        : MonthYearFilterDropdown(controller, ComparedMonth::second, parent)
    {
    }
};
