// The SoundFont's load on its own thread: the messages that wait for it, and SoundFonts
// that are broken.
#include "fakes/FakeAudioOutput.h"

#include "core/midi/ShortMessage.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/SoundFontSearch.h"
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
    SoundFontLoader::LoadFile loader() {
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
    SynthProblemHandler handler() {
        return [this](const SynthProblem& problem) {
            const std::lock_guard lock(mutex_);
            problems_.push_back(problem);
        };
    }
    std::vector<SynthProblem> problems() {
        const std::lock_guard lock(mutex_);
        return problems_;
    }

private:
    std::mutex mutex_;
    std::vector<SynthProblem> problems_;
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
    BuiltInSynth synth{SoundFontSearch(SmallSoundFont, {}),
                       {.openOutput = opened.opener(), .loadSoundFont = gate.loader()}};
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
    using namespace synthtexts;
    const QByteArray whole = wholeButBroken();
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason; // empty: looks whole
    } cases[] = {
        {"empty", {}, translated(NotASoundFontText)},
        {"wave", chunk("RIFF", "WAVE" + chunk("data", "1234")), translated(NotASoundFontText)},
        {"cut", whole.left(whole.size() - 10),
         translated(CutShortText).arg(whole.size() - 10).arg(whole.size())},
        {"chunk past end", riff(chunk("LIST", "INFO") + QByteArray("LIST\xff\0\0\0sdta", 12)),
         translated(ChunkPastEndText).arg(QStringLiteral("LIST"))},
        {"no presets", riff(chunk("LIST", "INFO" + chunk("ifil", "abcd")) + chunk("LIST", "sdta")),
         translated(MissingPartText).arg(QStringLiteral("pdta"))},
        {"whole", whole, {}},
    };
    for (const auto& c : cases) {
        const auto defect = SoundFontSearch::defect(put(c.name, c.bytes));
        EXPECT_EQ(defect.value_or(QString()), c.reason) << c.name;
    }
    EXPECT_FALSE(SoundFontSearch::defect(SmallSoundFont));
}

// A file given with --soundfont is the only one tried: missing or broken, the start ends
// with a message that names it and says why.
TEST_F(BrokenSoundFonts, AGivenFileMissingOrCutShortEndsTheStartNamingFileAndReason) {
    using namespace synthtexts;
    const QString missing = path("no-such.sf2");
    const QString cut = cutShort();
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {missing, translated(MissingFileText)},
        {cut, translated(CutShortText).arg(204800).arg(5969788)},
    };
    for (const auto& c : cases) {
        const SoundFontSearch search(c.file, {SmallSoundFont});
        ASSERT_TRUE(search.givenFileProblem()) << c.file.toStdString();
        EXPECT_EQ(search.givenFileProblem()->kind, SynthProblem::Kind::SoundFontUnusable);
        EXPECT_EQ(search.givenFileProblem()->file, c.file);
        EXPECT_EQ(search.givenFileProblem()->reason, c.reason);
        EXPECT_TRUE(search.candidates().isEmpty()) << "no other file stands in for it";
        EXPECT_TRUE(problemText(*search.givenFileProblem()).contains(c.file));
        BuiltInSynth synth(search, {.openOutput = opened_.opener()});
        EXPECT_FALSE(synth.isAvailable());
    }
}

TEST_F(BrokenSoundFonts, AGivenFileThatFailsToLoadIsReportedAsFatal) {
    const QString file = put("broken.sf2", wholeButBroken());
    const SoundFontSearch search(file, {});
    EXPECT_FALSE(search.givenFileProblem()) << "found only by loading it";
    BuiltInSynth synth(search, {.openOutput = opened_.opener(), .onProblem = log_.handler()});
    synth.waitForLoad();
    const auto problems = log_.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SynthProblem::Kind::SoundFontUnusable);
    EXPECT_EQ(problems[0].file, file);
}

TEST_F(BrokenSoundFonts, TheSearchSkipsBrokenFilesForTheNextOne) {
    const QString broken = put("broken.sf2", wholeButBroken());
    const SoundFontSearch search({}, {cutShort(), path("gone.sf2"), broken, SmallSoundFont});
    EXPECT_EQ(search.candidates(), (QStringList{broken, SmallSoundFont}))
        << "the cut file is left out by its structure, the missing one by its absence";
    BuiltInSynth synth(search, {.openOutput = opened_.opener(), .onProblem = log_.handler()});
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

// With nothing to load the user hears which file was broken and why, or where none was.
TEST_F(BrokenSoundFonts, ASearchThatFindsNothingToLoadNamesTheFirstBrokenFileOrTheFolder) {
    using namespace synthtexts;
    const QString cut = cutShort();
    const QString notASoundFont = put("wave.sf2", "RIFF");
    const QString folder = path("soundfonts");
    const struct {
        const char* name;
        QStringList places;
        QString file; // empty: a candidate was found
        QString reason;
    } cases[] = {
        {"no file", {path("gone.sf2")}, folder, translated(NoSoundFontInFolderText)},
        {"broken files",
         {path("gone.sf2"), notASoundFont, cut},
         notASoundFont,
         translated(NotASoundFontText)},
        {"a whole one after a broken one", {cut, SmallSoundFont}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundFontSearch search({}, c.places, folder);
        if (c.file.isEmpty()) {
            EXPECT_FALSE(search.noneFoundProblem());
            continue;
        }
        ASSERT_TRUE(search.noneFoundProblem());
        EXPECT_EQ(search.noneFoundProblem()->kind, SynthProblem::Kind::NoUsableSoundFont);
        EXPECT_EQ(search.noneFoundProblem()->file, c.file);
        EXPECT_EQ(search.noneFoundProblem()->reason, c.reason);
    }
}

TEST_F(BrokenSoundFonts, WhenNoFoundFileLoadsTheSynthesizerSaysSo) {
    const QString broken = put("broken.sf2", wholeButBroken());
    BuiltInSynth synth(SoundFontSearch({}, {cutShort(), broken}),
                       {.openOutput = opened_.opener(), .onProblem = log_.handler()});
    synth.waitForLoad();
    const auto problems = log_.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SynthProblem::Kind::NoUsableSoundFont);
    EXPECT_EQ(problems[0].file, broken);
    EXPECT_TRUE(synth.soundFontPath().isEmpty());
}

} // namespace
