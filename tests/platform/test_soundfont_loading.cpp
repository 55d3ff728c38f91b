// The SoundFont's load on its own thread: the messages that wait for it, and SoundFonts
// that are broken.
#include "fakes/FakeAudioOutput.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

using namespace lumeko;
using namespace lumeko::testing;

namespace {

const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

// Holds the SoundFont's load until the test lets it go.
class LoadGate {
public:
    BuiltInSynth::SoundFontLoader loader() {
        return [this](fluid_synth_t* synth, const QString& file) {
            std::unique_lock lock(mutex_);
            opened_.wait(lock, [this] { return open_; });
            return fluid_synth_sfload(synth, QFile::encodeName(file).constData(), 1) !=
                   FLUID_FAILED;
        };
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Problems reported from the loading thread.
class ProblemLog {
public:
    BuiltInSynth::ProblemHandler handler() {
        return [this](const BuiltInSynth::Problem& problem) {
            const std::lock_guard lock(mutex_);
            problems_.push_back(problem);
        };
    }
    std::vector<BuiltInSynth::Problem> problems() {
        const std::lock_guard lock(mutex_);
        return problems_;
    }

private:
    std::mutex mutex_;
    std::vector<BuiltInSynth::Problem> problems_;
};

struct Opened {
    fluid_synth_t* synth = nullptr;
    std::shared_ptr<FakeOutputRecord> record = std::make_shared<FakeOutputRecord>();
    FakeSteadyTime time;
    BuiltInSynth::OutputOpener opener() {
        return [this](fluid_synth_t* s) {
            synth = s;
            return std::make_unique<FakeAudioOutput>(s, time, record);
        };
    }
};

int controller(fluid_synth_t* synth, int channel, int number) {
    int value = -1;
    fluid_synth_get_cc(synth, channel, number, &value);
    return value;
}

// A port open on a synthesizer whose SoundFont load waits for gate.open().
class SoundFontLoading : public ::testing::Test {
protected:
    void SetUp() override {
        port = synth.open();
        ASSERT_NE(port, nullptr);
    }

    LoadGate gate;
    Opened opened;
    BuiltInSynth synth{{.soundFont = SmallSoundFont,
                        .openOutput = opened.opener(),
                        .loadSoundFont = gate.loader()}};
    std::unique_ptr<MidiOutPort> port;
};

TEST_F(SoundFontLoading, MessagesSentBeforeTheLoadPlayInOrderOnceItEnds) {
    port->sendShortMessage(midi::programChange(0, 9));
    for (int volume = 1; volume <= 50; ++volume)
        port->sendShortMessage(midi::controlChange(0, 7, volume));
    port->sendShortMessage(midi::noteOn(0, 60));
    EXPECT_EQ(opened.record->wakes, 0) << "the note waits for the SoundFont";
    EXPECT_EQ(fluid_synth_get_active_voice_count(opened.synth), 0);

    gate.open();
    synth.waitForLoad();
    EXPECT_EQ(controller(opened.synth, 0, 7), 50) << "the last volume sent is the one in force";
    int font = -1, bank = -1, program = -1;
    fluid_synth_get_program(opened.synth, 0, &font, &bank, &program);
    EXPECT_EQ(program, 9);
    EXPECT_EQ(opened.record->wakes, 1) << "the waiting note woke the output";
    EXPECT_GT(fluid_synth_get_active_voice_count(opened.synth), 0) << "and sounds";

    // Once loaded, messages go straight through.
    port->sendShortMessage(midi::controlChange(0, 7, 99));
    EXPECT_EQ(controller(opened.synth, 0, 7), 99);
}

TEST_F(SoundFontLoading, APortClosedDuringTheLoadPlaysNothingOfWhatItSent) {
    port->sendShortMessage(midi::controlChange(0, 7, 20));
    port->sendShortMessage(midi::noteOn(0, 60));
    port.reset();

    gate.open();
    synth.waitForLoad();
    EXPECT_EQ(opened.record->wakes, 0) << "the closed port's output was woken";
    EXPECT_EQ(fluid_synth_get_active_voice_count(opened.synth), 0);
    EXPECT_NE(controller(opened.synth, 0, 7), 20);

    // A port opened again plays as usual.
    auto again = synth.open();
    again->sendShortMessage(midi::noteOn(0, 60));
    EXPECT_EQ(opened.record->wakes, 1);
}

// SoundFont files for the cases below, written into a temporary folder.
class BrokenSoundFonts : public ::testing::Test, protected ScratchFolder {
protected:
    static QByteArray chunk(const QByteArray& id, const QByteArray& data) {
        QByteArray bytes = id;
        char size[4];
        qToLittleEndian<quint32>(static_cast<quint32>(data.size()), size);
        bytes.append(size, 4);
        bytes += data;
        if (data.size() % 2)
            bytes += '\0';
        return bytes;
    }
    static QByteArray riff(const QByteArray& body) { return chunk("RIFF", "sfbk" + body); }

    // RIFF structure intact, contents that FluidSynth cannot read.
    static QByteArray wholeButBroken() {
        return riff(chunk("LIST", "INFO" + chunk("ifil", QByteArray("\x02\0\x01\0", 4))) +
                    chunk("LIST", "sdta" + chunk("smpl", QByteArray(64, '\0'))) +
                    chunk("LIST", "pdta" + chunk("phdr", "junk")));
    }

    QString cutShort() {
        QFile real(SmallSoundFont);
        EXPECT_TRUE(real.open(QIODevice::ReadOnly));
        return put("cut.sf2", real.read(200 * 1024));
    }

    ProblemLog log_;
    Opened opened_;
};

TEST_F(BrokenSoundFonts, DefectsOfTheFileStructureAreNamed) {
    const QByteArray whole = wholeButBroken();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason; // nullptr: looks whole
    } cases[] = {
        {"empty", {}, "it is not a SoundFont file"},
        {"wave", chunk("RIFF", "WAVE" + chunk("data", "1234")), "it is not a SoundFont file"},
        {"cut", whole.left(whole.size() - 10), "the file is cut short"},
        {"chunk past end", riff(chunk("LIST", "INFO") + QByteArray("LIST\xff\0\0\0sdta", 12)),
         "its LIST chunk runs past the end of the file"},
        {"no presets", riff(chunk("LIST", "INFO" + chunk("ifil", "abcd")) + chunk("LIST", "sdta")),
         "its pdta part is missing"},
        {"whole", whole, nullptr},
    };
    for (const auto& c : cases) {
        const auto defect = BuiltInSynth::soundFontDefect(put(c.name, c.bytes));
        if (c.reason)
            EXPECT_TRUE(defect && defect->startsWith(QString::fromLatin1(c.reason)))
                << c.name << ": " << (defect ? defect->toStdString() : "none");
        else
            EXPECT_FALSE(defect) << c.name << ": " << defect->toStdString();
    }
    EXPECT_FALSE(BuiltInSynth::soundFontDefect(SmallSoundFont));
}

TEST_F(BrokenSoundFonts, AGivenFileCutShortEndsTheStartNamingFileAndReason) {
    const QString file = cutShort();
    BuiltInSynth synth(
        {.soundFont = file, .openOutput = opened_.opener(), .onProblem = log_.handler()});
    ASSERT_TRUE(synth.startProblem());
    EXPECT_EQ(synth.startProblem()->kind, BuiltInSynth::Problem::Kind::SoundFontUnusable);
    EXPECT_FALSE(synth.isAvailable());
    const QString text = problemText(*synth.startProblem());
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cut short (204800 of 5969788 bytes)")))
        << text.toStdString();
}

TEST_F(BrokenSoundFonts, AGivenFileThatFailsToLoadIsReportedAsFatal) {
    const QString file = put("broken.sf2", wholeButBroken());
    BuiltInSynth synth(
        {.soundFont = file, .openOutput = opened_.opener(), .onProblem = log_.handler()});
    EXPECT_FALSE(synth.startProblem()) << "found only by loading it";
    synth.waitForLoad();
    const auto problems = log_.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, BuiltInSynth::Problem::Kind::SoundFontUnusable);
    EXPECT_EQ(problems[0].file, file);
}

TEST_F(BrokenSoundFonts, TheSearchSkipsBrokenFilesForTheNextOne) {
    const QStringList places{cutShort(), put("broken.sf2", wholeButBroken()), SmallSoundFont};
    BuiltInSynth synth(
        {.soundFontPlaces = places, .openOutput = opened_.opener(), .onProblem = log_.handler()});
    ASSERT_TRUE(synth.isAvailable());
    // The export renders with the file that loaded, not the broken one tried before it;
    // asked while the load runs, it waits for the load's end.
    EXPECT_EQ(synth.soundFontPath(), SmallSoundFont);
    synth.waitForLoad();
    EXPECT_TRUE(log_.problems().empty());
    auto port = synth.open();
    EXPECT_EQ(fluid_synth_sfcount(opened_.synth), 1);
    port->sendShortMessage(midi::noteOn(0, 60));
    EXPECT_GT(fluid_synth_get_active_voice_count(opened_.synth), 0);
}

TEST_F(BrokenSoundFonts, WhenNoFoundFileLoadsTheSynthesizerSaysSo) {
    const QString broken = put("broken.sf2", wholeButBroken());
    BuiltInSynth synth({.soundFontPlaces = {cutShort(), broken},
                        .openOutput = opened_.opener(),
                        .onProblem = log_.handler()});
    synth.waitForLoad();
    const auto problems = log_.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, BuiltInSynth::Problem::Kind::NoUsableSoundFont);
    EXPECT_EQ(problems[0].file, broken);
    EXPECT_TRUE(synth.soundFontPath().isEmpty());
}

} // namespace
