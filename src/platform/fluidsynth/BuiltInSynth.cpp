#include "platform/fluidsynth/BuiltInSynth.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/FluidSynthShared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fluidsynth.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lumeko {

namespace {

// Hands one packed message to the synthesizer; a note-on first wakes the output.
void dispatch(fluid_synth_t* synth, AudioOutput* output, std::uint32_t message) {
    if (output && midi::kindOf(message) == midi::NoteOn && midi::data2Of(message) > 0)
        output->wake();
    playShortMessage(synth, message);
}

} // namespace

// The SoundFont loads on a thread of its own so that the window does not wait for it.
// Until it has loaded, the messages of the open port wait here and are played in order
// the moment it is ready. The mutex orders the two threads: a message is either queued
// before the loader takes the queue (and played by it, in order) or sent after the loader
// has set `loaded` (and played by the sender).
struct BuiltInSynth::Loading {
    std::mutex mutex;
    std::condition_variable ended;
    bool loaded = false; // the load has ended, loaded or failed
    QString loadedFile;  // the file that loaded; empty when none did
    std::vector<std::uint32_t> pending;
    AudioOutput* output = nullptr; // of the open port, for the wake-up of a pending note
    std::thread thread;
};

namespace {

class BuiltInSynthPort final : public MidiOutPort {
public:
    BuiltInSynthPort(fluid_synth_t* synth, std::unique_ptr<AudioOutput> output,
                     BuiltInSynth::Loading& loading)
        : synth_(synth)
        , output_(std::move(output))
        , loading_(loading) {
        const std::lock_guard lock(loading_.mutex);
        loading_.output = output_.get();
    }

    ~BuiltInSynthPort() override {
        {
            // The loader must neither play this port's messages nor wake its output now.
            const std::lock_guard lock(loading_.mutex);
            loading_.output = nullptr;
            loading_.pending.clear();
        }
        output_.reset();
        // Nothing may ring on when the port is opened again.
        fluid_synth_all_sounds_off(synth_, -1);
    }

    void sendShortMessage(std::uint32_t message) override {
        {
            const std::lock_guard lock(loading_.mutex);
            if (!loading_.loaded) {
                loading_.pending.push_back(message);
                return;
            }
        }
        dispatch(synth_, output_.get(), message);
    }

    void reset() override {
        {
            const std::lock_guard lock(loading_.mutex);
            loading_.pending.clear();
        }
        fluid_synth_all_sounds_off(synth_, -1);
        constexpr int ResetAllControllers = 121;
        for (int channel = 0; channel < 16; ++channel)
            fluid_synth_cc(synth_, channel, ResetAllControllers, 0);
    }

private:
    fluid_synth_t* synth_;
    std::unique_ptr<AudioOutput> output_;
    BuiltInSynth::Loading& loading_;
};

} // namespace

struct BuiltInSynth::Impl {
    FluidSettingsPtr settings;
    FluidSynthPtr synth;
    OutputOpener openOutput;
};

BuiltInSynth::BuiltInSynth(Options options)
    : impl_(std::make_unique<Impl>()) {
    impl_->openOutput = std::move(options.openOutput);

    // What to load, in order: the user's file alone, or every whole-looking file found.
    const bool explicitFile = !options.soundFont.isEmpty();
    QStringList candidates;
    if (explicitFile) {
        if (!QFileInfo(options.soundFont).isFile())
            return;
        if (const auto defect = soundFontDefect(options.soundFont)) {
            startProblem_ = Problem{Problem::Kind::SoundFontUnusable, options.soundFont, *defect};
            return;
        }
        candidates << options.soundFont;
    } else {
        const QStringList places = options.soundFontPlaces.isEmpty()
                                       ? standardSoundFontPlaces(options.programDir)
                                       : options.soundFontPlaces;
        for (const QString& place : places) {
            if (!QFileInfo(place).isFile())
                continue;
            if (const auto defect = soundFontDefect(place))
                qWarning("lumeko: skipping the SoundFont %s: %s", qPrintable(place),
                         qPrintable(*defect));
            else
                candidates << place;
        }
    }
    if (candidates.isEmpty())
        return;

    // The audio output sets the buffering of the driver it starts.
    impl_->settings = newSoundSettings();
    impl_->synth.reset(new_fluid_synth(impl_->settings.get()));
    if (!impl_->synth)
        return;

    SoundFontLoader load =
        options.loadSoundFont
            ? std::move(options.loadSoundFont)
            : [](fluid_synth_t* synth, const QString& file) {
                  return fluid_synth_sfload(synth, fluidFileName(file).constData(), 1) !=
                         FLUID_FAILED;
              };
    loading_ = std::make_unique<Loading>();
    loading_->thread = std::thread([synth = impl_->synth.get(), loading = loading_.get(),
                                    onProblem = std::move(options.onProblem),
                                    load = std::move(load), candidates, explicitFile] {
        QString loadedFile;
        Problem problem{explicitFile ? Problem::Kind::SoundFontUnusable
                                     : Problem::Kind::NoUsableSoundFont,
                        {},
                        {}};
        // A file that looks whole may still fail deep inside; the next one is tried then.
        for (const QString& file : candidates) {
            if (load(synth, file)) {
                loadedFile = file;
                break;
            }
            problem.file = file;
            problem.reason = QStringLiteral("its presets or samples cannot be read");
            qWarning("lumeko: cannot load the SoundFont %s", qPrintable(file));
        }
        const bool loaded = !loadedFile.isEmpty();
        if (!loaded && onProblem)
            onProblem(problem);
        const std::lock_guard lock(loading->mutex);
        loading->loaded = true;
        loading->loadedFile = loadedFile;
        if (loaded) {
            for (const std::uint32_t message : loading->pending)
                dispatch(synth, loading->output, message);
        }
        loading->pending.clear();
        loading->ended.notify_all();
    });
}

BuiltInSynth::~BuiltInSynth() {
    if (loading_ && loading_->thread.joinable())
        loading_->thread.join();
}

bool BuiltInSynth::isAvailable() const {
    return impl_->synth != nullptr;
}

QString BuiltInSynth::soundFontPath() const {
    if (!loading_)
        return {};
    std::unique_lock lock(loading_->mutex);
    loading_->ended.wait(lock, [this] { return loading_->loaded; });
    return loading_->loadedFile;
}

QString BuiltInSynth::deviceName() {
    return QCoreApplication::translate("BuiltInSynth", "内置GM合成器");
}

void BuiltInSynth::waitForLoad() {
    soundFontPath();
}

std::unique_ptr<MidiOutPort> BuiltInSynth::open() {
    if (!isAvailable() || !impl_->openOutput)
        return nullptr;
    fluid_synth_t* synth = impl_->synth.get();
    auto output = impl_->openOutput(synth);
    if (!output)
        return nullptr;
    return std::make_unique<BuiltInSynthPort>(synth, std::move(output), *loading_);
}

QStringList BuiltInSynth::standardSoundFontPlaces(const QString& programDir) {
    QStringList places;
#ifndef Q_OS_WIN
    // The system's General MIDI SoundFont. Windows has no such place (and under Wine these
    // paths would reach the host's files).
    places = {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
              QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
              QStringLiteral("/usr/share/soundfonts/default.sf2"),
              QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2")};
#endif
    if (!programDir.isEmpty()) {
        // Beside the program in the build tree, and in the installed layout.
        for (const QString& folder :
             {QDir(programDir).filePath(QStringLiteral("soundfonts")),
              QDir(programDir).filePath(QStringLiteral("../share/lumeko/soundfonts"))}) {
            const QDir dir(folder);
            const auto files = dir.entryInfoList({QStringLiteral("*.sf2"), QStringLiteral("*.sf3")},
                                                 QDir::Files, QDir::Name);
            for (const QFileInfo& file : files)
                places << file.absoluteFilePath();
        }
    }
    return places;
}

QString BuiltInSynth::findSoundFont(const QString& explicitPath, const QString& programDir) {
    if (!explicitPath.isEmpty())
        return QFileInfo(explicitPath).isFile() ? explicitPath : QString();
    for (const QString& place : standardSoundFontPlaces(programDir)) {
        if (QFileInfo(place).isFile())
            return place;
    }
    return {};
}

std::optional<QString> BuiltInSynth::soundFontDefect(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    const qint64 fileSize = file.size();
    const QByteArray header = file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "sfbk")
        return QStringLiteral("it is not a SoundFont file");
    const qint64 riffEnd = 8 + qint64(qFromLittleEndian<quint32>(header.constData() + 4));
    if (riffEnd > fileSize)
        return QStringLiteral("the file is cut short (%1 of %2 bytes)").arg(fileSize).arg(riffEnd);
    // The three parts of a SoundFont: its information, its samples and its presets.
    QStringList missing{QStringLiteral("INFO"), QStringLiteral("sdta"), QStringLiteral("pdta")};
    for (qint64 at = 12; at + 8 <= riffEnd;) {
        file.seek(at);
        const QByteArray chunk = file.read(12);
        if (chunk.size() < 8)
            break;
        const qint64 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (at + 8 + size > riffEnd)
            return QStringLiteral("its %1 chunk runs past the end of the file")
                .arg(QString::fromLatin1(chunk.left(4)));
        if (chunk.startsWith("LIST") && chunk.size() == 12)
            missing.removeOne(QString::fromLatin1(chunk.mid(8, 4)));
        at += 8 + size + (size & 1);
    }
    if (!missing.isEmpty())
        return QStringLiteral("its %1 part is missing").arg(missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

QString problemText(const BuiltInSynth::Problem& problem) {
    using Kind = BuiltInSynth::Problem::Kind;
    switch (problem.kind) {
    case Kind::SoundFontUnusable:
        return QStringLiteral("Unable to load the SoundFont %1: %2.\r\n\r\nTerminating...")
            .arg(problem.file, problem.reason);
    case Kind::NoUsableSoundFont:
        return QStringLiteral("Unable to load the SoundFont %1: %2. The built-in synthesizer "
                              "is silent.")
            .arg(problem.file, problem.reason);
    case Kind::OutputLost:
        return QStringLiteral("The sound server cannot be reached: the built-in synthesizer is "
                              "silent until it is back.");
    }
    return {};
}

} // namespace lumeko
