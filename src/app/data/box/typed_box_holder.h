#pragma once

// The shared part of the per-server holders: the box is named by a fixed
// prefix and the stored server code, opened in the process-wide store and,
// for most holders, kept for the holder's operations.

#include "app/core/registry.h"
#include "app/data/box/box_holder.h"
#include "app/data/box/read_ahead.h"
#include "app/data/shared/my_shared_preferences.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A holder asked for a row that the current user does not have.
class NoElementError : public std::runtime_error {
public:
    NoElementError() : std::runtime_error("No element") {}
};

template <class T> class TypedBoxHolder : public BoxHolder {
public:
    QString getBoxName() const override
    {
        return _prefix + QString::number(_preferences->get(pref_keys::code));
    }

    QCoro::Task<> openBox() override
    {
        openBoxIn(core::Registry::find<boxstore::BoxStore>());
        co_return;
    }

    // Opens the box in a store of the caller's, for code that runs without
    // the application's set-up. Throws boxstore::BoxError as the store does.
    void openBoxIn(boxstore::BoxStore &store)
    {
        boxstore::TypedBox<T> opened;
        try {
            opened = store.template openTypedBox<T>(getBoxName());
        } catch (const boxstore::BoxError &error) {
            // Kept, so every later use of the box says why it is closed.
            _openFailure = error;
            throw;
        }
        _openFailure.reset();
        if (_keepsBox) {
            _box = std::move(opened);
            boxOpened();
        }
    }

    // Builds on the app's worker the records of the keys (every row when
    // none are given) that the box has not read since it was opened, so that
    // reading them afterwards costs what records in memory cost
    // (box_reads::readAhead). Resumes while waited says the caller is there.
    // Throws boxstore::BoxError at once while the holder has no box.
    QCoro::Task<> readAhead(std::function<bool()> waited, std::vector<boxstore::Key> keys = {}) const
    {
        // Named: GCC 12 destroys a temporary argument of a coroutine twice.
        std::shared_ptr<boxstore::Box> shared = box().shared();
        return box_reads::readAhead(std::move(shared), std::move(keys), std::move(waited),
                                    readAheadPrepare());
    }

    // readAhead of these keys alone: none given, none read (where readAhead
    // would read every row), for a list of keys an index gave.
    QCoro::Task<> readKeysAhead(std::function<bool()> waited, std::vector<boxstore::Key> keys) const
    {
        if (!keys.empty())
            co_await readAhead(std::move(waited), std::move(keys));
    }

    // readAhead of one key. Not a coroutine: GCC 12 fails on a braced list
    // of keys inside a co_await.
    QCoro::Task<> readOneAhead(std::function<bool()> waited, boxstore::Key key) const
    {
        return readAhead(std::move(waited), std::vector<boxstore::Key>{std::move(key)});
    }

    // Empty frames for a later write into this box, to be filled anywhere
    // (on a worker for a large batch) and written from here.
    boxstore::PreparedFrames prepareFrames() const { return box().prepareFrames(); }

    // Why the last opening failed, until one succeeds.
    const std::optional<boxstore::BoxError> &openFailure() const { return _openFailure; }

    bool isOpen() const override
    {
        if (_keepsBox)
            return _box.isValid() && _box.box().isOpen();
        return core::Registry::isPrepared<boxstore::BoxStore>() &&
               core::Registry::find<boxstore::BoxStore>().isBoxOpen(getBoxName());
    }

protected:
    enum class Keep { box, nothing };

    TypedBoxHolder(std::shared_ptr<MySharedPreferences> preferences, QString prefix, Keep keep = Keep::box)
        : _preferences(std::move(preferences)), _prefix(std::move(prefix)), _keepsBox(keep == Keep::box)
    {
    }

    // Called once a box is opened and kept, for what a holder derives from it.
    virtual void boxOpened() {}
    // What readAhead() calls on the worker with each record it builds, for
    // what the holder's readers then ask of every record; none by default.
    virtual std::function<void(const boxstore::Value &)> readAheadPrepare() const { return {}; }

    // The kept box (a handle on the shared box); fails while the holder has none.
    boxstore::TypedBox<T> box() const
    {
        if (!_box.isValid()) {
            if (_openFailure)
                throw *_openFailure;
            throw boxstore::BoxError(QStringLiteral("The box of %1 is not open.").arg(_prefix));
        }
        return _box;
    }

    // The signed-in user as the preferences hold it, read at each call.
    int currentUserId() const { return _preferences->get(pref_keys::userId); }

    const std::shared_ptr<MySharedPreferences> &preferences() const { return _preferences; }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
    QString _prefix;
    bool _keepsBox;
    boxstore::TypedBox<T> _box;
    // Why the last opening failed; none once one succeeded.
    std::optional<boxstore::BoxError> _openFailure;
};
