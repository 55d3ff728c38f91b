#pragma once

#include <QString>

namespace lumeko {

// Modal message boxes. The program shows every message through this interface so that
// tests can replace the real dialogs.
class MessageBoxes {
public:
    enum class Answer { Yes, No };

    virtual ~MessageBoxes() = default;

    // Stop icon, OK button.
    virtual void critical(const QString& title, const QString& text) = 0;
    // Information icon, OK button.
    virtual void information(const QString& title, const QString& text) = 0;
    // Exclamation icon, OK button.
    virtual void warning(const QString& title, const QString& text) = 0;
    // Question icon, Yes and No buttons.
    virtual Answer question(const QString& title, const QString& text) = 0;
};

// Title of every error box of the MIDI layer, the device switch and the mixer.
inline const QString ErrorTitle = QStringLiteral("Corvane - Error");

} // namespace lumeko
