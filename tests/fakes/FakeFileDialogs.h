/*
 * Stands in for the program's file dialogs without showing any. Both the save and the open
 * override append an Asked entry with the title, filter and starting folder, then return the
 * single shared answer. A test sets answer before the code runs and reads asked afterwards.
 */
#pragma once

#include "core/system/FileDialogs.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumeko::testing {

// Answers every dialog with `answer` (nothing: cancelled) and keeps what each was asked.
class FakeFileDialogs final : public FileDialogs {
public:
    struct Asked {
        enum class Kind { Save, Open } kind;
        QString title;
        QString filter;
        QString folder; // where the dialog starts
    };

    using FileDialogs::openFileName;
    using FileDialogs::saveFileName;

    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& folder) override {
        asked.push_back({Asked::Kind::Save, title, filter, folder});
        return answer;
    }
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& folder) override {
        asked.push_back({Asked::Kind::Open, title, filter, folder});
        return answer;
    }

    // The same answer serves every call, of either kind, until the test changes it.
    std::optional<QString> answer;
    // Entries are kept in call order and this class never clears them.
    std::vector<Asked> asked;
};

} // namespace lumeko::testing
