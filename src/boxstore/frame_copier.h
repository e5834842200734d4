#pragma once

#include <QFile>
#include <QString>

#include <optional>

#include <functional>
#include <vector>

namespace boxstore {

// Puts what was written to the file on disk, as a file that will replace a
// box file by a rename must be first: why it failed, or nothing.
std::optional<QString> syncToDisk(QFile &file);

struct FrameSpan {
    qint64 offset = 0;
    quint32 length = 0;
};

// Copies frames byte for byte from an open box file into a new file, through
// a buffer of kBufferSize bytes, and puts the new file on disk. Throws "Could
// not compact box: Unexpected EOF." when the box file ends inside a frame,
// and "Could not compact box: " with the reason when the new file cannot be
// written; the new file is then removed.
class FrameCopier {
public:
    static constexpr qsizetype kBufferSize = 64000;

    FrameCopier(QFile &source, const QString &targetPath) : _source(source), _targetPath(targetPath) {}

    // The frames must be sorted by offset. proceed, when given, is asked
    // before each buffer is written: false stops the copy, removes the new
    // file and makes copy() return false.
    bool copy(const std::vector<FrameSpan> &frames, const std::function<bool()> &proceed = {});

private:
    const char *frameBytes(const FrameSpan &frame);
    // False when proceed stopped the copy.
    bool flushTo(QFile &target, QByteArray &gathered, const std::function<bool()> &proceed);
    [[noreturn]] void fail(QFile &target, const QString &reason);

    QFile &_source;
    QString _targetPath;
    QByteArray _window;
    qint64 _windowStart = 0;
};

} // namespace boxstore
