#include "frame_copier.h"

#include "box_error.h"
#include "side_file.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace boxstore {

std::optional<QString> syncToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
#endif
    return std::nullopt;
}

const char *FrameCopier::frameBytes(const FrameSpan &frame)
{
    const qint64 end = frame.offset + frame.length;
    if (frame.offset < _windowStart || end > _windowStart + _window.size()) {
        if (!_source.seek(frame.offset))
            return nullptr;
        _window = _source.read(qMax<qint64>(kBufferSize, frame.length));
        _windowStart = frame.offset;
        if (_window.size() < frame.length)
            return nullptr;
    }
    return _window.constData() + (frame.offset - _windowStart);
}

bool FrameCopier::flushTo(QFile &target, QByteArray &gathered, const std::function<bool()> &proceed)
{
    if (proceed && !proceed()) {
        target.close();
        removeSideName(_targetPath);
        return false;
    }
    if (target.write(gathered) != gathered.size())
        fail(target, target.errorString());
    gathered.resize(0);
    return true;
}

void FrameCopier::fail(QFile &target, const QString &reason)
{
    target.close();
    removeSideName(_targetPath);
    throw BoxError(QStringLiteral("Could not compact box: %1").arg(reason));
}

bool FrameCopier::copy(const std::vector<FrameSpan> &frames, const std::function<bool()> &proceed)
{
    // New, the owner's only like the box it becomes; whatever stood under
    // its name (a cut-off copy, or a FIFO or a link put there) is never
    // opened: a FIFO would hold the copy, a link would lead it elsewhere. A
    // folder there is set aside: left in place, it would stop every copy.
    QFile target;
    if (const std::optional<QString> failed = createSideFile(target, _targetPath, TakenName::setAside,
                                                             QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw BoxError(QStringLiteral("Could not compact box: %1").arg(*failed));
    QByteArray gathered;
    gathered.reserve(2 * kBufferSize);
    _window.clear();
    _windowStart = 0;
    for (const FrameSpan &frame : frames) {
        const char *bytes = frameBytes(frame);
        if (!bytes)
            fail(target, QStringLiteral("Unexpected EOF."));
        gathered.append(bytes, frame.length);
        if (gathered.size() >= kBufferSize && !flushTo(target, gathered, proceed))
            return false;
    }
    if (!flushTo(target, gathered, proceed))
        return false;
    if (const std::optional<QString> failed = syncToDisk(target))
        fail(target, *failed);
    target.close();
    return true;
}

} // namespace boxstore
