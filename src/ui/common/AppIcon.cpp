#include "ui/common/AppIcon.h"

namespace lumeko {

QIcon appIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/lumeko-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace lumeko
