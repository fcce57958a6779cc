#include "ui/practice_link.h"

#include "app/ini_file.h"
#include "app/settings.h"
#include "chords/strum.h"
#include "fretboard/fret_grid.h"
#include "model/main_window_model.h"
#include "practice/practice_settings.h"
#include "print/print_list.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "ui/chord_lookup.h"
#include "ui/fretboard_band.h"
#include "ui/practice_window.h"

#include <QCoreApplication>

PracticeLink::PracticeLink(strunova::MainWindowModel &model, ChordLookup &lookup, FretboardBand &board,
                           PlayerSource player, OutputSource output, strunova::SettingsLocation settings)
    : m_model(model), m_lookup(lookup), m_board(board), m_player(std::move(player)), m_output(std::move(output)),
      m_settings(std::move(settings))
{
}

PracticeLink::~PracticeLink() = default;

void PracticeLink::openWindow(QWidget *parent)
{
    if (!m_window)
        m_window = std::make_unique<PracticeWindow>(*this, parent);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void PracticeLink::writeSettings(strunova::IniFile &file) const
{
    if (m_window)
        strunova::writePracticeOptions(file, m_window->options());
}

std::vector<strunova::PracticeChord> PracticeLink::progression() const
{
    std::vector<strunova::PracticeChord> chords;
    for (const strunova::PrintEntry &entry : m_model.printList().entries()) {
        if (entry.gap) {
            chords.push_back(strunova::PracticeChord::makeGap());
            continue;
        }
        // The shape of the base line the chord was found on, with the
        // fingers the sheet draws too; else the tablature as the list wrote
        // it, on the instrument the entry was added for.
        const strunova::Fingering shape = entry.line ? entry.line->fingering : entry.shape.value_or(strunova::Fingering());
        strunova::PracticeChord chord =
            strunova::PracticeChord::make(entry.caption, entry.shownTab, shape, entry.instrument);
        chord.line = entry.line;
        chords.push_back(chord);
    }
    return chords;
}

void PracticeLink::whenProgressionChanges(QObject *receiver, std::function<void()> action)
{
    const strunova::PrintListModel *list = &m_model.printList();
    QObject::connect(list, &QAbstractItemModel::rowsInserted, receiver, action);
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, receiver, action);
    QObject::connect(list, &QAbstractItemModel::rowsMoved, receiver, action);
    QObject::connect(list, &QAbstractItemModel::dataChanged, receiver, action);
    QObject::connect(list, &QAbstractItemModel::modelReset, receiver, action);
    QObject::connect(list, &QAbstractItemModel::layoutChanged, receiver, action);
}

void PracticeLink::showChord(const strunova::PracticeChord &chord)
{
    strunova::TFretGrid *grid = m_board.grid();
    if (chord.gap) {
        grid->HideAllCells();
        m_lookup.showWithoutLine(QString(), QString());
        grid->setShownChord(QCoreApplication::translate("PracticeLink", "Пауза"));
        return;
    }
    const strunova::Fingering &shape = chord.shape;
    const QString caption = QCoreApplication::translate("PracticeLink", "Аккорд %1 (%2)").arg(chord.name, chord.shownTab);
    // The board has the strings of the instrument the window plays; a chord
    // fingered on another one would light wrong frets there, so it is named
    // in the labels only and the practice window's diagrams show its shape.
    if (chord.instrument.openNotes != m_model.instrument().openNotes) {
        grid->HideAllCells();
        m_lookup.clearVariants();
        m_lookup.showWithoutLine(chord.name, chord.shownTab);
        grid->setShownChord(caption);
        return;
    }
    m_board.lightChord(shape);
    // As after a lookup's strum, a string plucked now plays the chord shown.
    if (strunova::TMidiPlayer *player = m_player()) {
        for (int string = 1; string <= shape.stringCount(); ++string) {
            const int fret = shape.fret(string);
            if (fret != strunova::Fingering::Muted && string <= int(player->currentNotes.size()))
                player->currentNotes[size_t(string - 1)] = strunova::noteWord(player->openStringNotes, string, fret);
        }
    }
    // Shown with its line, the chord is the one "+" adds, and the variant
    // buttons are its own, as after a lookup of it. A chord with no line
    // has no variants: buttons of another chord would mislead.
    if (chord.line) {
        // The name as the list wrote it, which a tablature search may have given.
        m_lookup.showLine(*chord.line, chord.name, chord.shownTab);
    } else {
        m_lookup.clearVariants();
        m_lookup.showWithoutLine(chord.name, chord.shownTab, chord.shape);
    }
    grid->setShownChord(caption);
}

strunova::MidiOutput &PracticeLink::output()
{
    if (strunova::MidiOutput *shared = m_output())
        return *shared;
    return m_silent;
}

int PracticeLink::velocity() const
{
    return -m_model.volume();
}

void PracticeLink::whenSoundStarts(std::function<void()> action)
{
    // A strum in the main window only follows a lookup, so these two are
    // every way it starts a sound of its own.
    QObject::connect(&m_lookup, &ChordLookup::lookupStarted, &m_lookup, action);
    QObject::connect(&m_board, &FretboardBand::stringPlucked, &m_board, [action](int) { action(); });
}

strunova::IniFile PracticeLink::settingsFile() const
{
    return strunova::loadSettingsIni(m_settings);
}
