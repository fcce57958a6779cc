// The fretboard band: note grid, captions, spelling, flip and plucking.
#include "ui/form1.h"

#include "fretboard/fret_grid.h"

#include <QKeyEvent>

void TForm1::createFretboard() {}
void TForm1::BuildGrid() {}
void TForm1::N6Click() {}
void TForm1::FlipBoard() {}
void TForm1::sSpeedButton9Click() {}
void TForm1::sSpeedButton10Click() {}
void TForm1::FormKeyDown(QKeyEvent *event) { event->ignore(); }
void TForm1::FormKeyUp(QKeyEvent *event) { event->ignore(); }
