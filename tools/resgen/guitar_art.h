#pragma once

#include <QPainter>
#include <QPainterPath>

namespace strunova::pictures::kit {

// An acoustic guitar standing upright: headstock top at y = 0, centre line at
// x = 0, 300 units tall and about 172 wide. Callers translate, rotate and
// scale the painter to place it.
void drawGuitar(QPainter &painter);

// The guitar's silhouette in the same coordinates, for shaped pictures.
QPainterPath guitarOutline();

} // namespace strunova::pictures::kit
