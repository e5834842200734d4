#pragma once

// What a screen shows when a sync's answer came but could not be stored
// because the disk is full: a failed box write is undone, so the store holds
// what it held before, whole. The screen keeps those rows on view, and the
// user is told that the disk is full in a message that stays until it is
// read (a snackbar would be gone before the user knew why nothing changed).
// Any other failure is left to the caller.
//
// \code
//   } catch (const std::exception &error) {
//       if (full_disk::keepStoredOnView(error, list, status, [] { return readStoredRows(); }))
//           co_return;
//       status.set(LoadStatus<Rows>::error(StepRunner::messageOf(error)));
//   }
// \endcode

#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/repository/base_repository.h"

#include <QString>

#include <exception>
#include <optional>
#include <utility>

class AppLocalizations;

namespace full_disk {

// Tells the user that the disk is full. Never throws.
void tell();
// For new data that is shown but could not be stored: a snackbar says so,
// that the disk is full or else the text of notStored. Never throws.
void tellShownNotStored(const std::exception &failure, QString (AppLocalizations::*notStored)() const);
// Logs that the stored rows could not be read back either.
void logUnreadable(const std::exception &error);

// For a failure that is a full disk: tells the user and returns the stored
// rows that readStored gives, or nothing when they cannot be read either
// (logged). Nothing, and nothing told, for any other failure.
template <class Rows, class Read>
std::optional<Rows> storedRows(const std::exception &failure, Read &&readStored)
{
    if (!BaseRepository::isDiskFull(failure))
        return std::nullopt;
    std::optional<Rows> rows;
    try {
        rows = std::forward<Read>(readStored)();
    } catch (const std::exception &error) {
        logUnreadable(error);
    }
    tell();
    return rows;
}

// For a screen with a list and its load status: on a full disk the stored
// rows go back on view (status success, or empty when nothing is stored; the
// failure's message when they cannot be read), and true is returned. False
// for any other failure, which changes nothing.
template <class Rows, class Read>
bool keepStoredOnView(const std::exception &failure, core::Observable<Rows> &list,
                      core::Observable<LoadStatus<Rows>> &status, Read &&readStored)
{
    if (!BaseRepository::isDiskFull(failure))
        return false;
    std::optional<Rows> stored = storedRows<Rows>(failure, std::forward<Read>(readStored));
    if (!stored) {
        status.set(LoadStatus<Rows>::error(BaseRepository::messageOf(failure)));
        return true;
    }
    // The stored records may be the ones listed, changed in place: the list is told either way.
    list.modify([&](Rows &listed) { listed = *stored; });
    status.set(stored->empty() ? LoadStatus<Rows>::empty() : LoadStatus<Rows>::success(std::move(*stored)));
    return true;
}

} // namespace full_disk
