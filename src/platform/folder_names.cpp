#include "platform/folder_names.h"

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX
bool namesIn(int folder, QList<QByteArray> &names)
{
    // A listing of its own: reading the names moves the descriptor it reads.
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return false;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(entries);
    return true;
}
#endif

} // namespace platform
