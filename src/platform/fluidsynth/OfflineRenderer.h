#pragma once

#include "core/recording/AudioRenderer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace lumeko {

// Renders a performance through a FluidSynth synthesizer of its own, as fast as the machine
// allows, into 44.1 kHz 16-bit stereo: the sound the built-in synthesizer would make live,
// with a short tail after the last event so that the last notes decay. The SoundFont is
// read at the first render and kept for the next ones: the first of its candidates that
// loads, as the built-in synthesizer chooses (SoundFontSearch).
class OfflineRenderer final : public exporting::AudioRenderer {
public:
    static constexpr int TailSeconds = 2;

    // soundFont: the SoundFont to play with; empty when none was found.
    explicit OfflineRenderer(const QString& soundFont);
    // The SoundFonts to try, first choice first.
    explicit OfflineRenderer(QStringList soundFonts);
    // The SoundFonts are asked for at the first render: the live synthesizer's is known only
    // once its load has ended.
    explicit OfflineRenderer(std::function<QStringList()> soundFonts);
    ~OfflineRenderer() override;

    OfflineRenderer(const OfflineRenderer&) = delete;
    OfflineRenderer& operator=(const OfflineRenderer&) = delete;

    // Reads the SoundFont unless done before; on failure the reason goes to *error.
    bool load(QString* error = nullptr);

    // Frame (sample of each channel) at which a tick falls.
    static std::int64_t frameAt(std::int64_t tick);
    // Length of the rendered sound: up to the last event, then the tail.
    static std::int64_t frameCount(const exporting::Performance& performance);
    // Why the performance cannot be written as a WAV file, or nothing when it can.
    static std::optional<QString> wavFileProblem(const exporting::Performance& performance);

    // Writes the WAV file (header and samples) to an open device.
    Result render(const exporting::Performance& performance, QIODevice& out,
                  const Progress& progress = {}, QString* error = nullptr);
    Result writeWavFile(const QString& path, const exporting::Performance& performance,
                        const Progress& progress = {}, QString* error = nullptr) override;

private:
    struct Impl;
    std::function<QStringList()> soundFonts_;
    std::unique_ptr<Impl> impl_;
};

} // namespace lumeko
