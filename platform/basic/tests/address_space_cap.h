#pragma once
// The process's address space capped, for the life of the object, a little
// above what it holds now: a test of something that must stay bounded then
// fails with std::bad_alloc instead of taking the machine's memory.
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

// A size from /proc/self/status ("VmSize", "VmRSS", "VmHWM"), in kB.
inline long ProcessStatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// Under the address sanitizer, whose shadow memory needs more address space
// than any cap leaves, nothing is capped.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(unsigned long long extraBytes) {
        getrlimit(RLIMIT_AS, &saved_);
#if defined(__SANITIZE_ADDRESS__)
        (void)extraBytes;
        return;
#endif
        rlimit cap = saved_;
        const auto used = static_cast<unsigned long long>(std::max(0L, ProcessStatusKb("VmSize"))) * 1024;
        cap.rlim_cur = std::min<rlim_t>(saved_.rlim_max, used + extraBytes);
        setrlimit(RLIMIT_AS, &cap);
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
};
