// The start-up splash and the About window's banner.
//
// The splash window is cut to the shape of its picture: every pixel of the
// top-left pixel's colour is see-through. The picture is therefore drawn with
// transparency first and then flattened onto the key colour with a hard
// threshold, so its border has no blended key-coloured fringe.
#include "tools/resgen/pictures.h"
#include "tools/resgen/guitar_art.h"
#include "tools/resgen/paint_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <utility>

namespace strunova::pictures {

namespace {

const QRectF Card(52, 28, 694, 264);
constexpr qreal CardRadius = 30;

// Where the guitar stands: its body breaks out of the card's left edge and
// its headstock out of the top.
QTransform guitarPlacement()
{
    return QTransform().translate(182, 3).rotate(19).scale(0.95, 0.95);
}

void drawCard(QPainter &painter)
{
    QPainterPath card;
    card.addRoundedRect(Card, CardRadius, CardRadius);
    QLinearGradient night(0, Card.top(), 0, Card.bottom());
    night.setColorAt(0.0, kit::DeepNavy);
    night.setColorAt(0.55, kit::Navy);
    night.setColorAt(1.0, kit::Steel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(night);
    painter.drawPath(card);

    painter.save();
    painter.setClipPath(card);
    // A cold glow behind the title.
    QRadialGradient glow(QPointF(470, 95), 260);
    glow.setColorAt(0.0, QColor(120, 180, 240, 90));
    glow.setColorAt(1.0, QColor(120, 180, 240, 0));
    painter.fillRect(Card, glow);
    // Snowdrifts along the bottom.
    QPainterPath drift;
    drift.moveTo(Card.left(), 262);
    drift.cubicTo(260, 236, 430, 272, 560, 250);
    drift.cubicTo(640, 238, 700, 246, Card.right(), 238);
    drift.lineTo(Card.right(), Card.bottom());
    drift.lineTo(Card.left(), Card.bottom());
    drift.closeSubpath();
    QLinearGradient snow(0, 236, 0, Card.bottom());
    snow.setColorAt(0.0, QColor(236, 244, 252));
    snow.setColorAt(1.0, QColor(184, 210, 236));
    painter.setBrush(snow);
    painter.drawPath(drift);
    // Falling snow.
    const struct { qreal x, y, r; int alpha; } flakes[] = {
        {300, 52, 9, 70},  {706, 70, 12, 80}, {650, 200, 7, 60}, {262, 186, 6, 55},
        {690, 150, 5, 60}, {560, 44, 5, 55},  {356, 222, 5, 50}, {610, 108, 4, 45},
        {720, 218, 8, 70}, {240, 98, 5, 50},  {470, 210, 4, 45}, {400, 40, 4, 45},
    };
    for (const auto &flake : flakes)
        kit::drawSnowflake(painter, {flake.x, flake.y}, flake.r, QColor(255, 255, 255, flake.alpha),
                           flake.r > 6 ? 1.6 : 1.2);
    painter.restore();

    painter.setPen(QPen(QColor(170, 205, 240, 120), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(Card.adjusted(3, 3, -3, -3), CardRadius - 3, CardRadius - 3);
}

void drawTitle(QPainter &painter)
{
    painter.setFont(kit::font(kit::Script, 96));
    const QRectF title(300, 10, 420, 124);
    kit::drawShadowedText(painter, title, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Strunova"),
                          QColor(248, 252, 255), QColor(6, 14, 30, 160), {2.0, 3.0});

    // A recessed track that frames the start-up gauge drawn over it.
    const QRectF track(GaugeLeft - 4, GaugeTop - 4, GaugeWidth + 8, GaugeHeight + 8);
    painter.setPen(QPen(QColor(160, 200, 240, 140), 1.0));
    painter.setBrush(QColor(8, 18, 38, 200));
    painter.drawRoundedRect(track, 6, 6);
    painter.fillRect(QRect(GaugeLeft, GaugeTop, GaugeWidth, GaugeHeight), QColor(20, 36, 64));

    painter.setFont(kit::font(kit::Sans, 21));
    kit::drawShadowedText(painter, QRectF(300, 172, 420, 30), Qt::AlignHCenter,
                          QStringLiteral("аккорды для шестиструнной гитары"), QColor(214, 232, 250),
                          QColor(6, 14, 30, 140));
    painter.setFont(kit::font(kit::Sans, 18, QFont::Bold));
    painter.setPen(kit::Navy);
    painter.drawText(QRectF(560, 254, 160, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("версия 5.5"));
}

// Turns the transparent drawing into the shaped bitmap: clearly covered
// pixels are laid on the outline colour, all others become the key colour.
QImage flattenOnKey(const QImage &drawing, const QColor &outline)
{
    QImage flat(drawing.size(), QImage::Format_RGB32);
    const QRgb base = outline.rgb();
    for (int y = 0; y < drawing.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(drawing.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(flat.scanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb p = in[x]; // premultiplied
            const int alpha = qAlpha(p);
            if (alpha < 128) {
                out[x] = SplashKeyColour;
                continue;
            }
            const int rest = 255 - alpha;
            QRgb colour = qRgb(qRed(p) + qRed(base) * rest / 255, qGreen(p) + qGreen(base) * rest / 255,
                               qBlue(p) + qBlue(base) * rest / 255);
            if ((colour | 0xFF000000) == SplashKeyColour)
                colour = qRgb(254, 0, 255); // never the key colour inside the shape
            out[x] = colour;
        }
    }
    return flat;
}

} // namespace

QImage drawSplash()
{
    QImage drawing = kit::transparentCanvas(SplashWidth, SplashHeight);
    QPainter painter(&drawing);
    kit::smooth(painter);
    drawCard(painter);
    drawTitle(painter);

    // The guitar's shadow falls on the card only, never on the see-through surround.
    painter.save();
    QPainterPath cardShape;
    cardShape.addRoundedRect(Card, CardRadius, CardRadius);
    painter.setClipPath(cardShape);
    painter.setPen(Qt::NoPen);
    for (const auto &[offset, alpha] : {std::pair{9.0, 40}, std::pair{6.0, 50}}) {
        painter.setBrush(QColor(0, 6, 20, alpha));
        painter.drawPath(QTransform::fromTranslate(offset, offset).map(guitarPlacement().map(kit::guitarOutline())));
    }
    painter.restore();

    // The guitar's own dark rim keeps its silhouette crisp against the key.
    painter.save();
    painter.setTransform(guitarPlacement());
    painter.setPen(QPen(QColor(20, 12, 6), 3.0));
    painter.setBrush(QColor(20, 12, 6));
    painter.drawPath(kit::guitarOutline());
    kit::drawGuitar(painter);
    painter.restore();

    // A thin dark edge around the card.
    painter.setPen(QPen(kit::DeepNavy, 2.0));
    painter.setBrush(Qt::NoBrush);
    QPainterPath card;
    card.addRoundedRect(Card, CardRadius, CardRadius);
    painter.drawPath(card.subtracted(guitarPlacement().map(kit::guitarOutline())));
    painter.end();
    return flattenOnKey(drawing, kit::DeepNavy);
}

QImage drawBanner()
{
    QImage image = kit::opaqueCanvas(321, 81, kit::Snow);
    QPainter painter(&image);
    kit::smooth(painter);
    QLinearGradient sky(0, 0, 321, 81);
    sky.setColorAt(0.0, QColor(250, 252, 255));
    sky.setColorAt(0.55, kit::Ice);
    sky.setColorAt(1.0, kit::Frost);
    painter.fillRect(image.rect(), sky);

    // Six strings sweep in from the right and fade out behind the title.
    for (int string = 0; string < 6; ++string) {
        QLinearGradient fade(321, 0, 120, 0);
        fade.setColorAt(0.0, QColor(52, 98, 150, 150));
        fade.setColorAt(1.0, QColor(52, 98, 150, 0));
        painter.setPen(QPen(QBrush(fade), 0.8 + string * 0.3));
        const qreal y = 10 + string * 5.0;
        painter.drawLine(QPointF(120, y), QPointF(321, y + 2));
    }
    // A snowy bank along the bottom.
    QPainterPath drift;
    drift.moveTo(0, 70);
    drift.cubicTo(90, 60, 180, 78, 321, 64);
    drift.lineTo(321, 81);
    drift.lineTo(0, 81);
    drift.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPath(drift);
    kit::drawSnowflake(painter, {22, 18}, 9, QColor(52, 98, 150, 90), 1.4);
    kit::drawSnowflake(painter, {292, 52}, 7, QColor(52, 98, 150, 80), 1.2);
    kit::drawSnowflake(painter, {250, 20}, 4, QColor(52, 98, 150, 70), 1.0);

    // A small guitar leaning in the right-hand corner.
    painter.save();
    painter.translate(268, 2);
    painter.rotate(28);
    painter.scale(0.25, 0.25);
    kit::drawGuitar(painter);
    painter.restore();

    painter.setPen(QPen(QColor(52, 98, 150, 120), 1.0));
    painter.drawLine(QPointF(0, 80.5), QPointF(321, 80.5));
    return image;
}

} // namespace strunova::pictures
