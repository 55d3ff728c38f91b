/*
 * Wraps QFileDialog behind the FileDialogs interface: each dialog is modal over a parent widget
 * that can be changed after construction, and a cancelled or empty choice comes back as nullopt.
 */
#pragma once

#include "core/system/FileDialogs.h"

#include <QPointer>
#include <QWidget>

namespace lumeko {

// QFileDialog, modal over the given window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr)
        : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    using FileDialogs::saveFileName;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& folder) override;
    using FileDialogs::openFileName;
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& folder) override;

private:
    // QPointer becomes null once the widget is destroyed, so a later dialog then opens without a
    // parent.
    QPointer<QWidget> parent_;
};

} // namespace lumeko
