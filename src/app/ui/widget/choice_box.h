#pragma once

// Binds a combo box to a controller's observable list and selection: the
// box lists the entries by their labels (plain text: names come from the
// server) and shows the selection, or nothing when the selection is not in
// the list; choosing an entry sets the selection to it. Both follow every
// change for as long as the box lives. The caller keeps the controller alive
// for as long (the report views hold it).
//
// \code
//   auto *contracts = new QComboBox;
//   choice_box::bind(contracts, controller->contracts, controller->selectedContract,
//                    [](const auto &c) { return c->contractsName; });
// \endcode

#include "app/core/observable.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <functional>
#include <vector>

namespace choice_box {

// An app-bar dropdown: font size 12, as narrow as its entries.
void compactAppBarBox(QComboBox *box);

// The usual look of a filter level's entries: the box is hidden while it has
// none and can be opened only with a real entry besides the placeholder
// (unless alwaysEnabled); placeholders (isPlaceholder[i]) size 12 in the
// given weight and a lighter colour, records size 10 bold.
void styleEntries(QComboBox *box, const std::vector<bool> &isPlaceholder, bool alwaysEnabled,
                  QFont::Weight placeholderWeight = QFont::Normal);

// A box of server texts never sizes its window: one that follows its
// layout gets a width of a few characters, whatever its entries; one as
// narrow as its entries (an app-bar box) is held to kMaxContentWidth. The
// box and its list cut a long entry with an ellipsis. bind() calls it.
inline constexpr int kMaxContentWidth = 360;
void fitServerText(QComboBox *box);

// Runs after every refill, to enable, hide or style the box by its entries.
template <class T> using Decorate = std::function<void(QComboBox *box, const std::vector<T> &entries)>;

template <class T>
void bind(QComboBox *box, core::Observable<std::vector<T>> &list, core::Observable<T> &selection,
          std::function<QString(const T &)> label, Decorate<T> decorate = {})
{
    fitServerText(box);
    auto refresh = [box, &list, &selection, label, decorate] {
        const QSignalBlocker block(box);
        box->clear();
        int current = -1;
        for (const T &entry : list()) {
            if (core::observable_detail::sameValue(entry, selection()))
                current = box->count();
            box->addItem(label(entry));
        }
        box->setCurrentIndex(current);
        if (decorate)
            decorate(box, list());
    };
    list.watch(box, [refresh](const std::vector<T> &) { refresh(); });
    selection.watch(box, [refresh](const T &) { refresh(); });
    QObject::connect(box, &QComboBox::activated, box, [&list, &selection](int index) {
        if (index < 0 || size_t(index) >= list().size())
            return;
        T chosen = list()[size_t(index)];
        selection.set(std::move(chosen));
    });
    refresh();
}

} // namespace choice_box
