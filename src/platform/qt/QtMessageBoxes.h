#pragma once

#include "core/system/MessageBoxes.h"

class QWidget;

namespace lumeko {

// Message boxes as modal QMessageBox dialogs over the active window, each at least as wide
// as its title.
class QtMessageBoxes final : public MessageBoxes {
public:
    void critical(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text) override;
    void plain(const QString& title, const QString& text) override;
    Answer plainQuestion(const QString& title, const QString& text) override;
};

} // namespace lumeko
