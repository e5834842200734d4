#pragma once

// Reading a box's stored records off the UI thread. A box builds a stored
// record when it is first read: after a restart nothing is built yet, and a
// list of 10,000 records read on the UI thread would hold the window for
// seconds. A caller about to read many of them has them built on the app's
// worker first, showing its busy state meanwhile; the reads that follow then
// cost what records in memory cost.
//
// \code
//   co_await box_reads::readAhead(box().shared(), {}, stillHere());
//   return box().values(); // built already, or changed meanwhile
// \endcode

#include "boxstore/box.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace box_reads {

// Builds on the app's worker (off_ui_thread) the stored records of the keys,
// every key when none are given, that the box has not read since it was
// opened, and hands them to the box, which keeps those still unread
// (boxstore::Box::adoptBuilt). Returns at once where there are none.
// Otherwise resumes on the UI thread, in a turn of its own after the records
// are handed over, while waited says the caller is there, and never once it
// has gone. Never throws: where the file cannot be read there (logged), the
// records are read when asked, as they were. prepare, when given, is called
// there with each record built, for what its readers then ask of each one
// (the record alone is touched: one thread at a time reads it). A read of
// the box under way is waited for first, and its records not built again.
QCoro::Task<> readAhead(std::shared_ptr<boxstore::Box> box, std::vector<boxstore::Key> keys,
                        std::function<bool()> waited,
                        std::function<void(const boxstore::Value &)> prepare = {});

} // namespace box_reads
