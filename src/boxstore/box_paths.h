#pragma once

#include <QString>

namespace boxstore {

// Where boxes live on disk. The application places the store folder directly
// under its documents folder:
//
//   <documents>/brevalo_boxes/<box name in lower case>.box      the box file
//   <documents>/brevalo_boxes/<box name in lower case>.compact  only while a compaction runs
//   <documents>/brevalo_boxes/<box name in lower case>.lock     while the box is open
//   <documents>/brevalo_boxes/<box name in lower case>.box.cut-<time>[-<n>]  bytes cut off at a repair
//   <documents>/brevalo_boxes/<box name in lower case>.box.cut-<time>[-<n>].unfinished
//                                                        those of a sliced write that a kill cut off
//   <documents>/brevalo_boxes/<box name in lower case>.sliced   while a sliced write runs
//   <documents>/brevalo_boxes/<box name in lower case>.box.set-aside[-<n>]  what stood under the
//                                          box file's name, no file of the user's nor a folder
inline const QString kStoreFolderName = QStringLiteral("brevalo_boxes");
inline const QString kBoxFileExtension = QStringLiteral(".box");
inline const QString kCompactionFileExtension = QStringLiteral(".compact");
inline const QString kLockFileExtension = QStringLiteral(".lock");
// Holds "<offset> <length>" (two decimal numbers and one space, nothing
// else): where a sliced write began (the file's length then) and the most it
// may add. A box file that a crash left damaged from exactly there, with
// zeros there and no longer than that, holds that unfinished write, which
// the next opening drops; its bytes are still kept in a cut file (its name
// ends in kUnfinishedWriteCutSuffix), as other damage is (the file may be
// one left behind, naming real frames), unless they are zeros only. Written
// as a new file renamed into place, never opened through this name; read
// only when it is a regular file of the user's with one name.
inline const QString kSlicedWriteFileExtension = QStringLiteral(".sliced");
// "<name>.box.cut-<yyyyMMdd-HHmmss>": the bytes cut off a damaged tail at
// opening, one file per repair (a second repair within the same second adds
// "-2", "-3", ...). Nothing deletes them: they are the user's to keep or drop.
inline const QString kCutFileInfix = QStringLiteral(".cut-");
// Ends the name of a cut file that holds a sliced write which a crash or a
// kill cut off: every kill during such a write leaves one, so only the
// newest Box::kKeptUnfinishedWriteCuts of a box are kept.
inline const QString kUnfinishedWriteCutSuffix = QStringLiteral(".unfinished");

// The name is expected in lower case already.
inline QString boxFilePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name + kBoxFileExtension;
}

inline QString compactionFilePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name + kCompactionFileExtension;
}

inline QString slicedWriteFilePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name + kSlicedWriteFileExtension;
}

inline QString lockFilePath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name + kLockFileExtension;
}

} // namespace boxstore
