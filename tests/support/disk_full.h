#pragma once

// A full disk for one file, without a full disk and without root: while a
// ScopedDiskFull lives, every descriptor of this process that is open on the
// file is pointed at /dev/full, on which every write fails with ENOSPC as on
// a full disk (reads give zeros). At its end each descriptor gets its file
// back, at the same place. Linux only (/proc/self/fd); elsewhere redirected()
// is 0 and the caller skips.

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

class ScopedDiskFull {
public:
    explicit ScopedDiskFull(const QString &path)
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
            const int full = ::open("/dev/full", O_RDWR | O_CLOEXEC);
            const int saved = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (full < 0 || saved < 0 || ::dup2(full, fd) < 0) {
                if (saved >= 0)
                    ::close(saved);
            } else {
                _saved.emplace_back(fd, saved);
            }
            if (full >= 0)
                ::close(full);
        }
#else
        Q_UNUSED(path);
#endif
    }
    ~ScopedDiskFull()
    {
#ifdef __linux__
        for (const auto &[fd, saved] : _saved) {
            ::dup2(saved, fd);
            ::close(saved);
        }
#endif
    }
    ScopedDiskFull(const ScopedDiskFull &) = delete;
    ScopedDiskFull &operator=(const ScopedDiskFull &) = delete;

    // How many descriptors now write into /dev/full.
    int redirected() const
    {
        return int(_saved.size());
    }

private:
    std::vector<std::pair<int, int>> _saved; // descriptor, its own file kept aside
};

} // namespace testsupport
