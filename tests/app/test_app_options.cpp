#include "app/AppOptions.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumeko;

namespace {

QStringList withProgram(QStringList arguments) {
    arguments.prepend(QStringLiteral("lumeko"));
    return arguments;
}

TEST(AppOptions, ParsesLanguageVerboseAndTheFileToPlay) {
    struct Row {
        QStringList arguments;
        Language language;
        bool verbose;
        QString playFile;
    };
    const Row rows[] = {
        {{}, Language::Chinese, false, {}},
        {{QStringLiteral("--language"), QStringLiteral("zh")}, Language::Chinese, false, {}},
        {{QStringLiteral("--language=en"), QStringLiteral("--verbose")},
         Language::English,
         true,
         {}},
        {{QStringLiteral("歌.vrk")}, Language::Chinese, false, QStringLiteral("歌.vrk")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        int exitCode = -1;
        const auto options = parseAppOptions(withProgram(row.arguments), exitCode);
        ASSERT_TRUE(options);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(options->language, row.language);
        EXPECT_EQ(options->verbose, row.verbose);
        EXPECT_EQ(options->playFile, row.playFile);
    }
}

TEST(AppOptions, RejectsAnUnknownLanguageAndASecondFile) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--language"), QStringLiteral("fr")},
          QStringList{QStringLiteral("a.vrk"), QStringLiteral("b.vrk")},
          QStringList{QStringLiteral("--no-such-option")}}) {
        int exitCode = -1;
        EXPECT_FALSE(parseAppOptions(withProgram(arguments), exitCode));
        EXPECT_EQ(exitCode, 2);
    }
}

TEST(AppOptions, HelpAndVersionAreAnsweredAmongOptionsOfTheApplicationObject) {
    // -platform belongs to the application object, which does not exist yet.
    EXPECT_EQ(answerHelpOrVersion(withProgram(
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")})),
              0);
    EXPECT_EQ(answerHelpOrVersion(withProgram({QStringLiteral("--version")})), 0);
    EXPECT_EQ(answerHelpOrVersion(withProgram({QStringLiteral("a.vrk")})), std::nullopt);
}

QString qtOk() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

TEST(Translations, QtsOwnTextsAreChineseFromBesideTheProgramWhateverTheSystemLanguage) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("translations")));
    ASSERT_TRUE(QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                QStringLiteral("/qtbase_zh_CN.qm"),
                            program.filePath(QStringLiteral("translations/qtbase_zh_CN.qm"))));
    {
        const Translations chinese(Language::Chinese, program.path());
        EXPECT_TRUE(chinese.hasQtTexts());
        EXPECT_EQ(qtOk(), QStringLiteral("确定"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    }
    EXPECT_EQ(qtOk(), QStringLiteral("OK"));
    const Translations english(Language::English, program.path());
    EXPECT_EQ(qtOk(), QStringLiteral("OK"));
}

TEST(Translations, TheEnglishInterfaceTranslatesTheProgramsChineseTexts) {
    const auto text = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    // Without a translation the Chinese source texts show as written.
    EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("文件(&F)"));
    {
        const Translations english(Language::English, QString());
        EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("&File"));
        EXPECT_EQ(text("lumeko::RecordingFrame", "停 止(&T)"), QStringLiteral("S&top"));
        EXPECT_EQ(text("lumeko::RecordingCommands", "播放的文件不存在！"),
                  QStringLiteral("The file to play does not exist!"));
        EXPECT_EQ(text("HelpCommands", "关于Lumeko..."), QStringLiteral("About Lumeko..."));
    }
    EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("文件(&F)"));
}

} // namespace
