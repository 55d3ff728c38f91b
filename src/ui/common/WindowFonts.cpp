#include "ui/common/WindowFonts.h"

#include <QStringList>

namespace lumeko::fonts {

QFont songTi() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(10.5);
    font.setWeight(QFont::Normal);
    return font;
}

QFont instrumentLabel() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace lumeko::fonts
