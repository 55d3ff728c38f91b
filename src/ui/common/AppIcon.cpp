#include "ui/common/AppIcon.h"

namespace lumeko {

QIcon appIcon() {
    QIcon icon;
    // Every size a desktop asks for at 100 % to 200 %, each drawn for its size: one scaled
    // from another size blurs.
    for (const int size : {16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256})
        icon.addFile(QStringLiteral(":/icons/lumeko-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace lumeko
