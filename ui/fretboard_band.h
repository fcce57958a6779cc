#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace strunova {
class Fingering;
class GlowLabel;
class MainWindowModel;
class ResourceLibrary;
class StringStrip;
class TFretGrid;
class TMidiPlayer;
}

// The fretboard band under the groups: the board picture, the strips that
// pluck a string when the pointer crosses it, the fret and string numbers,
// and the note grid. Its widgets lie on the window's client area among the
// groups, so the band is an object that places them rather than a widget of
// its own. It follows the model's flip and naming; the number of strings is
// the band's own, so that it can later follow an instrument.
class FretboardBand : public QObject {
    Q_OBJECT
public:
    FretboardBand(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *client,
                  QWidget *window);
    ~FretboardBand() override;

    strunova::TFretGrid *grid() const { return m_grid.get(); }
    // The player the strips and keys pluck through, once the output is open.
    void setPlayer(strunova::TMidiPlayer *player) { m_player = player; }

    void BuildGrid();
    // The board picture the other way round, then the model's flag.
    void FlipBoard();
    // The note ruler: every cell with its note.
    void showAllNotes();
    // A chord's frets on the grid, each in its finger's colour; the only way
    // a chord is lit outside the strum.
    void lightChord(const strunova::Fingering &shape);
    void showStrips();

    // The keys 1 to 6 (virtual-key codes): a string sounds while its key is
    // held. True when the key was one of them.
    bool stringKeyDown(int key);
    bool stringKeyUp(int key, bool autoRepeat);
    void Timer1Timer();

Q_SIGNALS:
    // A string sounds on its own, hovered or by its key (string 1..6).
    void stringPlucked(int string);

private:
    void StringMouseMove(int string);
    int pluckedStrings() const;
    void showBoardOrientation();
    void showNaming();

    strunova::MainWindowModel &m_model;
    strunova::ResourceLibrary &m_resources;
    int m_strings;
    QLabel *Image1 = nullptr;
    strunova::GlowLabel *sLabelFX1 = nullptr;
    strunova::GlowLabel *sLabelFX2 = nullptr;
    strunova::GlowLabel *sLabelFX3 = nullptr;
    strunova::GlowLabel *sLabelFX5 = nullptr;
    std::vector<strunova::StringStrip *> stringStrips; // Image2 .. Image7, string 1 first
    QTimer *Timer1 = nullptr; // string release
    QWidget *m_client;
    std::unique_ptr<strunova::TFretGrid> m_grid;
    strunova::TMidiPlayer *m_player = nullptr;
    // Release-timer ticks since the last hover pluck; keys held, string 1 first.
    quint8 releaseTicks = 0;
    std::vector<bool> keyHeld;
};
