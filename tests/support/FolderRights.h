#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// While it lives, file and folder rights stop this thread even when it runs as root (as the
/// tests do in CI): the capabilities that let root read, search and write past them leave its
/// effective set, and come back at the end. For another user it changes nothing. Checks made
/// by the real user (access(2)) still pass for root.
class FolderRightsHoldForRoot {
public:
    FolderRightsHoldForRoot()
    {
        if (syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct bound[2] = { m_old[0], m_old[1] };
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_set = syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~FolderRightsHoldForRoot()
    {
        if (m_set)
            syscall(SYS_capset, &m_header, m_old);
    }
    FolderRightsHoldForRoot(const FolderRightsHoldForRoot&) = delete;
    FolderRightsHoldForRoot& operator=(const FolderRightsHoldForRoot&) = delete;

    bool holds() const { return m_set; }

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_old[2] {};
    bool m_set = false;
};
