#pragma once

// Paints laid-out song pages on any paint device: a PDF file, a printer, a
// picture for the preview. One drawing serves all of them; text stays text
// and diagrams are drawn as lines and shapes at the device's resolution.

#include "print/song_layout.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace strunova {

// Paints page, laid out at pageSize, into target (device pixels): scaled
// the same both ways to fit, centred across, from target's top. The
// painter's state is kept.
void paintSongPage(QPainter &painter, const SongPage &page, const QRectF &target,
                   QSizeF pageSize = SongPageUnits::A4);

// The page as a picture width pixels wide, on white.
QImage songPageImage(const SongPage &page, int width, QSizeF pageSize = SongPageUnits::A4);

// Writes the pages as a PDF on A4 paper, fonts embedded. The file appears
// under path only once it is whole: a failure leaves whatever was there
// before and throws Error naming path and the reason.
void writeSongPdf(const std::vector<SongPage> &pages, const QString &path, const QString &documentTitle);

} // namespace strunova
