#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QGroupBox>
#include <functional>

#include "chords/lookup.h"
#include "chords/spelling.h"


class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace strunova {
class MainWindowModel;
class ResourceLibrary;
}

// Group "ВЫБЕРИТЕ АККОРД": the root, kind and bass lists, the naming system
// and the two spelling buttons, and the labels of the chord shown. It shows
// the model's chord and naming and asks for a lookup ("Найти") of the chord
// its lists select.
class ChordGroup : public QGroupBox {
    Q_OBJECT
public:
    ChordGroup(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *parent);

    // The chord the lists select, as the lookup compares base lines with.
    strunova::TChordSelection chosenChord() const;
    // Both glyphs, then the model's naming in the system the list selects.
    void applySpelling(strunova::Spelling spelling);
    // Start-up: the naming system from the settings, without running the
    // list's change handler; root and bass on their first items.
    void takeStoredNaming(int notationIndex);
    QToolButton *sharpButton() const { return sSpeedButton9; }
    QPushButton *findButton() const { return sButton1; }
    // Keys "Найти" passes on when they are not Enter (the print list's).
    void setOtherKeys(std::function<bool(int)> keys) { m_otherKeys = std::move(keys); }

Q_SIGNALS:
    void findRequested();

private:
    void createControls();
    void wireHandlers();
    void sComboBoxEx1Change();
    void DopolnenyeChange();
    void sComboBox2Change();
    bool chordListKeyDown(int key);
    bool sButton1KeyDown(int key);
    void showShownChord();
    void showNaming();
    void nameChordLabels();
    // Rewrites a note selector's twelve names from the model, keeping its
    // selected index, without running its change handler.
    void RefillNoteSelector(QComboBox *selector);

    strunova::MainWindowModel &m_model;
    strunova::ResourceLibrary &m_resources;
    std::function<bool(int)> m_otherKeys;
    QComboBox *sComboBox2 = nullptr;   // naming system
    QLabel *sLabel4 = nullptr;         // "Обозначение аккордов:"
    QComboBox *sComboBoxEx1 = nullptr; // root
    QComboBox *Dopolnenye = nullptr;   // kind, editable
    QLabel *sLabel3 = nullptr;         // "БАС /"
    QComboBox *sComboBox1 = nullptr;   // bass
    QPushButton *sButton1 = nullptr;   // "Найти"
    QLabel *sLabel2 = nullptr;         // chord name
    QLabel *Tabulatura = nullptr;      // tablature as shown
    QToolButton *sSpeedButton9 = nullptr;  // sharps
    QToolButton *sSpeedButton10 = nullptr; // flats
};
