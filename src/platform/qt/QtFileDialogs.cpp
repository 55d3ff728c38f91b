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

std::optional<QString> QtFileDialogs::saveFileName(const QString& title, const QString& filter) {
    return chosen(QFileDialog::getSaveFileName(parent_, title, QString(), filter));
}

std::optional<QString> QtFileDialogs::openFileName(const QString& title, const QString& filter,
                                                   const QString& folder) {
    return chosen(QFileDialog::getOpenFileName(parent_, title, folder, filter));
}

} // namespace lumeko
