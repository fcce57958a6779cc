#include "print/preview_window.h"

// Sets only the object name and title; both parameters go unnamed.
TForm3::TForm3(const strunova::ResourceLibrary &, const strunova::TChordBase &, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
}
