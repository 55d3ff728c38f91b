#pragma once

#include <QString>

#include <optional>

namespace lumeko {

// The system's open and save file dialogs, modal, with no starting folder. Tests replace
// them. Each returns the chosen full path, or nothing when the user cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The save dialog asks itself before a chosen file is overwritten.
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter) = 0;
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter) = 0;
};

} // namespace lumeko
