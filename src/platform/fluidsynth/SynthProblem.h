#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace lumeko {

// Something about the built-in synthesizer that the user must hear about; reported from
// whatever thread finds it.
struct SynthProblem {
    enum class Kind {
        // A SoundFont given by the user cannot be used, or none was found that loads and the
        // system has no MIDI port to play instead: the start ends.
        SoundFontUnusable,
        // None of the SoundFonts found can be loaded: the synthesizer stays silent (the
        // program plays on a system port when it has one).
        NoUsableSoundFont,
        // The audio output is gone and cannot be reached again for now.
        OutputLost,
    };
    Kind kind;
    QString file = {};
    // Why the file cannot be used, one of the reasons below, shown in the user's language.
    QString reason = {};
};

using SynthProblemHandler = std::function<void(const SynthProblem&)>;

// The texts the user reads, translated where they are shown (context "SynthProblem").
namespace synthtexts {
inline constexpr const char* Context = "SynthProblem";
// %1 the file, %2 the reason.
inline constexpr const char* SoundFontUnusableText =
    QT_TRANSLATE_NOOP("SynthProblem", "无法载入音色库（SoundFont）%1：%2。\r\n\r\n程序结束。");
inline constexpr const char* NoUsableSoundFontText =
    QT_TRANSLATE_NOOP("SynthProblem", "无法载入音色库（SoundFont）%1：%2。内置合成器没有声音。");
inline constexpr const char* OutputLostText =
    QT_TRANSLATE_NOOP("SynthProblem", "无法连接声音服务器：在它恢复之前，内置合成器没有声音。");

// Reasons.
inline constexpr const char* MissingFileText = QT_TRANSLATE_NOOP("SynthProblem", "文件不存在");
// %1 the system's reason.
inline constexpr const char* UnreadableText = QT_TRANSLATE_NOOP("SynthProblem", "无法读取（%1）");
inline constexpr const char* NotASoundFontText =
    QT_TRANSLATE_NOOP("SynthProblem", "这不是音色库文件");
// %1 the file's size, %2 the size its header gives.
inline constexpr const char* CutShortText =
    QT_TRANSLATE_NOOP("SynthProblem", "文件不完整（%1 字节，应有 %2 字节）");
// %1 the chunk's name.
inline constexpr const char* ChunkPastEndText =
    QT_TRANSLATE_NOOP("SynthProblem", "它的 %1 块超出了文件末尾");
// %1 the names of the missing parts.
inline constexpr const char* MissingPartText =
    QT_TRANSLATE_NOOP("SynthProblem", "缺少它的 %1 部分");
inline constexpr const char* UnloadableText =
    QT_TRANSLATE_NOOP("SynthProblem", "其中的音色或采样无法读取");
// The file is a folder that holds none.
inline constexpr const char* NoSoundFontInFolderText =
    QT_TRANSLATE_NOOP("SynthProblem", "这个文件夹里没有音色库文件（.sf2 或 .sf3）");

// One of the texts above in the user's language.
QString translated(const char* text);
} // namespace synthtexts

// The text of a problem's message box.
QString problemText(const SynthProblem& problem);

} // namespace lumeko
