#pragma once

// The program's pictures, drawn with QPainter. The generator writes them into
// res.rcc; the tests call the same functions and look at the pixels.

#include "diagram/chord_diagram.h"
#include "diagram/diagram_picture.h"
#include "fretboard/board_picture.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace strunova {
namespace pictures {

// ---- Chord diagrams ---------------------------------------------------------
// DiagramWidth, DiagramHeight, drawChordDiagram and fingerColour come from
// diagram/chord_diagram.h, shared with printing.

// ---- Fretboard --------------------------------------------------------------

inline constexpr int BoardWidth = 937;
inline constexpr int BoardHeight = 117;
inline constexpr int BoardFrets = 16; // fret 0 (open column) to 15

// Normal: string 1 on top ("gref1"); Turned: string 6 on top ("gref2").
enum class BoardSide { Normal, Turned };

// Centre row of string 1..6 in the picture.
int boardStringY(BoardSide side, int string);
// The note labels' text inset, shared with the window's board.
using strunova::BoardLabelTextInset;
// Left edge of the note label of fret 0..15, in picture coordinates.
int boardLabelLeft(int fret);
// Centre of the wire that closes fret 1..16 (the nut for 0).
int boardFretWireX(int fret);

QImage drawFretboard(BoardSide side);

// ---- Splash and About banner -------------------------------------------------

inline constexpr QRgb SplashKeyColour = 0xFFFF00FF; // pure magenta, never used inside
inline constexpr int SplashWidth = 754;
inline constexpr int SplashHeight = 300;
// Where the start-up gauge is drawn over the splash.
inline constexpr int GaugeLeft = 330, GaugeTop = 138, GaugeWidth = 280, GaugeHeight = 25;

QImage drawSplash();
QImage drawBanner();

// ---- Help pictures ---------------------------------------------------------------

inline constexpr int HintCount = 8;
QImage drawHint(int step); // step 1..8, 135 x 130

// ---- Glyphs and icons -----------------------------------------------------------

enum class Accidental { Sharp, Flat };
QImage drawAccidental(Accidental accidental, bool active); // 22 x 20
QImage drawSpeaker(bool on);                               // 24 x 24

enum class ButtonGlyph { SpeedUp, SpeedDown, Flip };
QImage drawButtonGlyph(ButtonGlyph glyph); // 24 x 24

enum class MenuIcon { Print, Exit, Ruler, Hints, Tab, Settings, About, Song };
QImage drawMenuIcon(MenuIcon icon); // 16 x 16

QImage drawAppIcon(int size);

// ---- The whole set --------------------------------------------------------------

struct NamedPicture {
    QString name; // the resource name, also the file's base name
    QImage image;
};

// Every picture that does not depend on the chord base.
std::vector<NamedPicture> fixedPictures();

// Saves a picture as NAME.png in a folder, quickly compressed.
bool savePicture(const QString &folder, const QString &name, const QImage &image);

// Saves one of the windows' pictures in a folder, as NAME.bmp when it is
// opaque (fast to decode) and as NAME.png otherwise. Returns the file's
// name, empty when it could not be written.
QString saveWindowPicture(const QString &folder, const QString &name, const QImage &image);

} // namespace pictures
} // namespace strunova
