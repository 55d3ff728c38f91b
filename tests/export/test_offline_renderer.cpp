// WAV files of the offline renderer, measured with sox, which shares no code with it.
#include "core/midi/ChannelSettings.h"
#include "core/recording/ExportPerformance.h"
#include "platform/fluidsynth/OfflineRenderer.h"
#include "platform/fluidsynth/WavFile.h"
#include "support/KeyActions.h"
#include "support/ScratchFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

// A fixed system path, so these tests need that SoundFont installed.
const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
using lumeko::testing::press;
using lumeko::testing::R;

// Standard error is merged into the output, so callers parse a single text. The wait is at most 60
// s.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAll());
}

// A figure of `sox FILE -n trim START LENGTH stat`, such as "RMS     amplitude".
double soxStat(const QString& path, double start, double length, const QString& figure) {
    // sox prints its stat report on standard error, which run() merges into the text searched
    // here.
    const QString out =
        run(QStringLiteral("sox"),
            {path, QStringLiteral("-n"), QStringLiteral("trim"), QString::number(start),
             QString::number(length), QStringLiteral("stat")});
    // Matches the escaped figure, a colon, any spaces and the first non-space token. For example,
    // "RMS     amplitude:   0.0123" gives 0.0123, so the spacing in figure must match sox's
    // exactly.
    const QRegularExpression line(QRegularExpression::escape(figure) +
                                  QStringLiteral(":\\s*(\\S+)"));
    const auto match = line.match(out);
    EXPECT_TRUE(match.hasMatch()) << out.toStdString();
    // Without a match the capture is empty and converts to 0, so a following greater-than check
    // fails as well.
    return match.captured(1).toDouble();
}

// Major 7th chords on the first default channel's preset.
Performance piano(const Recording& recording) {
    SoundSnapshot sound;
    sound.selection.chordType = chords::ChordType::Major7th;
    sound.preset = defaultChannels()[0];
    return performRecording(recording, sound);
}

class OfflineRendererTest : public ::testing::Test, protected lumeko::testing::ScratchFolder {
protected:
    // Each test gets its own fixture, so each test gets a new renderer over the small SoundFont.
    OfflineRenderer renderer_{SmallSoundFont};
};

} // namespace

TEST_F(OfflineRendererTest, SoundsWhereNotesPlayAndIsSilentInALongRest) {
    // A chord for a second, eight seconds of rest, a chord for a second.
    const Performance p = piano({{0.5f, press(12)}, {1.0f, R}, {8.0f, press(24)}, {1.0f, R}});
    const QString wav = path("take.wav");
    QString error;
    ASSERT_EQ(renderer_.writeWavFile(wav, p, {}, &error), AudioRenderer::Result::Written)
        << error.toStdString();

    // Header as sox reads it; length: up to the last event at 10.5 s, then the tail.
    const QString info = run(QStringLiteral("soxi"), {wav});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Channels\\s*:\\s*2"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Sample Rate\\s*:\\s*44100"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Precision\\s*:\\s*16-bit"))));
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Sample Encoding\\s*:\\s*16-bit Signed Integer PCM"))));
    // 10.5 × 44100 = 463050 frames, plus the tail. Each frame is 4 bytes: two channels of 16 bits.
    const qint64 frames = qint64(10.5 * 44100) + OfflineRenderer::TailSeconds * 44100;
    EXPECT_EQ(run(QStringLiteral("soxi"), {QStringLiteral("-s"), wav}).trimmed().toLongLong(),
              frames);
    EXPECT_EQ(QFileInfo(wav).size(), wav::HeaderSize + frames * 4);

    // The measured windows are 0–0.45 s before the first press, 0.6–1.4 s inside the first chord,
    // 5–9 s within the rest and 9.6–10.4 s inside the second chord.
    EXPECT_LT(soxStat(wav, 0.0, 0.45, QStringLiteral("Maximum amplitude")),
              0.001); // before the first press
    EXPECT_GT(soxStat(wav, 0.6, 0.8, QStringLiteral("RMS     amplitude")), 0.01);
    EXPECT_LT(soxStat(wav, 5.0, 4.0, QStringLiteral("Maximum amplitude")), 0.001); // the rest
    EXPECT_GT(soxStat(wav, 9.6, 0.8, QStringLiteral("RMS     amplitude")), 0.01);
}

TEST_F(OfflineRendererTest, CancellingLeavesNoFileAndKeepsAnOldOne) {
    // The 30 s rest makes the render long enough to report progress more than once.
    const Performance p = piano({{0.5f, press(12)}, {30.0f, R}});
    const QString wav = path("take.wav");
    {
        QFile old(wav);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    std::vector<double> reports;
    // Returns true for the first report and false for the second, which asks the renderer to stop.
    const auto cancelAtSecondReport = [&reports](double done) {
        reports.push_back(done);
        return reports.size() < 2;
    };
    EXPECT_EQ(renderer_.writeWavFile(wav, p, cancelAtSecondReport),
              AudioRenderer::Result::Cancelled);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_GT(reports[1], reports[0]);
    // Progress below 0.1 shows that cancelling stopped the render early.
    EXPECT_LT(reports[1], 0.1);
    // Only take.wav remains in the folder, still holding its old content.
    EXPECT_EQ(files(), QStringList{QStringLiteral("take.wav")});
    QFile old(wav);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an older file"));

    // The same renderer goes on to a complete file, reporting its end.
    reports.clear();
    const auto all = [&reports](double done) {
        reports.push_back(done);
        return true;
    };
    EXPECT_EQ(renderer_.writeWavFile(wav, p, all), AudioRenderer::Result::Written);
    // The last report must be exactly 1.0.
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_EQ(QFileInfo(wav).size(), wav::HeaderSize + OfflineRenderer::frameCount(p) * 4);
}

TEST_F(OfflineRendererTest, FailuresLeaveNothingBehind) {
    const Performance p = piano({{0.5f, press(12)}, {0.5f, R}});
    QString error;

    // Four ways to fail: an empty SoundFont path, a file that is not a SoundFont, a folder that
    // does not exist and a length too large for a WAV file.
    OfflineRenderer noFont{QString()};
    EXPECT_EQ(noFont.writeWavFile(path("a.wav"), p, {}, &error), AudioRenderer::Result::Failed);
    EXPECT_FALSE(error.isEmpty());

    QFile notAFont(path("broken.sf2"));
    ASSERT_TRUE(notAFont.open(QIODevice::WriteOnly));
    notAFont.write("not a SoundFont");
    notAFont.close();
    error.clear();
    OfflineRenderer brokenFont{notAFont.fileName()};
    EXPECT_EQ(brokenFont.writeWavFile(path("b.wav"), p, {}, &error), AudioRenderer::Result::Failed);
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    EXPECT_EQ(renderer_.writeWavFile(path("no/such/folder/c.wav"), p, {}, &error),
              AudioRenderer::Result::Failed);
    EXPECT_FALSE(error.isEmpty());

    // Longer than a WAV file can hold (about 6.7 hours).
    error.clear();
    // 7 hours is 25200 s. A 32-bit WAV size field holds about 4294967295 / 176400 ≈ 24348 s of
    // 16-bit stereo at 44100 Hz.
    const Performance tooLong = piano({{7.0f * 3600, press(12)}});
    EXPECT_EQ(renderer_.writeWavFile(path("d.wav"), tooLong, {}, &error),
              AudioRenderer::Result::Failed);
    EXPECT_FALSE(error.isEmpty());

    // The only file left is the broken SoundFont this test wrote itself.
    EXPECT_EQ(files(), QStringList{QStringLiteral("broken.sf2")});
}

// The rule of the built-in synthesizer: the first SoundFont that loads, a missing or broken
// one skipped for the next.
TEST_F(OfflineRendererTest, RendersWithTheFirstSoundFontThatLoads) {
    const Performance p = piano({{0.5f, press(12)}, {0.5f, R}});
    // put() writes the text to a file in the scratch folder and returns its path.
    const QString broken = put("broken.sf2", "not a SoundFont");
    // The first two candidates cannot load, so rendering must succeed with the third.
    OfflineRenderer renderer(QStringList{path("missing.sf2"), broken, SmallSoundFont});
    QString error;
    EXPECT_EQ(renderer.writeWavFile(path("a.wav"), p, {}, &error), AudioRenderer::Result::Written)
        << error.toStdString();
    // The window from 0.5 s to 1.0 s covers the chord pressed at 0.5 s.
    EXPECT_GT(soxStat(path("a.wav"), 0.5, 0.5, QStringLiteral("RMS     amplitude")), 0.001);
}
