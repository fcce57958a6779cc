#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>

namespace strunova {

// A label whose text is drawn over a soft glow: a blurred copy of the text in
// the glow colour, one pixel down and right. The background stays
// transparent. By default the label's size follows its text, with room
// around it for the glow; a label given a fixed place and size keeps it
// (setAutoSize(false)) and lays its text out by alignment and word wrap.
//
// The glow pictures are kept in a process-wide cache keyed by everything
// that shapes them, so repainting many labels with the same texts and
// colours (the note grid during a strum) only blits.
class GlowLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int BlurStrength = 25;
    static constexpr int GlowOffset = 1;

    explicit GlowLabel(QWidget *parent = nullptr);
    explicit GlowLabel(const QString &text, QWidget *parent = nullptr);

    void setGlowColour(const QColor &colour);
    QColor glowColour() const { return m_glowColour; }

    // Replaces the text and, when the size follows the text, resizes.
    void setText(const QString &text);

    void setAutoSize(bool on);

    // Room above the text when the size follows the text; by default as
    // much as around it. Lets a caller put the letters on a line of its own.
    void setTopMargin(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The label as painted (glow and text) at its current size.
    QImage renderedPicture() const;

    // For benchmarks and tests: how many glow pictures were drawn from
    // scratch (cache misses) and emptying the cache.
    static quint64 glowPicturesDrawn();
    static void clearGlowCache();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int margin() const { return m_autoSize ? BlurStrength : 0; }
    int topMargin() const { return m_autoSize ? (m_topMargin >= 0 ? m_topMargin : BlurStrength) : 0; }
    QColor textColour() const;
    QString cacheKey(qreal pixelRatio) const;
    QImage drawPicture(qreal pixelRatio) const;
    QImage cachedPicture(qreal pixelRatio) const;
    void fitToText();

    QColor m_glowColour = Qt::black;
    bool m_autoSize = true;
    int m_topMargin = -1;
};

} // namespace strunova
