#pragma once

#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lumeko::testing {

// While it lives, file permissions apply to this thread even when the tests run as root:
// root's file-system user and group ids become ordinary ones, which drops its right to write
// into read-only folders (and the root group's rights on root's files).
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced()
        : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) {
            ::setfsgid(NobodyId);
            ::setfsuid(NobodyId);
        }
    }
    ~FilePermissionsEnforced() {
        if (wasRoot_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    static constexpr uid_t NobodyId = 65534;
    bool wasRoot_;
};

// While it lives, writing a file beyond `bytes` fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

} // namespace lumeko::testing
