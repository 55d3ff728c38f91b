#pragma once

#include <QString>

#include <optional>

namespace lumeko {

// The system's open and save file dialogs, modal. Tests replace them. Each returns the
// chosen full path, or nothing when the user cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Each starts in folder; an empty folder leaves the start to the system.
    // The save dialog asks itself before a chosen file is overwritten.
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                const QString& folder) = 0;
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter,
                                                const QString& folder) = 0;
    std::optional<QString> saveFileName(const QString& title, const QString& filter) {
        return saveFileName(title, filter, QString());
    }
    std::optional<QString> openFileName(const QString& title, const QString& filter) {
        return openFileName(title, filter, QString());
    }
};

} // namespace lumeko
