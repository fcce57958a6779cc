// The main window's construction: its groups in order, their wiring, the
// set-up sequence, closing and the window's own keys.
#include "ui/form1.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_base_preload.h"
#include "chords/clock.h"
#include "shell/logo.h"
#include "shell/virtual_key.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "sound/sound_log.h"
#include "ui/chord_group.h"
#include "ui/chord_lookup.h"
#include "ui/fretboard_band.h"
#include "ui/practice_link.h"
#include "ui/print_group.h"
#include "ui/settings_group.h"
#include "ui/tab_group.h"
#include "ui/variant_pane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using strunova::runHandler;

namespace {

// The main window's background, colour value 14215660.
const QColor WindowColour(236, 233, 216);

// Hands the pages freed by a large set-up step back to the system: glibc's
// allocator keeps them otherwise, counted in the program's memory for the
// whole run. Safe from any thread.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

TForm1::TForm1(TLLL &logo, strunova::ResourceLibrary &resources, strunova::TChordBase &base,
               const strunova::AppEnvironment &environment, QWidget *parent)
    : QMainWindow(parent), m_model(std::make_unique<strunova::MainWindowModel>()), resLibrary(resources),
      m_logo(logo), m_base(base), m_environment(environment)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Strunova.v5.5"));
    if (m_environment.clock) {
        m_clock = m_environment.clock;
    } else {
        m_ownClock = std::make_unique<strunova::SystemClock>();
        m_clock = m_ownClock.get();
    }

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, WindowColour);
    client->setPalette(palette);
    setCentralWidget(client);

    createGroups();
    wireGroups();
    createMenu();

    // A fixed single border with only the minimise and close buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));

    FormCreate();
    // Written while the windows still exist, when the event loop has ended.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { runHandler([this] { SaveSettings(); }); });
}

TForm1::~TForm1() = default;

// In the order the controls were always made, which is also their order
// for the Tab key and for painting.
void TForm1::createGroups()
{
    chordGroup = new ChordGroup(*m_model, resLibrary, client);
    variantPane = new VariantPane(resLibrary, client);
    printGroup = new PrintGroup(*m_model, m_base, client);
    tabGroup = new TabGroup(*m_model, client);
    settingsGroup = new SettingsGroup(*m_model, resLibrary, client);
    // The window takes the keyboard when a click lands on no control.
    setFocusPolicy(Qt::ClickFocus);
    board = new FretboardBand(*m_model, resLibrary, client, this);
    lookup = new ChordLookup(*m_model, m_base, *variantPane, *board, *m_clock, this);
    practice = std::make_unique<PracticeLink>(
        *m_model, *lookup, *board, [this] { return m_midiPlayer.get(); },
        [this] { return m_environment.midiOutput ? m_environment.midiOutput : m_ownMidiOutput.get(); },
        m_environment.settingsLocation());
}

void TForm1::wireGroups()
{
    using strunova::MainWindowModel;
    connect(chordGroup, &ChordGroup::findRequested, this, [this] { penie(1, false); });
    connect(variantPane, &VariantPane::variantClicked, this, [this](int k) { lookup->penie(quint8(k), true, {}); });
    connect(tabGroup, &TabGroup::searchRequested, this, [this] { penie(0, false); });
    connect(settingsGroup, &SettingsGroup::flipRequested, board, &FretboardBand::FlipBoard);
    // The two "Найти" buttons pass the print list's keys on.
    chordGroup->setOtherKeys([this](int key) { return printGroup->keyDown(key); });
    tabGroup->setOtherKeys([this](int key) { return printGroup->keyDown(key); });
    lookup->setControlsEnabler([this](bool enabled) { setLookupControlsEnabled(enabled); });

    connect(lookup, &ChordLookup::lookupStarted, this, &TForm1::lookupStarted);
    connect(lookup, &ChordLookup::strumStarted, this, &TForm1::strumStarted);
    connect(board, &FretboardBand::stringPlucked, this, &TForm1::stringPlucked);
    // The player follows the model's program and sound switch.
    connect(m_model.get(), &MainWindowModel::programChanged, this, [this](int program) {
        if (m_midiPlayer)
            m_midiPlayer->SelectInstrument(program);
    });
    // The strum and the plucks sound the instrument's strings.
    connect(m_model.get(), &MainWindowModel::instrumentChanged, this, [this] {
        if (m_midiPlayer)
            m_midiPlayer->setInstrument(m_model->instrument());
    });
    connect(m_model.get(), &MainWindowModel::mutedChanged, this, [this](bool muted) {
        if (m_midiPlayer)
            m_midiPlayer->muted = muted;
    });
}

// The set-up sequence. Every step runs even when an earlier one failed (its
// error has been shown), so the window never stays half built.
void TForm1::FormCreate()
{
    // The program opens res.rcc before the splash; a library given unopened
    // is opened here.
    runHandler([this] {
        if (!resLibrary.isLoaded())
            resLibrary.load(m_environment.filePath(QStringLiteral("res.rcc")));
    });
    runHandler([this] { variantPane->showHintPictures(); });
    runHandler([this] { settingsGroup->fillFromLibrary(); });
    runHandler([this] { LoadSettings(); });
    runHandler([this] { OpenOutput(); });
    runHandler([this] {
        const QString baseFile = QStringLiteral("base.zarnik");
        const QString basePath = m_environment.filePath(baseFile);
        if (m_environment.basePreload && m_environment.basePreload->path() == basePath)
            m_environment.basePreload->takeInto(m_base);
        else
            m_base.load(basePath);
        m_base.forgetLineTexts();
        // The texts lay among the entries parsed from them.
        releaseFreedMemory();
        const QString problems = m_base.problemsReport(baseFile);
        if (!problems.isEmpty())
            strunova::reportError(problems);
    });
    runHandler([this] { board->BuildGrid(); });
    runHandler([this] { settingsGroup->flipButton()->click(); });
    runHandler([this] { chordGroup->sharpButton()->click(); });
}

void TForm1::OpenOutput()
{
    strunova::MidiOutput *output = m_environment.midiOutput;
    if (!output) {
        m_ownMidiOutput = std::make_unique<strunova::SilentMidiOutput>();
        output = m_ownMidiOutput.get();
    }
    output->whenSettled([](strunova::OutputState state, const QString &reason) {
        qCInfo(strunova::soundLog).noquote() << "MIDI output:" << strunova::outputStateText(state)
                                             << (reason.isEmpty() ? QString() : QStringLiteral("(%1)").arg(reason));
        // The SoundFont's loading leaves its working buffers freed behind it.
        releaseFreedMemory();
    });
    m_midiPlayer = std::make_unique<strunova::TMidiPlayer>(*output, [this] { return m_model->volume(); });
    m_midiPlayer->muted = m_model->muted();
    m_midiPlayer->SelectInstrument(m_model->program());
    m_midiPlayer->SetOpenStringNotes();
    m_midiPlayer->setInstrument(m_model->instrument());
    board->setPlayer(m_midiPlayer.get());
    lookup->setPlayer(m_midiPlayer.get());
}

void TForm1::penie(quint8 variant, bool keepSelection)
{
    lookup->penie(variant, keepSelection, chordGroup->chosenChord());
}

void TForm1::setLookupControlsEnabled(bool enabled)
{
    chordGroup->findButton()->setEnabled(enabled);
    tabGroup->findButton()->setEnabled(enabled);
    variantPane->setButtonsEnabled(enabled);
    settingsGroup->setBarsEnabled(enabled);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    hide();
    m_logo.close();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    runHandler([this, event] { FormKeyDown(event); });
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    runHandler([this, event] { FormKeyUp(event); });
}

// The window's own keys act only while the window itself holds the keyboard:
// a key that a focused control passes on to its parents is not ours.
void TForm1::FormKeyDown(QKeyEvent *event)
{
    const int key = strunova::virtualKey(event);
    const QWidget *focus = focusWidget();
    const bool used = (!focus || focus == this) && (board->stringKeyDown(key) || printGroup->keyDown(key));
    event->setAccepted(used);
}

void TForm1::FormKeyUp(QKeyEvent *event)
{
    const QWidget *focus = focusWidget();
    event->setAccepted((!focus || focus == this) && board->stringKeyUp(strunova::virtualKey(event), event->isAutoRepeat()));
}
