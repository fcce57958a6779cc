#pragma once

// "Аккорды из песни…": before anything reaches the print list, the user
// sees the song's chords as written, may transpose them or put a capo on
// (or have the fret picked), and sees the chords to finger and the ones
// the base lacks. The reading and the advice come from print/song_sheet.

#include "chords/song_lyrics.h"
#include "print/song_sheet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class SongPreviewWindow;

class SongDialog : public QDialog {
public:
    // fallbackTitle names the song when it has no {title}: its file name.
    SongDialog(const strunova::ChordProSong &song, const strunova::TChordBase &base, strunova::SongOptions options,
               const QString &fallbackTitle, QWidget *parent = nullptr);

    // The chords to finger with the transposition and capo now chosen.
    const strunova::SongSheet &sheet() const { return m_sheet; }
    const strunova::SongOptions &options() const { return m_options; }

    // "Подобрать": puts the capo on the fret the advisor picks.
    void adviseCapo();

    // The song's words, for "Печать песни…"; without them the page has the
    // heading and the diagrams only.
    // Characters of them no installed font draws are named in the notes.
    void setLyrics(strunova::SongLyrics lyrics);
    // "Печать песни…": the song's pages with the transposition and capo now
    // chosen, in a preview window of their own. Returns the window (it
    // closes with the dialog), or nothing when the song was refused.
    SongPreviewWindow *printSong();

private:
    void createControls(const QString &fallbackTitle);
    void wireHandlers();
    void refresh();
    // The notes under the figures: what the song holds that is no chord, and the rest.
    void showNotes();
    void growToFit();

    const strunova::ChordProSong &m_song;
    const strunova::TChordBase &m_base;
    strunova::SongOptions m_options;
    strunova::SongSheet m_sheet;
    QString m_fallbackTitle;
    strunova::SongLyrics m_lyrics;
    // The characters of the song no font draws, said once: the words do not
    // change with the transposition or the capo.
    QString m_glyphNote;

    QSpinBox *m_transpose = nullptr;
    QSpinBox *m_capo = nullptr;
    QPushButton *m_advise = nullptr;
    QLabel *m_bReading = nullptr;
    QPushButton *m_otherBReading = nullptr;
    QLabel *m_advice = nullptr;
    QLabel *m_result = nullptr;
    QLabel *m_missing = nullptr;
    QLabel *m_notes = nullptr;
    QLabel *m_ownShapes = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_printSong = nullptr;
};
