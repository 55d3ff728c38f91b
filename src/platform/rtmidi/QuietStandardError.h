#pragma once

#include <iostream>
#include <streambuf>

namespace lumeko {

// RtMidi writes what goes wrong while a client is made (no sequencer, no JACK server) to
// std::cerr, before an error callback can be set; while this lives, a quiet run sends that
// nowhere.
class QuietStandardError {
public:
    explicit QuietStandardError(bool quiet)
        : saved_(quiet ? std::cerr.rdbuf(nullptr) : nullptr)
        , quiet_(quiet) {}
    ~QuietStandardError() {
        if (quiet_) {
            std::cerr.rdbuf(saved_);
            std::cerr.clear();
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    std::streambuf* saved_;
    bool quiet_;
};

} // namespace lumeko
