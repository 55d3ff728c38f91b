#pragma once

#include "core/recording/ExportPerformance.h"

#include <QString>

#include <functional>

namespace lumeko::exporting {

// Turns a performance into a sound file. The platform provides the synthesizer behind it;
// tests use a fake.
class AudioRenderer {
public:
    enum class Result { Written, Cancelled, Failed };
    // Told the share done, 0..1, now and then; returning false cancels the render.
    using Progress = std::function<bool(double done)>;

    virtual ~AudioRenderer() = default;

    // Writes a 44.1 kHz 16-bit stereo WAV file of the performance to path. The file appears
    // only once it is complete: when the render fails or is cancelled nothing is left
    // behind and an existing file stays as it was. On failure the reason goes to *error.
    virtual Result writeWavFile(const QString& path, const Performance& performance,
                                const Progress& progress = {}, QString* error = nullptr) = 0;
};

} // namespace lumeko::exporting
