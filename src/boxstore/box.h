#pragma once

#include "box_error.h"
#include "box_event.h"
#include "chunked_map.h"
#include "file_lock.h"
#include "frame.h"
#include "key.h"
#include "unbuilt_values.h"
#include "value.h"

#include <QFile>
#include <QObject>
#include <QTimer>

#include <exception>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <vector>

namespace boxstore {

class AdapterRegistry;
class CompactionJob;
class PreparedFrames;
struct LoadedFrame;

// An open box: every entry in memory, in key order, backed by an append-only
// file of frames. Changes are visible at once and appended to the file
// before the call returns; a failed append is undone in memory and reported
// to the listeners as restorations.
//
// Once enough frames are superseded, a write starts a compaction: a worker
// thread copies the live frames into the compaction file while the box keeps
// serving reads and taking writes, and in a later turn of the box thread's
// event loop the frames written meanwhile are appended to the copy, which
// then replaces the box file. A failed copy is logged and changes nothing;
// the next write that finds the compaction due tries again.
class Box : public QObject {
    Q_OBJECT

public:
    // Compaction is due past both thresholds.
    static constexpr int kCompactionMinSuperseded = 60;
    static constexpr double kCompactionMinRatio = 0.15;
    // Files up to this size are read with one read at opening; larger ones
    // in pieces, so opening never takes memory in the size of the file.
    static constexpr qint64 kWholeReadBytes = 32 << 20;
    // Repairs of one box within one second that each keep their own cut file.
    static constexpr int kMaxCutFilesPerSecond = 1000;
    // The cut files of sliced writes that a crash or a kill cut off, kept
    // per box: the newest ones; each opening that keeps another removes the
    // older ones. Cut files of other damage are all kept.
    static constexpr int kKeptUnfinishedWriteCuts = 3;
    // A batch reaches the file in pieces of about this size.
    static constexpr qsizetype kWritePieceBytes = 256 << 10;
    // A slice of putPreparedInSlices: whole pieces up to about this size.
    static constexpr qsizetype kSliceBytes = 2 << 20;
    // Superseded values of a sliced write from this many on are freed on a
    // worker thread.
    static constexpr size_t kDropElsewhereCount = 256;

    ~Box() override;

    QString name() const { return _name; }
    QString path() const { return _path; }
    bool isOpen() const { return _open; }
    // The record type the box was opened for; none for an untyped box.
    std::optional<std::type_index> recordType() const { return _recordType; }
    // The record adapters its values are written with (PreparedFrames).
    const std::shared_ptr<const AdapterRegistry> &registry() const { return _registry; }

    // Reads, served from memory. Records are returned shared, not copied.
    Value get(const Key &key, const Value &fallback = {}) const;
    // The stored value, valid until the next change of the box; null when absent.
    const Value *find(const Key &key) const;
    bool containsKey(const Key &key) const;
    qsizetype length() const;
    bool isEmpty() const { return length() == 0; }
    std::vector<Key> keys() const;
    std::vector<Value> values() const;
    // How many stored values the box has not built since it was opened: it
    // builds each when it is first read.
    qsizetype unbuiltCount() const { return _pendingCount; }
    // The stored values of the keys (every key when none are given) that the
    // box has not built, to be built on another thread (UnbuiltValues);
    // adoptBuilt() then keeps each one whose entry is still unbuilt, which
    // holds the same value, so that reading it costs what a value in memory
    // costs. Keys that are absent or built are left out.
    UnbuiltValues unbuiltValues(const std::vector<Key> &keys = {}) const;
    // Returns how many it kept; what it kept is moved out of built.
    size_t adoptBuilt(UnbuiltValues::Built &built);
    // For tests: called with the box's name each time a stored value is
    // read from its stored bytes, on the thread that reads it: built by a
    // read of the box (on its thread), or built or walked through
    // UnbuiltValues taken out of it (on any). None by default.
    using ReadWatcher = std::function<void(const QString &box)>;
    static void watchStoredReads(ReadWatcher watcher);
    // Tells the watcher, where one is set, that a stored value of the box is read.
    static void tellStoredRead(const QString &box);
    // Whether a watcher is set: a walk of many values looks once.
    static bool watchingStoredReads();

    void put(const Key &key, const Value &value);
    // One frame per entry, in the given order, appended in pieces of about
    // kWritePieceBytes; a failure cuts the file back to where the call began.
    void putAll(const std::vector<std::pair<Key, Value>> &entries);
    // As putAll, with frames encoded ahead (on a worker): the call appends
    // their bytes and takes their keys and values, and fails as putAll does.
    // Frames prepared for another store's registry are refused.
    void putPrepared(const PreparedFrames &frames);
    // As putPrepared, with the bytes written a slice (kSliceBytes) at a time,
    // one slice per turn of the thread's event loop, so that the thread
    // answers input and paints meanwhile. Readers see the box as before
    // until the last slice is in the file; then the entries are taken and
    // the events told as putPrepared tells them. done is called in a later
    // turn of the event loop (never once the application has gone): with
    // no error, or with the BoxError of a failed write, which left the box
    // as it was in memory and on disk (its listeners hear nothing: nothing
    // changed, and no stored value is built). Any other change of the box meanwhile
    // first completes the sliced write; closing the box abandons it (done
    // gets the error). Fails at once (throws) where putPrepared would
    // before writing anything.
    //
    // A crash at any moment of the write leaves a file that the next opening
    // reads as the old rows: the first frame's length field stays zero until
    // the last slice is in, so the slices read as a damaged tail, which the
    // opening drops (it is the unfinished write its ".sliced" file names).
    // Writing those four bytes is the one step that puts every frame in.
    //
    // wanted, when given, is asked before each slice and before the entries
    // are taken: once it says no, the write is given up as a failed one
    // (cut off the file, memory as it was; done gets a BoxError), so that
    // rows read for a session that has ended since are never taken.
    // The values the write supersedes are freed off the thread when many.
    //
    // Growing frames (PreparedFrames::growing) are written while their
    // producer encodes them: each piece as it is full, the slices waiting
    // for the producer where they have caught up with it (its next piece
    // wakes them, a queued call), its bytes let go once in the file. The
    // entries are taken once the frames are sealed; the producer's failure
    // (fail(), a value that cannot be written) fails the write. A write that
    // ends otherwise, or refuses to start, stops the frames, so their
    // producer never waits for it. Start it once the producer runs: another
    // change meanwhile waits for the producer to seal them.
    void putPreparedInSlices(std::shared_ptr<const PreparedFrames> frames,
                             std::function<void(std::exception_ptr)> done, std::function<bool()> wanted = {});
    // As putPreparedInSlices, replacing: the keys of removed that the box
    // holds when the call begins (after an earlier sliced write is in) and
    // that the frames do not put again are removed in the same change, their
    // deletion frames written with the last slice. The box shows the old
    // rows until then, and after it all the new ones; a failure or a write
    // given up leaves the file and memory as they were, as for
    // putPreparedInSlices. No other change can come between: it completes
    // the write first, so a key it writes is written after the replace.
    void replaceInSlices(std::vector<Key> removed, std::shared_ptr<const PreparedFrames> frames,
                         std::function<void(std::exception_ptr)> done, std::function<bool()> wanted = {});
    bool isWritingSlices() const { return _sliced != nullptr; }
    // Writes the rest of a sliced write under way at once and takes its
    // entries, as any change does first; for a caller that decides what to
    // write over what the box holds. A failure goes to the write's done.
    void completeSlices();
    // Absent keys write nothing.
    void remove(const Key &key);
    void removeAll(const std::vector<Key> &keys);
    // Removes the keys and puts the entries in one write: a failure cuts the
    // file back to where the call began and leaves memory as it was, so the
    // box holds either the old rows or the new ones, never a part of each.
    // A key both removed and put is only put; absent keys write nothing.
    void replace(const std::vector<Key> &removed, const std::vector<std::pair<Key, Value>> &entries);
    // The same with the entries' frames encoded ahead (putPrepared).
    void replace(const std::vector<Key> &removed, const PreparedFrames &entries);
    // Empties the box and its file (a compaction under way is given up);
    // returns the number of removed entries.
    int clear();
    // Rewrites the file with the live frames only, before it returns: a
    // compaction under way on a worker is given up for it. Throws BoxError
    // when the copy fails, leaving the box as it was.
    void compact();
    // Releases the file and the lock (a compaction under way is given up and
    // its file removed); every later operation fails.
    void close();
    // After a read failed with a BoxError of kind damaged (the file was
    // damaged since the opening): the box does what an opening does with
    // damage. From the first frame that no longer reads back, the file is
    // cut and its bytes kept in a cut file beside it; the box then holds
    // what its file holds before that frame, and the keys that changed are
    // told. A sliced write or a compaction under way is given up first.
    // Returns whether it found damage to cut. Throws BoxError, the box as it
    // was, where the bytes could not be kept.
    bool setDamageAside();

    int supersededCount() const { return _superseded; }
    qint64 writeOffset() const { return _writeOffset; }
    bool isCompactionDue() const;
    // A compaction started by a write is copying, or waits to replace the file.
    bool isCompacting() const { return _compaction != nullptr; }

signals:
    void changed(const boxstore::BoxEvent &event);

private:
    friend class BoxStore;

    // A value loaded from the file stays in its bytes (checked when the box
    // was opened) until it is first read; from then on the built value is
    // kept, so every read hands out the same record. The bytes are read from
    // _image while it holds the file, else from the file itself.
    struct Entry {
        mutable Value value;
        qint64 offset = 0;
        quint32 length = 0;
        mutable quint32 pendingAt = 0; // where the unbuilt value starts in its frame; 0 for none
        mutable quint32 pendingSize = 0;
    };
    // One frame of a write: a key with its new value, or (no value) a deletion.
    struct FrameRef {
        const Key &key;
        const Value *value;
    };

    Box(const QString &name, const QString &folder, std::optional<std::type_index> recordType,
        std::shared_ptr<const AdapterRegistry> registry);

    // Locks, picks the file, loads it and repairs a damaged tail.
    void open();
    // Opens the box's own file (see box_file.h), restoring a compaction's
    // copy or creating a new file where it has none.
    void openFile();
    // The file found under the box's name has other names too: its bytes go
    // to a new file of the box's own, which takes the name.
    void copyIntoFileOfItsOwn();
    void load();
    // The damaged tail from goodEnd on is the unfinished sliced write that
    // the ".sliced" file names: the file's length when it began is goodEnd,
    // the tail is no longer than the write, and it begins with a zero
    // length field.
    bool isUnfinishedSlicedWrite(qint64 goodEnd, qint64 size);
    void loadFrame(LoadedFrame &&loaded);
    // What a cut tail was: damage, or a sliced write that did not end (its
    // cut file's name ends in kUnfinishedWriteCutSuffix).
    enum class CutTail { damage, unfinishedWrite };
    // Copies the bytes from goodEnd to the end into a new
    // "<name>.box.cut-<time>" file beside the box, so that what a repair cuts
    // off is not lost; earlier cut files stay. Where they cannot be kept (a
    // folder the user may not write to, a full disk) nothing is cut: the
    // opening fails with Action::keepCutBytes and the file stays as it is.
    void keepCutBytes(qint64 goodEnd, qint64 size, CutTail why);
    // Logs, once, the bytes cut and where they are kept.
    void reportCut(qint64 goodEnd, qint64 size, CutTail why, const QString &cutPath, bool wholeFile) const;
    // Creates and opens a new cut file under a name no earlier repair took;
    // empty, with the folder's refusal, when none could be created.
    QString createCutFile(QFile &cut, CutTail why, QString &refusal) const;
    // Removes the cut files of unfinished writes but the newest kKeptUnfinishedWriteCuts.
    void dropOldUnfinishedCuts() const;
    // Whether the box file's bytes [from, to) hold anything but zeros.
    bool tailHoldsData(qint64 from, qint64 to) const;
    // The first cut name no earlier repair took for which create succeeds;
    // empty when the folder refuses.
    QString newCutPath(CutTail why, const std::function<bool(const QString &)> &create) const;
    // Where the damaged tail is longer than what stays: keeps the file as it
    // was under a cut name without reading or copying it, and puts a new box
    // file of the bytes before goodEnd in its place. False (nothing changed)
    // where that is not the cheaper way or cannot be done.
    bool keepWholeFileAsCut(qint64 goodEnd, qint64 size, CutTail why);
    // Writes the box file's bytes before goodEnd into the compaction file, on
    // disk, and leaves fresh open on it; false (nothing left) where it cannot.
    bool writePrefix(qint64 goodEnd, QFile &fresh);
    // Copies the box file's bytes [from, to) to the start of cut, leaving
    // runs of zeros as holes.
    bool copyTail(qint64 from, qint64 to, QFile &cut);
    // The first offset from at on that may hold data (end when only a hole
    // is left); at itself where the file system cannot tell.
    qint64 nextData(qint64 at, qint64 end) const;
    void ensureOpen() const;
    // The error of a stored value that could not be built from the file.
    BoxError damagedError(const BoxError &cause) const;
    // Builds a loaded value on its first read.
    const Value &valueOf(const Entry &entry) const;
    void dropPending(const Entry &entry);
    void releaseImageWhenBuilt() const;

    // Writes count frames: those before the prepared ones are encoded here,
    // the prepared ones (the last prepared->size()) only appended.
    void write(size_t count, const std::function<FrameRef(size_t)> &frameAt,
               const PreparedFrames *prepared = nullptr);
    // Refuses frames encoded with another store's adapters.
    void checkPrepared(const PreparedFrames &frames) const;
    // A write's frames are in the file up to end and in memory: the offset
    // moves on, listeners hear of the frames, compaction follows if due.
    void endWrite(qint64 end, size_t count, const std::function<FrameRef(size_t)> &frameAt);
    // The deletions of replace(): the removed keys that are there and are not put again.
    std::vector<const Key *> removedKeys(const std::vector<Key> &removed, const std::set<Key> &put) const;
    std::optional<Entry> apply(const Key &key, const Value *value, qint64 offset, quint32 length);
    void rollBack(size_t count, const std::function<FrameRef(size_t)> &frameAt,
                  std::vector<std::pair<size_t, Entry>> &replaced, int supersededBefore, bool report);
    // Writes the bytes at the offset; the error (diskFull when the disk has
    // no room left), or nothing.
    std::optional<BoxError> writeAt(qint64 at, const char *data, qsizetype size);
    // Cuts the file back to the last whole write.
    void cutBack();
    // Starts a compaction on a worker when one is due and none runs.
    void compactIfDue();
    std::unique_ptr<CompactionJob> newCompaction() const;
    // The worker's copy has ended: the copy replaces the file, unless a
    // sliced write is under way (its bytes lie past the write offset); then
    // the end of that write does it.
    void compactionCopied();
    void finishCompaction();
    // Appends the frames written since the job began to its copy, renames
    // the copy over the box file and moves the entries to their new offsets.
    // Throws BoxError, leaving the box as it was, when that fails before the rename.
    void replaceFileWith(const CompactionJob &job);
    void cancelCompaction();
    void notify(const Key &key);
    // The sliced write: its next slice, the rest at once (before any other
    // change), its end, and its abandonment at closing.
    struct SlicedWrite;
    void nextSliceLater();
    void writeSlice();
    // Writes pieces up to bytes; false when that failed the write. With
    // waitForProducer, a growing batch's pieces are waited for until sealed.
    bool writeSlicePieces(qsizetype bytes, bool waitForProducer);
    // Appends bytes to the sliced write; its first frame's length field is
    // kept back (zeros in the file) until commitSlices writes it.
    std::optional<BoxError> writeSliceBytes(const char *data, qsizetype size);
    // The ".sliced" file: written before the write's first byte (and again
    // before a growing write passes the length it names), removed once the
    // write has ended either way.
    void markSlicedWrite(qint64 start, qint64 length);
    void unmarkSlicedWrite();
    // Which of a replace's keys it removes, and their deletion frames.
    void decideRemovals();
    void finishSlices();
    void commitSlices();
    // Takes the frames' keys and values (in the file from offset on) into
    // the map in key order, with what they supersede; returns where they end.
    qint64 takeInKeyOrder(const PreparedFrames &frames, qint64 offset, std::vector<Value> &superseded);
    // Removes the keys that are there, in key order, with what they held.
    void removeInKeyOrder(const std::vector<Key> &keys, std::vector<Value> &superseded);
    void failSlices(const BoxError &error);
    BoxError givenUpError() const;
    static void dropElsewhere(std::vector<Value> values);
    static void reportLater(std::function<void(std::exception_ptr)> done, std::exception_ptr error);

    QString _name;
    QString _path;
    QString _compactionPath;
    QString _lockPath;
    QString _slicedPath;
    std::optional<std::type_index> _recordType;
    std::shared_ptr<const AdapterRegistry> _registry;
    std::function<void()> _onClose;

    ChunkedMap<Key, Entry> _entries;
    // The box file as read at opening (files up to kWholeReadBytes), while
    // some loaded value is unbuilt. Larger files are read in pieces and
    // their values from the file when first read.
    mutable QByteArray _image;
    mutable qsizetype _pendingCount = 0;
    int _superseded = 0;
    qint64 _writeOffset = 0;
    mutable QFile _file; // values are read from it on their first read
    FileLock _lock;
    bool _open = false;
    std::unique_ptr<SlicedWrite> _sliced;
    std::unique_ptr<QTimer> _sliceTimer;
    quint64 _slicedRun = 0; // tells a late wake-up for an earlier sliced write apart
    std::unique_ptr<CompactionJob> _compaction;
    quint64 _compactionRun = 0; // tells a late hand-back from an earlier job apart
};

} // namespace boxstore
