#pragma once

#include <QString>

class QPainter;
class QRect;

namespace lumeko {

// Draws a key caption centred on the key, one line per CR LF, in the painter's font and pen.
// Lines are one em apart, the line pitch of the 宋体 the keys are laid out for; fonts with a
// taller line spacing would push the labels of a fully labelled key off the visible area.
void paintKeyCaption(QPainter& painter, const QRect& rect, const QString& caption);

} // namespace lumeko
