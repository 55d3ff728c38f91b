// libFuzzer target: the recording-file reader on any bytes, and the writer on whatever the
// reader makes of them.
#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumeko;
    const Recording events =
        parseRecordingFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));

    // Whatever the reader gives, the writer can save, and it reads back the same.
    check(!recordingFileProblem(events).has_value());
    const auto bytes = gbk::encode(recordingFileText(events));
    check(bytes.has_value());
    const Recording back = parseRecordingFile(*bytes);
    check(back.size() == events.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        check(back[i].action == events[i].action);
        const double gap = events[i].gap;
        check(std::abs(double(back[i].gap) - gap) <= 0.0005 + std::abs(gap) * 2e-7);
    }
    return 0;
}
