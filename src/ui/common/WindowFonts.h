#pragma once

#include <QFont>

namespace lumeko::fonts {

// 宋体 10.5 point: the panel labels, the check and option buttons and the white keys.
// Where 宋体 is missing the nearest serif CJK face stands in (fontconfig knows no alias).
QFont songTi();
// The instrument label: MS Sans Serif 9.75 point bold, or the system's sans serif.
QFont instrumentLabel();

} // namespace lumeko::fonts
