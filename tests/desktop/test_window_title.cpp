#include "core/desktop/WindowTitle.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <vector>

using namespace lumeko;

namespace {

// Tests how `WindowTitle` builds the window text from the program name and version, song name,
// tempo, key tip and practice progress, and how its `changed` signal carries the new text. Each
// table row replays a list of `Step` lambdas on a fresh title and compares `text()` with the
// expected string. If any signal fired, it also compares the last signal's argument. A separate
// test shows that setting a part to the value it already has, or changing a part that is currently
// hidden, emits nothing.
const QString Tip = QStringLiteral("字符：D 琴键：c 简谱：中音1");
const QString Progress = QStringLiteral("练习 1/2");

using Step = std::function<void(WindowTitle&)>;

// Each step is one call on the title, so the table rows can list user actions in the order they
// happen.
const Step Load = [](WindowTitle& t) { t.showVersion(); };
const Step Press = [](WindowTitle& t) { t.setKeyTip(Tip); };
const Step Release = [](WindowTitle& t) { t.setKeyTip(QString()); };
const Step Practise = [](WindowTitle& t) { t.setPracticeProgress(Progress); };
const Step EndPractice = [](WindowTitle& t) { t.endPractice(); };
const Step Song = [](WindowTitle& t) { t.setSongName(QStringLiteral("小星星")); };
const Step NoSong = [](WindowTitle& t) { t.setSongName(QString()); };
const Step Tempo = [](WindowTitle& t) { t.setTempo(QStringLiteral("速度 120%")); };

struct TitleRow {
    const char* name;
    std::vector<Step> steps;
    QString text;
};

// gtest prints a row with this when it reports a failure, showing the row's description instead of
// raw bytes.
void PrintTo(const TitleRow& row, std::ostream* os) {
    *os << row.name;
}

class WindowTitleRows : public ::testing::TestWithParam<TitleRow> {};

TEST_P(WindowTitleRows, ComposesItsPartsInOrder) {
    WindowTitle title;
    QSignalSpy changed(&title, &WindowTitle::changed);
    for (const Step& step : GetParam().steps)
        step(title);
    EXPECT_EQ(title.text(), GetParam().text);
    // A row with no steps may emit nothing, so the signal is only checked when one was seen.
    if (!changed.isEmpty()) {
        EXPECT_EQ(changed.last().at(0).toString(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WindowTitleRows,
    ::testing::Values(
        TitleRow{"before load, the name and a blank", {}, QStringLiteral("Lumeko ")},
        TitleRow{"after load, name and version", {Load}, QStringLiteral("Lumeko 8.30")},
        TitleRow{"a held key shows its tip", {Load, Press}, QStringLiteral("Lumeko 8.30  ") + Tip},
        TitleRow{
            "a release keeps the gap", {Load, Press, Release}, QStringLiteral("Lumeko 8.30  ")},
        TitleRow{"progress takes the place of the key tip",
                 {Load, Press, Practise},
                 QStringLiteral("Lumeko 8.30  ") + Progress},
        TitleRow{"progress survives a key press",
                 {Load, Practise, Press},
                 QStringLiteral("Lumeko 8.30  ") + Progress},
        TitleRow{"progress survives a release",
                 {Load, Practise, Press, Release},
                 QStringLiteral("Lumeko 8.30  ") + Progress},
        TitleRow{"the end of practice leaves the version alone",
                 {Load, Press, Practise, Press, EndPractice},
                 QStringLiteral("Lumeko 8.30")},
        TitleRow{"a key after practice shows its tip again",
                 {Load, Practise, EndPractice, Press},
                 QStringLiteral("Lumeko 8.30  ") + Tip},
        TitleRow{"song and tempo come before the key tip",
                 {Load, Press, Tempo, Song},
                 QStringLiteral("Lumeko 8.30  小星星  速度 120%  ") + Tip},
        TitleRow{"song and tempo come before the progress",
                 {Load, Song, Tempo, Practise, Press},
                 QStringLiteral("Lumeko 8.30  小星星  速度 120%  ") + Progress},
        TitleRow{"song and tempo outlast practice",
                 {Load, Song, Tempo, Practise, EndPractice},
                 QStringLiteral("Lumeko 8.30  小星星  速度 120%")},
        TitleRow{"an empty song name leaves no gap",
                 {Load, Song, NoSong},
                 QStringLiteral("Lumeko 8.30")}),
    [](const ::testing::TestParamInfo<TitleRow>& info) {
        // The row's words in CamelCase, for the test's name.
        std::string name;
        // Any character that is not a letter or digit is dropped and capitalises the next one. For
        // example, "a held key shows its tip" becomes `AHeldKeyShowsItsTip`, a name gtest accepts.
        bool upper = true;
        for (const char* c = info.param.name; *c; ++c) {
            if (!std::isalnum(static_cast<unsigned char>(*c))) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

// The window shows each composed text once: a part set again to what it was changes nothing.
TEST(WindowTitle, TellsOnlyOfChangedText) {
    WindowTitle title;
    QSignalSpy changed(&title, &WindowTitle::changed);
    // The second `showVersion` produces the same text and emits nothing.
    title.showVersion();
    title.showVersion();
    title.setKeyTip(Tip);
    title.setPracticeProgress(Progress);
    title.setKeyTip(QString()); // hidden under the progress
    // Progress set again to the same text emits nothing, so six calls give only three signals.
    title.setPracticeProgress(Progress);
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed[0].at(0).toString(), QStringLiteral("Lumeko 8.30"));
    EXPECT_EQ(changed[1].at(0).toString(), QStringLiteral("Lumeko 8.30  ") + Tip);
    EXPECT_EQ(changed[2].at(0).toString(), QStringLiteral("Lumeko 8.30  ") + Progress);
}

} // namespace
