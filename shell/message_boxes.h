#pragma once

namespace strunova {

// Sends errors and notices to message boxes over the active window: errors
// as critical boxes, notices as information boxes, both titled with the
// application's title.
void installMessageBoxes();

} // namespace strunova
