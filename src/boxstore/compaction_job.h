#pragma once

#include "box_error.h"
#include "box_file.h"
#include "frame_copier.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace boxstore {

// One compaction's copy: the live frames of a box file as they were when it
// began, copied in file order into the compaction file, which is then put on
// disk. The box file is append-only, so its bytes before end() do not change
// while the copy runs, and the copy needs nothing from the box but the file:
// it runs on a worker thread of its own (start) while the box serves reads
// and takes writes, or on the calling thread (run). The box then appends what
// was written since end() and renames the copy over its file.
//
// The job belongs to the box's thread; only the copy runs on the worker.
class CompactionJob {
public:
    // Where the copy stands, told to probe.
    enum class Step {
        started,   // on the worker, before anything is read
        copying,   // before each buffer is written to the compaction file
        handedBack // after the copy has been handed back, failed or not (never once cancelled)
    };
    // For tests: called at each step of a copy, on the thread that copies,
    // with the job's cancel flag, so that a test holding the copy at a step
    // lets it go when the box cancels it. Set it before the copy starts.
    static inline std::function<void(Step, const std::atomic<bool> &cancelled)> probe;

    // boxFile: the file the box has open under boxPath, the only one the
    // copy reads (whatever else stands under the name fails the copy);
    // frames: the live frames (any order); end: the box file's end, and
    // superseded: the box's superseded count, when the job began.
    CompactionJob(QString boxPath, std::optional<FileId> boxFile, QString compactionPath,
                  std::vector<FrameSpan> frames, qint64 end, int superseded);
    // Cancels a copy still running and waits for it.
    ~CompactionJob();
    CompactionJob(const CompactionJob &) = delete;
    CompactionJob &operator=(const CompactionJob &) = delete;

    // Copies on a worker thread. handBack is called on the worker once the
    // copy has ended, with or without an error, but not once it is cancelled.
    void start(std::function<void()> handBack);
    // Copies on the calling thread; throws the copy's BoxError.
    void run();
    // Stops the copy between two buffers, waits for the worker and removes
    // the compaction file, whatever the copy had reached.
    void cancel();
    // Waits for the worker, once it has handed the copy back.
    void wait();
    // The copy ended (error() tells how); set before handBack is called.
    bool isDone() const { return _done.load(std::memory_order_acquire); }

    // Valid once the copy is done.
    const std::optional<BoxError> &error() const { return _error; }
    qint64 copiedSize() const { return _copiedSize; }
    // Where the frame that began at oldOffset (one of the copied frames)
    // begins in the copy.
    qint64 newOffset(qint64 oldOffset) const;

    qint64 end() const { return _end; }
    int superseded() const { return _superseded; }
    const QString &compactionPath() const { return _compactionPath; }

private:
    // Sorts the frames, copies them and records the outcome; false when cancelled.
    bool copy();
    void tell(Step step) const;

    QString _boxPath;
    std::optional<FileId> _boxFile;
    QString _compactionPath;
    std::vector<FrameSpan> _frames;
    std::vector<qint64> _newOffsets; // of _frames, once sorted
    qint64 _end;
    int _superseded;
    std::optional<BoxError> _error;
    qint64 _copiedSize = 0;
    std::atomic<bool> _cancelled{false};
    std::atomic<bool> _done{false};
    std::thread _worker;
};

} // namespace boxstore
