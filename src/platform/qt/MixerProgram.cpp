#include "platform/qt/MixerProgram.h"

#include <QStandardPaths>
#include <QStringList>

namespace lumeko {

QString findMixerProgram() {
#ifdef Q_OS_WIN
    return QStringLiteral("SndVol32");
#else
    static const QStringList mixers{
        QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt"),
        QStringLiteral("pwvucontrol"), QStringLiteral("mate-volume-control"),
        QStringLiteral("xfce4-mixer"), QStringLiteral("kmix"),
    };
    for (const QString& mixer : mixers) {
        if (!QStandardPaths::findExecutable(mixer).isEmpty())
            return mixer;
    }
    return {};
#endif
}

} // namespace lumeko
