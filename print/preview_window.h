#pragma once

#include <QWidget>

namespace strunova {
class ResourceLibrary;
class TChordBase;
}

// The print preview: the composed chord sheet beside an editable copy of
// the print list. Created hidden at start; closing it only hides it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(const strunova::ResourceLibrary &resources, const strunova::TChordBase &base,
           QWidget *parent = nullptr);
};
