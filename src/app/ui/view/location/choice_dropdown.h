#pragma once

// A dropdown bound to a controller's list of choices and its current choice:
// it lists the very items of the list, shows the current one (nothing while
// none is chosen), follows every change of either, and a pick sets the
// choice to the picked item. Picking the item already chosen changes nothing.
//
// \code
//   auto *years = new ChoiceDropdown;
//   years->bind<YearList>(controller->yearList, controller->selectedYear,
//                         [](const YearList &year) { return year.id; }, QStringLiteral("Unknown"));
// \endcode

#include "app/core/observable.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChoiceDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceDropdown(QWidget *parent = nullptr);

    // label gives an item's text; absentLabel stands in when it gives none.
    // The observables must outlive the dropdown.
    template <class T>
    void bind(core::Observable<std::vector<std::shared_ptr<T>>> &list, core::Observable<std::shared_ptr<T>> &choice,
              std::function<std::optional<QString>(const T &)> label, QString absentLabel)
    {
        auto *listPtr = &list;
        auto *choicePtr = &choice;
        _refill = [this, listPtr, choicePtr, label, absentLabel] {
            const QSignalBlocker block(this);
            clear();
            int current = -1;
            for (const auto &item : listPtr->value()) {
                if (item == choicePtr->value())
                    current = count();
                addItem(label(*item).value_or(absentLabel));
            }
            setCurrentIndex(current);
        };
        _pick = [listPtr, choicePtr](int index) {
            if (index >= 0 && index < int(listPtr->value().size()))
                choicePtr->set(listPtr->value().at(size_t(index)));
        };
        list.watch(this, [this](const auto &) { _refill(); });
        choice.watch(this, [this](const auto &) { _refill(); });
        _refill();
    }

private:
    std::function<void()> _refill;
    std::function<void(int)> _pick;
};
