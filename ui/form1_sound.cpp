// Group "НАСТРОЙКИ" and the sound: instruments, volume, speed, the strum.
#include "ui/form1.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/chord_record.h"
#include "chords/clock.h"
#include "chords/lookup.h"
#include "chords/strum.h"
#include "fretboard/fret_grid.h"
#include "sound/instruments.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "sound/sound_controls.h"
#include "sound/sound_log.h"
#include "shell/widget_helpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

using strunova::runHandler;

namespace {

// Makes a plain label clickable: a left click released over it runs the action.
class LabelClick : public QObject {
public:
    LabelClick(QLabel *label, std::function<void()> action) : QObject(label), m_action(std::move(action))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *label = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
                m_action();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// The track bars run from their minimum at the top, like the thumb of the
// original bars: the loudest volume and the fastest speed sit at the top,
// and the arrow keys move the thumb the way they point.
QSlider *makeVerticalBar(QWidget *parent, const QString &name, const QRect &place, int minimum, int maximum,
                         int position, const QString &hint, bool readNegated = false)
{
    auto *bar = new QSlider(Qt::Vertical, parent);
    // Before anything else reaches assistive technology, which keeps the
    // first interface it is given for a control.
    if (readNegated)
        strunova::widgets::readValueNegated(bar);
    bar->setObjectName(name);
    bar->setGeometry(place);
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    strunova::widgets::setHint(bar, hint);
    return bar;
}

} // namespace

// The strum's view of the window: the grid, the direction buttons, the speed
// bar, the player and the clock, each read when the strum asks.
class Form1StrumPort final : public strunova::StrumPort {
public:
    explicit Form1StrumPort(TForm1 &window) : m_window(window) {}

    void hideAllCells() override
    {
        if (m_window.m_grid)
            m_window.m_grid->HideAllCells();
    }
    void showCell(int string, int fret, quint32 colourWord) override
    {
        // The strum colours a cell by its finger; the colour tells the finger back.
        const auto colour = std::find(strunova::FingerColors.begin(), strunova::FingerColors.end(), colourWord);
        const int finger = colour == strunova::FingerColors.end()
                               ? -1
                               : static_cast<int>(colour - strunova::FingerColors.begin());
        if (m_window.m_grid)
            m_window.m_grid->ShowCell(string, fret, colourWord, finger);
    }
    bool playsOneToSix() const override { return m_window.sRadioButton1->isChecked(); }
    bool playsSixToOne() const override { return m_window.sRadioButton2->isChecked(); }
    int stepDelayMs() const override { return m_window.sTrackBar2->value(); }
    void noteOn(quint32 word) override
    {
        if (m_window.m_midiPlayer)
            m_window.m_midiPlayer->NoteOn(word);
    }
    void noteOff(quint32 word) override
    {
        if (m_window.m_midiPlayer)
            m_window.m_midiPlayer->NoteOff(word);
    }
    strunova::Clock &clock() override { return m_window.clock(); }

private:
    TForm1 &m_window;
};

void TForm1::createSettingsGroup()
{
    using namespace strunova::widgets;
    sGroupBox2 = makeGroup(client, QStringLiteral("sGroupBox2"), QStringLiteral("НАСТРОЙКИ"), {5, 260, 317, 132});

    // Left column: instrument, strum direction, flip. Right: volume with the
    // sound button under it, speed with its two step buttons beside it.
    sLabel1 = makeLabel(sGroupBox2, QStringLiteral("sLabel1"), QStringLiteral("Выбирите инструмент"), {10, 18, 190, 16});
    sComboBox7 = makeCombo(sGroupBox2, QStringLiteral("sComboBox7"), {10, 35, 190, 22},
                           QStringLiteral("Список инструментов"));
    sComboBox7->setEditable(true);
    sComboBox7->setInsertPolicy(QComboBox::NoInsert);
    sComboBox7->setEditText(strunova::instrumentItemTexts().value(strunova::SettingsValues().inst));

    sRadioButton1 = new QRadioButton(QStringLiteral("Играть с 1 по 6 стр"), sGroupBox2);
    sRadioButton1->setObjectName(QStringLiteral("sRadioButton1"));
    sRadioButton1->setGeometry(10, 61, 190, 19);
    sRadioButton1->setChecked(!strunova::SettingsValues().play);
    sRadioButton2 = new QRadioButton(QStringLiteral("Играть с 6 по 1 стр"), sGroupBox2);
    sRadioButton2->setObjectName(QStringLiteral("sRadioButton2"));
    sRadioButton2->setGeometry(10, 81, 190, 19);

    sSpeedButton14 = makeToolButton(sGroupBox2, QStringLiteral("sSpeedButton14"), {10, 104, 22, 22},
                                    QStringLiteral("Перевернуть гриф"));
    sLabel5 = makeLabel(sGroupBox2, QStringLiteral("sLabel5"), QStringLiteral("Перевернуть гриф"), {36, 106, 160, 18});
    sLabel5->setCursor(Qt::PointingHandCursor);

    sTrackBar1 = makeVerticalBar(sGroupBox2, QStringLiteral("sTrackBar1"), {214, 16, 26, 84}, strunova::VolumeMinimum,
                                 strunova::VolumeMaximum, strunova::SettingsValues().volume,
                                 QStringLiteral("Регулятор громкости"), true);
    sSpeedButton12 = makeToolButton(sGroupBox2, QStringLiteral("sSpeedButton12"), {214, 102, 26, 24},
                                    QStringLiteral("Вкл/Выкл звука"));

    sTrackBar2 = makeVerticalBar(sGroupBox2, QStringLiteral("sTrackBar2"), {248, 16, 26, 110}, strunova::SpeedMinimum,
                                 strunova::SpeedMaximum, strunova::SettingsValues().speed, QStringLiteral("Регулятор скорости"));
    sSpeedButton11 = makeToolButton(sGroupBox2, QStringLiteral("sSpeedButton11"), {280, 30, 26, 26},
                                    QStringLiteral("Увеличить скорость"));
    sSpeedButton13 = makeToolButton(sGroupBox2, QStringLiteral("sSpeedButton13"), {280, 86, 26, 26},
                                    QStringLiteral("Уменьшить скорость"));
    // Text stands in until the glyphs arrive from the resource library.
    sSpeedButton11->setText(QStringLiteral("▲"));
    sSpeedButton13->setText(QStringLiteral("▼"));
    sSpeedButton12->setText(QStringLiteral("♪"));
    sSpeedButton14->setText(QStringLiteral("⇅"));

    nameSoundControls();
    connect(sTrackBar1, &QSlider::valueChanged, this, &TForm1::describeSoundBars);
    connect(sTrackBar2, &QSlider::valueChanged, this, &TForm1::describeSoundBars);
    connect(sComboBox7, &QComboBox::currentIndexChanged, this, [this] { runHandler([this] { sComboBox7Change(); }); });
    connect(sSpeedButton11, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton11Click(); }); });
    connect(sSpeedButton12, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton12Click(); }); });
    connect(sSpeedButton13, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton13Click(); }); });
    connect(sSpeedButton14, &QToolButton::clicked, this, [this] { runHandler([this] { FlipBoard(); }); });
    new LabelClick(sLabel5, [this] { runHandler([this] { sLabel5Click(); }); });
}

// Names a listener understands: what each control sets, and for the bars
// their position in plain words, since the volume bar counts from -127
// (loudest) to 0 (silent).
void TForm1::nameSoundControls()
{
    sLabel1->setBuddy(sComboBox7);
    sComboBox7->setAccessibleName(QStringLiteral("Инструмент"));
    sComboBox7->setAccessibleDescription(
        QStringLiteral("Инструмент General MIDI, которым звучат аккорды и струны; номер перед точкой — номер программы"));
    sTrackBar1->setAccessibleName(QStringLiteral("Громкость"));
    sTrackBar2->setAccessibleName(QStringLiteral("Скорость перебора"));
    sSpeedButton12->setAccessibleName(QStringLiteral("Звук"));
    sSpeedButton11->setAccessibleDescription(QStringLiteral("Увеличить скорость перебора: пауза между струнами на 5 мс короче"));
    sSpeedButton13->setAccessibleDescription(QStringLiteral("Уменьшить скорость перебора: пауза между струнами на 5 мс длиннее"));
    describeSoundBars();
}

void TForm1::describeSoundBars()
{
    const bool muted = m_midiPlayer && m_midiPlayer->muted;
    const int loudness = -sTrackBar1->value();
    sTrackBar1->setAccessibleDescription(
        muted ? QStringLiteral("Звук выключен кнопкой «Звук»; громкость %1 из 127").arg(loudness)
              : QStringLiteral("Громкость %1 из 127; выше — громче, внизу тишина").arg(loudness));
    sSpeedButton12->setAccessibleDescription(muted ? QStringLiteral("Звук выключен; нажмите, чтобы включить")
                                                   : QStringLiteral("Звук включён; нажмите, чтобы выключить"));
    sTrackBar2->setAccessibleDescription(
        QStringLiteral("Пауза между струнами %1 мс; выше — быстрее").arg(sTrackBar2->value()));
}

void TForm1::FillInstrumentList()
{
    // The list fills without announcing a change: the first program change
    // goes out from OpenOutput, once the settings have chosen the item.
    {
        const QSignalBlocker quiet(sComboBox7);
        sComboBox7->addItems(strunova::instrumentItemTexts());
        sComboBox7->setCurrentIndex(strunova::SettingsValues().inst);
    }

    // The resource library is open by now; the group's glyphs come from it.
    // A missing glyph leaves the button with its text.
    const std::pair<QToolButton *, QString> glyphs[] = {
        {sSpeedButton11, QStringLiteral("SPEED_UP")},
        {sSpeedButton13, QStringLiteral("SPEED_DOWN")},
        {sSpeedButton14, QStringLiteral("FLIP")},
        {sSpeedButton12, QStringLiteral("audioon")},
    };
    for (const auto &[button, name] : glyphs) {
        if (resLibrary.contains(name)) {
            button->setIcon(QIcon(resLibrary.pixmap(name)));
            button->setText(QString());
        }
    }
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
    });
    m_midiPlayer = std::make_unique<strunova::TMidiPlayer>(*output, [this] { return sTrackBar1->value(); });
    m_midiPlayer->SelectInstrument(sComboBox7->currentIndex());
    m_midiPlayer->SetOpenStringNotes();
}

void TForm1::sComboBox7Change()
{
    if (m_midiPlayer)
        m_midiPlayer->SelectInstrument(sComboBox7->currentIndex());
}

void TForm1::sSpeedButton11Click()
{
    sTrackBar2->setValue(strunova::StepSpeed(sTrackBar2->value(), -strunova::SpeedStep));
}

void TForm1::sSpeedButton13Click()
{
    sTrackBar2->setValue(strunova::StepSpeed(sTrackBar2->value(), strunova::SpeedStep));
}

void TForm1::sSpeedButton12Click()
{
    if (!m_midiPlayer)
        return;
    // The volume changes before the picture is fetched, so a missing picture
    // is reported without leaving the sound half switched.
    sTrackBar1->setValue(strunova::ToggleMute(*m_midiPlayer, sTrackBar1->value()));
    describeSoundBars();
    sSpeedButton12->setIcon(QIcon(resLibrary.pixmap(m_midiPlayer->muted ? QStringLiteral("audiooff")
                                                                       : QStringLiteral("audioon"))));
    sSpeedButton12->setText(QString());
}

void TForm1::sLabel5Click()
{
    sSpeedButton14->click();
}

void TForm1::StrumChord(const strunova::TChordRecord &record)
{
    Q_EMIT strumStarted(record);
    if (m_grid)
        m_grid->setShownChord(QStringLiteral("Аккорд %1 (%2), вариант %3 из %4")
                                .arg(strunova::chordName(record, *this), record.fingering.tablature())
                                .arg(record.variantNumber)
                                .arg(record.variantCount));
    Form1StrumPort port(*this);
    // Without a player the strum still marks the grid, over the open strings
    // of the chord base's instrument.
    strunova::OpenStringWords openStrings = strunova::openStringWords(strunova::standardGuitar());
    strunova::StringWords scratch(openStrings.size(), 0);
    strunova::StringWords &currentNotes = m_midiPlayer ? m_midiPlayer->currentNotes : scratch;
    if (m_midiPlayer)
        openStrings = m_midiPlayer->openStringNotes;
    strunova::strumChord(record, openStrings, currentNotes, port);
}
