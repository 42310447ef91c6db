#pragma once
// Lowers this thread's right to write where the file mode forbids it (a
// process running as root has it), so that read-only files and folders refuse
// root too, as they refuse the users the programs run as.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace t4test {

class WithoutFileOverride {
public:
    WithoutFileOverride() {
        m_Ok = syscall(SYS_capget, &m_Header, m_Saved) == 0;
        if (!m_Ok) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_Saved, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
        m_Ok = syscall(SYS_capset, &m_Header, lowered) == 0;
    }
    ~WithoutFileOverride() {
        if (m_Ok) syscall(SYS_capset, &m_Header, m_Saved);
    }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct m_Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_Saved[2]{};
    bool m_Ok = false;
};

}  // namespace t4test
