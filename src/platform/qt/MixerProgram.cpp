#include "platform/qt/MixerProgram.h"

#include <QStandardPaths>
#include <QStringList>

namespace lumeko {

QString findMixerProgram() {
#ifdef Q_OS_WIN
    // SndVol32 is the mixer of Windows XP and earlier; Vista and later name it SndVol.exe.
    const QString classic = QStringLiteral("SndVol32");
    if (QStandardPaths::findExecutable(classic).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("SndVol")).isEmpty())
        return QStringLiteral("SndVol.exe");
    return classic;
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
