#include "compaction_job.h"

#include "side_file.h"

#include <QFile>

#include <algorithm>

namespace boxstore {

CompactionJob::CompactionJob(QString boxPath, std::optional<FileId> boxFile, QString compactionPath,
                             std::vector<FrameSpan> frames, qint64 end, int superseded)
    : _boxPath(std::move(boxPath)), _boxFile(boxFile), _compactionPath(std::move(compactionPath)),
      _frames(std::move(frames)), _end(end), _superseded(superseded)
{
}

CompactionJob::~CompactionJob()
{
    _cancelled = true;
    wait();
}

void CompactionJob::start(std::function<void()> handBack)
{
    _worker = std::thread([this, handBack = std::move(handBack)] {
        tell(Step::started);
        if (!copy())
            return;
        handBack();
        tell(Step::handedBack);
    });
}

void CompactionJob::run()
{
    if (copy() && _error)
        throw *_error;
}

void CompactionJob::cancel()
{
    _cancelled = true;
    wait();
    removeSideName(_compactionPath);
}

void CompactionJob::wait()
{
    if (_worker.joinable())
        _worker.join();
}

void CompactionJob::tell(Step step) const
{
    if (probe)
        probe(step, _cancelled);
}

bool CompactionJob::copy()
{
    // Sorted here, not where the job is made: a box of a million entries
    // costs its thread one pass to list them, not the sort.
    std::sort(_frames.begin(), _frames.end(),
              [](const FrameSpan &a, const FrameSpan &b) { return a.offset < b.offset; });
    _newOffsets.reserve(_frames.size());
    qint64 at = 0;
    for (const FrameSpan &frame : _frames) {
        _newOffsets.push_back(at);
        at += frame.length;
    }
    try {
        // A handle of the copy's own (the box's moves with its reads and
        // writes), on the box's file only: not on what a link under its
        // name leads to, nor a FIFO that would hold the worker.
        QFile source;
        if (const std::optional<QString> refused = openSameFile(source, _boxPath, _boxFile))
            throw BoxError(QStringLiteral("Could not compact box: %1").arg(*refused));
        const bool copied = FrameCopier(source, _compactionPath).copy(_frames, [this] {
            tell(Step::copying);
            return !_cancelled;
        });
        if (!copied)
            return false;
        _copiedSize = at;
    } catch (const BoxError &error) {
        _error = error;
    } catch (const std::exception &error) {
        // Nothing may leave the worker: the box hears of it as of any failed copy.
        removeSideName(_compactionPath);
        _error =
            BoxError(QStringLiteral("Could not compact box: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    _done.store(true, std::memory_order_release);
    return true;
}

qint64 CompactionJob::newOffset(qint64 oldOffset) const
{
    const auto at =
        std::lower_bound(_frames.begin(), _frames.end(), oldOffset,
                         [](const FrameSpan &frame, qint64 offset) { return frame.offset < offset; });
    return _newOffsets[size_t(at - _frames.begin())];
}

} // namespace boxstore
