#pragma once

// Tests run as root in some containers, where file modes stop nothing. While
// a ScopedOwnerChecks lives, the calling thread gives up the capabilities
// that override file modes, so a folder or file made read-only really is
// read-only for the code under test; they come back at its end.

#include <cstring>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace testsupport {

class ScopedOwnerChecks {
public:
    ScopedOwnerChecks()
    {
#ifdef __linux__
        if (::geteuid() != 0) {
            _active = true;
            return;
        }
        if (::syscall(SYS_capget, &_header, _saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, _saved, sizeof reduced);
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        _dropped = ::syscall(SYS_capset, &_header, reduced) == 0;
        _active = _dropped;
#endif
    }
    ~ScopedOwnerChecks()
    {
#ifdef __linux__
        if (_dropped)
            ::syscall(SYS_capset, &_header, _saved);
#endif
    }
    ScopedOwnerChecks(const ScopedOwnerChecks &) = delete;
    ScopedOwnerChecks &operator=(const ScopedOwnerChecks &) = delete;

    // False when file modes cannot be made to count (root that may not drop them).
    bool active() const
    {
        return _active;
    }

private:
    bool _active = false;
    bool _dropped = false;
#ifdef __linux__
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
#endif
};

} // namespace testsupport
