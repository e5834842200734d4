#include "frame_copier.h"

#include "box_error.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace boxstore {

const char *FrameCopier::frameBytes(const FrameSpan &frame)
{
    const qint64 end = frame.offset + frame.length;
    if (frame.offset < m_windowStart || end > m_windowStart + m_window.size()) {
        if (!m_source.seek(frame.offset))
            return nullptr;
        m_window = m_source.read(qMax<qint64>(kBufferSize, frame.length));
        m_windowStart = frame.offset;
        if (m_window.size() < frame.length)
            return nullptr;
    }
    return m_window.constData() + (frame.offset - m_windowStart);
}

void FrameCopier::flushTo(QFile &target, QByteArray &gathered)
{
    if (target.write(gathered) != gathered.size())
        fail(target, target.errorString());
    gathered.resize(0);
}

void FrameCopier::fail(QFile &target, const QString &reason)
{
    target.close();
    target.remove();
    throw BoxError(QStringLiteral("Could not compact box: %1").arg(reason));
}

void FrameCopier::copy(const std::vector<FrameSpan> &frames)
{
    QFile target(m_targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw BoxError(QStringLiteral("Could not compact box: %1").arg(target.errorString()));
    QByteArray gathered;
    gathered.reserve(2 * kBufferSize);
    m_window.clear();
    m_windowStart = 0;
    for (const FrameSpan &frame : frames) {
        const char *bytes = frameBytes(frame);
        if (!bytes)
            fail(target, QStringLiteral("Unexpected EOF."));
        gathered.append(bytes, frame.length);
        if (gathered.size() >= kBufferSize)
            flushTo(target, gathered);
    }
    flushTo(target, gathered);
#ifdef Q_OS_UNIX
    // The copy replaces the box file by a rename: it must be on disk first.
    ::fsync(target.handle());
#endif
    target.close();
}

} // namespace boxstore
