#pragma once

// A full disk for one file, without a full disk and without root: while a
// ScopedDiskFull lives, every descriptor of this process that is open on the
// file is pointed at /dev/full, on which every write fails with ENOSPC as on
// a full disk (reads give zeros). ScopedUnwritable points them at /dev/null
// opened for reading, on which every write fails with EBADF: a write failure
// that is not a full disk. At its end each descriptor gets its file back, at
// the same place. Linux only (/proc/self/fd); elsewhere redirected() is 0 and
// the caller skips.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <utility>
#include <vector>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace testsupport {

class ScopedRedirect {
public:
    enum class Device { full, readOnly };

    ScopedRedirect(const QString &path, Device device)
    {
#ifdef __linux__
        const QByteArray target = QFile::encodeName(QFileInfo(path).canonicalFilePath());
        DIR *fds = ::opendir("/proc/self/fd");
        if (!fds)
            return;
        std::vector<int> open;
        while (const dirent *entry = ::readdir(fds)) {
            char link[4096];
            const QByteArray name = QByteArray("/proc/self/fd/") + entry->d_name;
            const ssize_t n = ::readlink(name.constData(), link, sizeof link);
            if (n > 0 && QByteArray(link, int(n)) == target)
                open.push_back(QByteArray(entry->d_name).toInt());
        }
        ::closedir(fds);
        for (const int fd : open) {
            const int standIn = device == Device::full ? ::open("/dev/full", O_RDWR | O_CLOEXEC)
                                                       : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            const int saved = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (standIn < 0 || saved < 0 || ::dup2(standIn, fd) < 0) {
                if (saved >= 0)
                    ::close(saved);
            } else {
                _saved.emplace_back(fd, saved);
            }
            if (standIn >= 0)
                ::close(standIn);
        }
#else
        Q_UNUSED(path);
        Q_UNUSED(device);
#endif
    }
    ~ScopedRedirect()
    {
#ifdef __linux__
        for (const auto &[fd, saved] : _saved) {
            ::dup2(saved, fd);
            ::close(saved);
        }
#endif
    }
    ScopedRedirect(const ScopedRedirect &) = delete;
    ScopedRedirect &operator=(const ScopedRedirect &) = delete;

    // How many descriptors now write into the device.
    int redirected() const
    {
        return int(_saved.size());
    }

private:
    std::vector<std::pair<int, int>> _saved; // descriptor, its own file kept aside
};

class ScopedDiskFull : public ScopedRedirect {
public:
    explicit ScopedDiskFull(const QString &path) : ScopedRedirect(path, Device::full) {}
};

class ScopedUnwritable : public ScopedRedirect {
public:
    explicit ScopedUnwritable(const QString &path) : ScopedRedirect(path, Device::readOnly) {}
};

} // namespace testsupport
