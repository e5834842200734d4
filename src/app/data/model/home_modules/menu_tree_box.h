#pragma once

// The shared part of the module, view-tab container and view-tab group
// holders. Each keeps one box of its record type for the current server and
// works on the rows visible to the current user: those whose userId is the
// stored "user_id" and whose mobileAccess is 1. Reads hand out the stored
// records themselves, in ascending key order, so a flag set through one
// holder call is seen by every reader at once.

#include "app/core/registry.h"
#include "app/data/box/box_holder.h"
#include "app/data/model/home_modules/kept_favourites.h"
#include "app/data/shared/my_shared_preferences.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"

#include <memory>
#include <vector>

template <class T> class MenuTreeBox : public BoxHolder {
public:
    // The box is named prefix + server code; keyField is the record's id.
    MenuTreeBox(std::shared_ptr<MySharedPreferences> preferences, QString prefix, int T::*keyField)
        : _preferences(std::move(preferences)), _prefix(std::move(prefix)), _keyField(keyField)
    {
    }

    QString getBoxName() const override
    {
        return _prefix + QString::number(_preferences->get(pref_keys::code));
    }

    QCoro::Task<> openBox() override
    {
        _box = core::Registry::find<boxstore::BoxStore>().template openTypedBox<T>(getBoxName());
        co_return;
    }

    bool isOpen() const override { return _box.isValid() && _box.box().isOpen(); }

    std::vector<std::shared_ptr<T>> getIterable() const
    {
        std::vector<std::shared_ptr<T>> rows;
        for (std::shared_ptr<T> &row : box().values()) {
            if (row && isVisible(*row))
                rows.push_back(std::move(row));
        }
        return rows;
    }

    // Stores the row under its id; the selection is the new row's. A
    // favourite set on the stored row is kept when that row is the same
    // user's. Another user's favourite is parked (kept_favourites.h) and
    // never shown on this row; the new row's user gets back a favourite
    // parked for it when its row was replaced earlier.
    void putData(std::shared_ptr<T> row)
    {
        const int key = keyOf(*row);
        const std::shared_ptr<T> stored = box().get(key);
        KeptFavourites kept(*_preferences, getBoxName());
        if (stored && stored->isFavourite) {
            if (stored->userId == row->userId)
                row->isFavourite = true;
            else
                kept.park(stored->userId, key);
        }
        if (kept.takeBack(row->userId, key))
            row->isFavourite = true;
        store(std::move(row));
        kept.save();
    }

    void selectModule(std::shared_ptr<T> row)
    {
        row->isSelected = true;
        store(std::move(row));
    }

    void unSelectModule(std::shared_ptr<T> row)
    {
        row->isSelected = false;
        store(std::move(row));
    }

    void unselectAllModule()
    {
        for (const std::shared_ptr<T> &row : getIterable()) {
            if (row->isSelected)
                unSelectModule(row);
        }
    }

    bool isModuleSelected() const { return selectedRow() != nullptr; }

    // The id of the selected visible row (the largest when several are); 0 when none.
    int getSelectedModule() const
    {
        const std::shared_ptr<T> row = selectedRow();
        return row ? keyOf(*row) : 0;
    }

protected:
    // Fails when openBox() has not run.
    boxstore::TypedBox<T> box() const
    {
        if (!_box.isValid())
            throw boxstore::BoxError(QStringLiteral("The box %1 is not open.").arg(getBoxName()));
        return _box;
    }

    int keyOf(const T &row) const { return row.*_keyField; }

    int currentUser() const { return _preferences->get(pref_keys::userId); }

    bool isVisible(const T &row) const { return row.userId == currentUser() && row.mobileAccess == 1; }

    void store(std::shared_ptr<T> row)
    {
        const int key = keyOf(*row);
        box().put(key, std::move(row));
    }

    // The last selected visible row met in key order.
    std::shared_ptr<T> selectedRow() const
    {
        std::shared_ptr<T> selected;
        for (const std::shared_ptr<T> &row : getIterable()) {
            if (row->isSelected)
                selected = row;
        }
        return selected;
    }

    // The first visible row whose parent field holds parentId, in key order.
    std::shared_ptr<T> firstChild(int T::*parentField, int parentId) const
    {
        for (const std::shared_ptr<T> &row : getIterable()) {
            if ((*row).*parentField == parentId)
                return row;
        }
        return nullptr;
    }

    // Selects the child with the smallest id; returns its id, 0 when there is
    // none (and then selects nothing). Rows selected before stay selected.
    int selectFirstChild(int T::*parentField, int parentId)
    {
        const std::shared_ptr<T> child = firstChild(parentField, parentId);
        if (!child)
            return 0;
        selectModule(child);
        return keyOf(*child);
    }

    // The first visible row with that id.
    std::shared_ptr<T> visibleRow(int id) const
    {
        for (const std::shared_ptr<T> &row : getIterable()) {
            if (keyOf(*row) == id)
                return row;
        }
        return nullptr;
    }

    MySharedPreferences &preferences() const { return *_preferences; }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
    QString _prefix;
    int T::*_keyField;
    boxstore::TypedBox<T> _box;
};
