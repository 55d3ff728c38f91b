/*
 * Runs the score command of lumeko-vrk to write a song as numbered-notation text, PDF or PNG,
 * choosing the format by the output's extension. The text tests compare the whole output. The PDF
 * tests read the pages back with pdftotext and are skipped when it is not installed, and the PNG
 * test counts dark pixels. Argument errors must exit with 64 and file errors with 1.
 */
#include "support/ScratchFolder.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace lumeko {
namespace {

struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Gives the program no input and allows it 60 seconds, as PDF and PNG rendering can take longer
// than the text tests.
ToolRun run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

ToolRun vrk(const QStringList& args) {
    return run(QStringLiteral(LUMEKO_VRK), args);
}

// An unreadable file counts as a failure and yields an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A song from the songs folder at LUMEKO_SONGS.
const QString Twinkle = QStringLiteral(LUMEKO_SONGS "/小星星.vrk");

// A numbered score in GBK: 简谱倍数:0.5, two lines of settings, then eighths, a dotted
// quarter, a rest, a half note, a high and a low note and a sharp.
const QByteArray SmallScore = QByteArrayLiteral("\xbc\xf2\xc6\xd7\xb1\xb6\xca\xfd:0.5\r\n"
                                                "\r\n\r\n"
                                                "1,0.5|2,0.5|3,1.5|0,0.5|5,1\r\n"
                                                "1+,1|7-,1|#4,2\r\n");

// ScratchFolder supplies path and put for the output and input files.
class VrkScoreCommand : public ::testing::Test, protected testing::ScratchFolder {};

// The title comes from the file's base name, and the tempo of 133 from the song file. Lines hold
// five bars and are separated by blank lines.
TEST_F(VrkScoreCommand, WritesTheTextOfASongFromTheSongList) {
    const QString out = path("twinkle.txt");
    const ToolRun result = vrk({QStringLiteral("score"), Twinkle, out});
    ASSERT_EQ(result.status, 0) << result.err.constData();
    EXPECT_EQ(QString::fromUtf8(fileBytes(out)).toStdString(),
              QStringLiteral("小星星\n"
                             "1=C  4/4  ♩=133\n"
                             "\n"
                             "1 1 5 5 | 6 6 5 - | 4 4 3 3 | 2 2 1 - | 5 5 4 4 |\n"
                             "D D J J | K K J   | H H G G | F F D   | J J H H |\n"
                             "\n"
                             "3 3 2 - | 5 5 4 4 | 3 3 2 - | 1 1 5 5 | 6 6 5 - |\n"
                             "G G F   | J J H H | G G F   | D D J J | K K J   |\n"
                             "\n"
                             "4 4 3 3 | 2 2 1 - |\n"
                             "H H G G | F F D   |\n")
                  .toStdString());
}

// At octave 1, 48 sits on Q. The first bar shows 1_ and 2_ as eighths, 3. as a dotted quarter and
// 0_ as an eighth rest; the low 7 has no key and shows ○.
TEST_F(VrkScoreCommand, WritesDurationsOctavesAndKeysOfANumberedScore) {
    const QString out = path("small.txt");
    // At octave 1 the low 7 lies below the keys.
    const ToolRun result = vrk({QStringLiteral("score"), put("small.vrk", SmallScore), out,
                                QStringLiteral("--octave"), QStringLiteral("1")});
    ASSERT_EQ(result.status, 0) << result.err.constData();
    EXPECT_EQ(QString::fromUtf8(fileBytes(out)).toStdString(),
              QStringLiteral("small\n"
                             "1=C  4/4  ♩=120\n"
                             "\n"
                             "1_ 2_ 3. 0_ 5 | 1' 7, #4      - |\n"
                             "Q  W  E     T | D  ○  Shift+R   |\n")
                  .toStdString());
}

// Wrong arguments exit with 64: no output, a .doc output, key H and octave 9. A missing input or
// an unwritable output exits with 1.
TEST_F(VrkScoreCommand, TakesAKeyAndRefusesWrongArguments) {
    const QString out = path("key.txt");
    ASSERT_EQ(
        vrk({QStringLiteral("score"), Twinkle, out, QStringLiteral("--key"), QStringLiteral("G")})
            .status,
        0);
    EXPECT_TRUE(fileBytes(out).contains("1=G"));
    // C is 4 below the middle register in 1=G.
    EXPECT_TRUE(fileBytes(out).contains("4, 4, 1 1 | 2 2 1 -"));
    const std::vector<std::pair<QStringList, int>> rows = {
        {{QStringLiteral("score"), Twinkle}, 64},
        {{QStringLiteral("score"), Twinkle, path("x.doc")}, 64},
        {{QStringLiteral("score"), Twinkle, out, QStringLiteral("--key"), QStringLiteral("H")}, 64},
        {{QStringLiteral("score"), Twinkle, out, QStringLiteral("--octave"), QStringLiteral("9")},
         64},
        {{QStringLiteral("score"), path("missing.vrk"), out}, 1},
        {{QStringLiteral("score"), Twinkle, path("no/such/folder/x.txt")}, 1},
    };
    for (const auto& [args, status] : rows)
        EXPECT_EQ(vrk(args).status, status) << args.join(QLatin1Char(' ')).toStdString();
}

// The normalisation folds such twins back so the title can be found; a single form feed means a
// single page.
TEST_F(VrkScoreCommand, WritesAPdfWhoseTextHoldsTheDigitsAndKeys) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString out = path("twinkle.pdf");
    ASSERT_EQ(vrk({QStringLiteral("score"), Twinkle, out}).status, 0);
    const ToolRun text = run(pdftotext, {QStringLiteral("-layout"), out, QStringLiteral("-")});
    ASSERT_EQ(text.status, 0);
    // The font's table may name a character by a compatibility twin (the radical ⼩ for 小).
    const QString page = QString::fromUtf8(text.out).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(page.contains(QStringLiteral("小星星")));
    EXPECT_TRUE(page.contains(QStringLiteral("1=C")));
    EXPECT_TRUE(page.contains(QLatin1Char('5')));
    EXPECT_TRUE(page.contains(QLatin1Char('J')));
    // One page, numbered.
    EXPECT_EQ(page.count(QLatin1Char('\f')), 1);
}

// 120 bars of five notes cannot fit on one page.
TEST_F(VrkScoreCommand, BreaksALongScoreIntoNumberedPages) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QByteArray score = QByteArrayLiteral("\xbc\xf2\xc6\xd7\xb1\xb6\xca\xfd:0.5\r\n\r\n\r\n");
    for (int bar = 0; bar < 120; ++bar)
        score += "1,1|2,1|3,0.5|5,0.5|6,1\r\n";
    const QString out = path("long.pdf");
    ASSERT_EQ(vrk({QStringLiteral("score"), put("long.vrk", score), out}).status, 0);
    const ToolRun text = run(pdftotext, {QStringLiteral("-layout"), out, QStringLiteral("-")});
    const QStringList pages = QString::fromUtf8(text.out).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3); // at least two pages, and what follows the last form feed
    // The loop stops before the piece after the last form feed, which is not a page.
    for (qsizetype page = 0; page + 1 < pages.size(); ++page) {
        const QStringList lines = pages[page].trimmed().split(QLatin1Char('\n'));
        // Each page ends with its number, and holds notes with their keys.
        EXPECT_EQ(lines.last().trimmed(), QString::number(page + 1));
        EXPECT_TRUE(pages[page].contains(QLatin1Char('D'))) << page;
    }
}

// Only every second pixel in each direction is sampled; a pixel with gray below 100 counts as ink.
TEST_F(VrkScoreCommand, WritesAPng) {
    const QString out = path("twinkle.png");
    ASSERT_EQ(vrk({QStringLiteral("score"), Twinkle, out}).status, 0);
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 500);
    // Ink on white: the digits are drawn.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
}

} // namespace
} // namespace lumeko
