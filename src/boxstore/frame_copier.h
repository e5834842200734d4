#pragma once

#include <QFile>
#include <QString>

#include <vector>

namespace boxstore {

struct FrameSpan {
    qint64 offset = 0;
    quint32 length = 0;
};

// Copies frames byte for byte from an open box file into a new file, through
// a buffer of kBufferSize bytes. Throws "Could not compact box: Unexpected
// EOF." when the box file ends inside a frame; the new file is then removed.
class FrameCopier {
public:
    static constexpr qsizetype kBufferSize = 64000;

    FrameCopier(QFile &source, const QString &targetPath) : _source(source), _targetPath(targetPath) {}

    // The frames must be sorted by offset.
    void copy(const std::vector<FrameSpan> &frames);

private:
    const char *frameBytes(const FrameSpan &frame);
    void flushTo(QFile &target, QByteArray &gathered);
    [[noreturn]] void fail(QFile &target, const QString &reason);

    QFile &_source;
    QString _targetPath;
    QByteArray _window;
    qint64 _windowStart = 0;
};

} // namespace boxstore
