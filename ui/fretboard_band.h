#pragma once

#include <QObject>
#include <QPixmap>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace strunova {
class Fingering;
class GlowLabel;
class MainWindowModel;
class ResourceLibrary;
class StringHoverBand;
class StringStrip;
class TFretGrid;
enum class BoardOrientation;
class TMidiPlayer;
}

// The fretboard band under the groups: the board picture, the strips that
// pluck a string when the pointer crosses it, the fret and string numbers,
// and the note grid. Its widgets lie on the window's client area among the
// groups, so the band is an object that places them rather than a widget of
// its own. It follows the model's flip, naming and instrument: a row and a
// strip per string, the board as tall as the rows need and the window with it.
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

    // The keys 1 to 7 (virtual-key codes): a string sounds while its key is
    // held. True when the key was one of them.
    bool stringKeyDown(int key);
    bool stringKeyUp(int key, bool autoRepeat);
    void Timer1Timer();

Q_SIGNALS:
    // A string sounds on its own, hovered or by its key (string 1..7).
    void stringPlucked(int string);

private:
    void StringMouseMove(int string);
    int pluckedStrings() const;
    void showBoardOrientation();
    void showNaming();
    void followInstrument();
    void makeStrips();
    // The board picture of the band's strings, either way up. The guitar's
    // come from the resource library (a missing one raises its error); the
    // others are drawn.
    QPixmap boardPicture(strunova::BoardOrientation orientation);

    strunova::MainWindowModel &m_model;
    strunova::ResourceLibrary &m_resources;
    int m_strings;
    QLabel *Image1 = nullptr;
    strunova::GlowLabel *sLabelFX1 = nullptr;
    strunova::GlowLabel *sLabelFX2 = nullptr;
    strunova::GlowLabel *sLabelFX3 = nullptr;
    strunova::GlowLabel *sLabelFX5 = nullptr;
    std::vector<strunova::StringStrip *> stringStrips; // Image2 .. Image8, string 1 first
    strunova::StringHoverBand *hoverBand = nullptr;
    bool stripsShown = false;
    // Boards drawn for other instruments, by string count and orientation.
    std::map<std::pair<int, int>, QPixmap> drawnBoards;
    QTimer *Timer1 = nullptr; // string release
    QWidget *m_client;
    QWidget *m_window;
    std::unique_ptr<strunova::TFretGrid> m_grid;
    strunova::TMidiPlayer *m_player = nullptr;
    // Release-timer ticks since the last hover pluck; keys held, string 1 first.
    quint8 releaseTicks = 0;
    std::vector<bool> keyHeld;
};
