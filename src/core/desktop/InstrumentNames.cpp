/*
 * Holds the Chinese names of the 128 General MIDI programs as translation source texts and serves
 * them in two forms. The marking macro only tags each literal for the translation tools, so the
 * table keeps the untranslated texts. The context written in every macro matches
 * InstrumentNamesContext, which is the context the lookup later uses. instrumentNames builds, on
 * its first call, a list of these texts in program order, and this list is what the program stores
 * and compares. shownInstrumentName turns one such text into the interface language only when it
 * is shown, so a change of language never changes the stored names.
 */
#include "core/desktop/InstrumentNames.h"

#include <QCoreApplication>

#include <array>

namespace lumeko {

namespace {

// Entry p names General MIDI program p.
constexpr std::array<const char*, InstrumentCount> ChineseNames{{
    QT_TRANSLATE_NOOP("InstrumentNames", "大钢琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "明亮的钢琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电钢琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "酒吧钢琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电钢琴 1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电钢琴 2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "羽管键琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "击弦古钢琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "钢片琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "钟琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "八音盒"),
    QT_TRANSLATE_NOOP("InstrumentNames", "颤音琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "马林巴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "木琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "管钟"),
    QT_TRANSLATE_NOOP("InstrumentNames", "大扬琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "击杆风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "打击式风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "摇滚风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "教堂风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "簧管风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "手风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "口琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "探戈手风琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "尼龙弦吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "钢弦吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "爵士电吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "清音电吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "闷音电吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "加驱动电吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "加失真电吉他"),
    QT_TRANSLATE_NOOP("InstrumentNames", "吉他和音"),
    QT_TRANSLATE_NOOP("InstrumentNames", "大贝司"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电贝司(指弹)"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电贝司(拨片)"),
    QT_TRANSLATE_NOOP("InstrumentNames", "无品贝司"),
    QT_TRANSLATE_NOOP("InstrumentNames", "掌击Bass1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "掌击Bass2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电子合成Bass1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电子合成Bass2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "小提琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "中提琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "大提琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "低音大提琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "弦乐群颤音音色"),
    QT_TRANSLATE_NOOP("InstrumentNames", "弦乐群拨弦音色"),
    QT_TRANSLATE_NOOP("InstrumentNames", "竖琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "定音鼓"),
    QT_TRANSLATE_NOOP("InstrumentNames", "弦乐合奏音色1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "弦乐合奏音色2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成弦乐合奏音色1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成弦乐合奏音色2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "人声合唱“啊”"),
    QT_TRANSLATE_NOOP("InstrumentNames", "人声“嘟”"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成人声"),
    QT_TRANSLATE_NOOP("InstrumentNames", "管弦乐敲击齐奏"),
    QT_TRANSLATE_NOOP("InstrumentNames", "小号"),
    QT_TRANSLATE_NOOP("InstrumentNames", "长号"),
    QT_TRANSLATE_NOOP("InstrumentNames", "大号"),
    QT_TRANSLATE_NOOP("InstrumentNames", "加弱音器小号"),
    QT_TRANSLATE_NOOP("InstrumentNames", "法国号"),
    QT_TRANSLATE_NOOP("InstrumentNames", "铜管组"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成铜管音色1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成铜管音色2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "高音萨克斯风"),
    QT_TRANSLATE_NOOP("InstrumentNames", "次中音萨克斯风"),
    QT_TRANSLATE_NOOP("InstrumentNames", "中音萨克斯风"),
    QT_TRANSLATE_NOOP("InstrumentNames", "低音萨克斯风"),
    QT_TRANSLATE_NOOP("InstrumentNames", "双簧管"),
    QT_TRANSLATE_NOOP("InstrumentNames", "英国管"),
    QT_TRANSLATE_NOOP("InstrumentNames", "巴松"),
    QT_TRANSLATE_NOOP("InstrumentNames", "单簧管"),
    QT_TRANSLATE_NOOP("InstrumentNames", "短笛"),
    QT_TRANSLATE_NOOP("InstrumentNames", "长笛"),
    QT_TRANSLATE_NOOP("InstrumentNames", "竖笛"),
    QT_TRANSLATE_NOOP("InstrumentNames", "排箫"),
    QT_TRANSLATE_NOOP("InstrumentNames", "Blown Bottle"),
    QT_TRANSLATE_NOOP("InstrumentNames", "日本尺八"),
    QT_TRANSLATE_NOOP("InstrumentNames", "口哨声"),
    QT_TRANSLATE_NOOP("InstrumentNames", "奥卡雷那"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音3"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音4"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音5"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音6"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音7"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成主音8"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色3"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色4"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色5"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色6"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色7"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成音色8"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果1"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果2"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果3"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果4"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果5"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果6"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果7"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成效果8"),
    QT_TRANSLATE_NOOP("InstrumentNames", "西塔尔"),
    QT_TRANSLATE_NOOP("InstrumentNames", "班卓琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "三昧线"),
    QT_TRANSLATE_NOOP("InstrumentNames", "十三弦筝"),
    QT_TRANSLATE_NOOP("InstrumentNames", "卡林巴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "风笛"),
    QT_TRANSLATE_NOOP("InstrumentNames", "民族提琴"),
    QT_TRANSLATE_NOOP("InstrumentNames", "山奈"),
    QT_TRANSLATE_NOOP("InstrumentNames", "叮当铃"),
    QT_TRANSLATE_NOOP("InstrumentNames", "Agogo"),
    QT_TRANSLATE_NOOP("InstrumentNames", "钢鼓"),
    QT_TRANSLATE_NOOP("InstrumentNames", "木鱼"),
    QT_TRANSLATE_NOOP("InstrumentNames", "太鼓"),
    QT_TRANSLATE_NOOP("InstrumentNames", "通通鼓"),
    QT_TRANSLATE_NOOP("InstrumentNames", "合成鼓"),
    QT_TRANSLATE_NOOP("InstrumentNames", "铜钹"),
    QT_TRANSLATE_NOOP("InstrumentNames", "吉他换把杂音"),
    QT_TRANSLATE_NOOP("InstrumentNames", "呼吸声"),
    QT_TRANSLATE_NOOP("InstrumentNames", "海浪声"),
    QT_TRANSLATE_NOOP("InstrumentNames", "鸟鸣"),
    QT_TRANSLATE_NOOP("InstrumentNames", "电话铃"),
    QT_TRANSLATE_NOOP("InstrumentNames", "直升机"),
    QT_TRANSLATE_NOOP("InstrumentNames", "鼓掌声"),
    QT_TRANSLATE_NOOP("InstrumentNames", "枪声"),
}};

} // namespace

// The list is a function-local static, built on the first call and shared by every later caller.
// C++ runs that initialization once, even when the first calls come from several threads at the
// same time. Callers get a const reference, so none of them can reorder the entries that tie
// position p to program p.
const QStringList& instrumentNames() {
    // An immediately invoked lambda lets the static stay const while it is filled in a loop.
    static const QStringList names = [] {
        QStringList list;
        // Walks the table in index order, so a position in the list equals a program number: entry
        // 0, 大钢琴, is program 0. Each literal is decoded as UTF-8, the encoding the source text is
        // written in.
        for (const char* name : ChineseNames)
            list << QString::fromUtf8(name);
        return list;
    }();
    // The same list object comes back on every call, so references taken earlier stay valid for
    // the life of the program.
    return names;
}

// Encodes the name back to UTF-8 because the translator lookup takes its source text as a byte
// string, and the bytes must match the literal exactly. That holds for any entry of
// instrumentNames and for other source texts marked in this context, such as the channel presets'
// names. A name without a translation comes back unchanged, since QCoreApplication::translate
// returns the source text when it finds nothing.
QString shownInstrumentName(const QString& name) {
    return QCoreApplication::translate(InstrumentNamesContext, name.toUtf8().constData());
}

} // namespace lumeko
