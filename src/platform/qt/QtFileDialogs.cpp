#include "platform/qt/QtFileDialogs.h"

#include <QFileDialog>

namespace lumeko {

namespace {
std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
} // namespace

std::optional<QString> QtFileDialogs::saveFileName(const QString& title, const QString& filter,
                                                   const QString& folder) {
    return chosen(QFileDialog::getSaveFileName(parent_, title, folder, filter));
}

std::optional<QString> QtFileDialogs::openFileName(const QString& title, const QString& filter,
                                                   const QString& folder) {
    // Any typed name is accepted, existing or not: the program answers a missing file with
    // its own message.
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().constFirst());
}

} // namespace lumeko
