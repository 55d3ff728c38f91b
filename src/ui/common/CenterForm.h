#pragma once

class QWidget;

namespace lumeko {

// Places a window centred across the screen, one third of the free height from the top.
void centerForm(QWidget& window);

} // namespace lumeko
