#pragma once

#include <QGroupBox>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class SongDialog;
class TForm3;

namespace strunova {
class MainWindowModel;
class PrintListView;
class TChordBase;
}

// Group "ПЕЧАТЬ": the print list with its counter, "+" and "-", and
// "печать", which shows the sheet in the preview. The list is the model's; the group
// adds the chord the model shows and the chords of a song file to it.
class PrintGroup : public QGroupBox {
    Q_OBJECT
public:
    PrintGroup(strunova::MainWindowModel &model, strunova::TChordBase &base, QWidget *parent);

    QPushButton *printButton() const { return sButton2; }
    // The preview window "печать" composes the sheet in; made after the group.
    void setPreview(TForm3 *preview) { m_preview = preview; }

    // "печать": composes the sheet from the list and shows the preview.
    void composeSheet();

    void AddCurrentChord();
    void DeleteSelectedItem();
    // The print list's keys, the same wherever they are routed: numeric-pad
    // plus presses "+", numeric-pad minus and Delete press "-".
    bool keyDown(int key);

    // "Аккорды из песни…": asks for a ChordPro file and adds its chords.
    void songChordsClick();
    void importSong(const QString &path);
    using SongFileChooser = std::function<QString()>;
    void setSongFileChooser(SongFileChooser chooser) { m_chooseSongFile = std::move(chooser); }
    using SongDialogRunner = std::function<bool(SongDialog &)>;
    void setSongDialogRunner(SongDialogRunner runner) { m_runSongDialog = std::move(runner); }

private:
    void ShowCount();

    strunova::MainWindowModel &m_model;
    strunova::TChordBase &m_base;
    TForm3 *m_preview = nullptr;
    QPushButton *sButton2 = nullptr; // "печать"
    QPushButton *sButton3 = nullptr; // "+"
    QPushButton *sButton4 = nullptr; // "-"
    strunova::PrintListView *sListBox1 = nullptr;
    QLabel *info = nullptr;
    QProgressBar *sGauge1 = nullptr;
    SongFileChooser m_chooseSongFile;
    SongDialogRunner m_runSongDialog;
};
