/*
 * Lists the host's chord progression as checkable rows, builds a PracticeSchedule from the rows
 * checked and the settings shown, and hands it to a PracticePlayer; a precise timer then pumps the
 * player and mirrors each Position it returns onto the diagrams, beat dots, place bar, tempo label
 * and list. Play, or Space, runs playClick, which starts the player and the timer; each tick goes
 * through pump to follow and markSounding, and the end of play or a stop goes through showStopped,
 * which unlocks the controls and redraws the start view. Indexes from the schedule and from
 * Position point into m_chords, so m_chords must match the rows before any schedule is built.
 * Progression changes that arrive while playing only set m_listStale, and are applied once play
 * stops.
 */
#include "ui/practice_window.h"

#include "app/error_report.h"
#include "app/ini_file.h"
#include "practice/practice_host.h"
#include "practice/practice_settings.h"
#include "sound/midi_output.h"

#include "chords/plural.h"
#include "ui/practice_views.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

using strunova::PracticeChord;
using strunova::PracticeOptions;
using strunova::runHandler;

namespace {

// Texts used by several methods: the button's two labels, the row shown for a gap, and the
// captions and words of the two diagrams.
const QString PlayText = QCoreApplication::translate("PracticeWindow", "Играть");
const QString StopText = QCoreApplication::translate("PracticeWindow", "Стоп");
const QString GapText = QCoreApplication::translate("PracticeWindow", "— пауза —");
const QString NowCaption = QCoreApplication::translate("PracticeWindow", "Сейчас");
const QString NextCaption = QCoreApplication::translate("PracticeWindow", "Дальше");
const QString StartCaption = QCoreApplication::translate("PracticeWindow", "Начало");
const QString CountInWord = QCoreApplication::translate("PracticeWindow", "Счёт");
const QString EndWord = QCoreApplication::translate("PracticeWindow", "Конец");
// The scale of each diagram's picture it asks room for.
constexpr double NowScale = 1.6;
constexpr double NextScale = 1.0;

// "Am  (X 0 2 2 1 0)"; a chord on another instrument names it, as a list
// may mix them: "C  (0 0 0 3)  Укулеле".
QString rowText(const PracticeChord &chord)
{
    // A gap row shows only the pause text, with no name or tablature.
    if (chord.gap)
        return GapText;
    const QString text = QStringLiteral("%1  (%2)").arg(chord.name, chord.shownTab);
    // The instrument's name is added only for chords not on the standard guitar, so a list that is
    // all guitar stays short.
    return chord.onStandardGuitar() ? text : text + QStringLiteral("  ") + chord.instrument.name;
}

// A triangle pointing at the row sounding.
QIcon playMark(const QColor &colour, int size)
{
    // The icon is square, and the triangle is inset by 15% of its side: at size 20 the inset is 3,
    // so the points are (3,3), (17,10) and (3,17), pointing right.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double inset = size * 0.15;
    painter.drawPolygon(QPolygonF{{inset, inset}, {size - inset, size / 2.0}, {inset, size - inset}});
    return QIcon(picture);
}

// Gives the place bar's spoken name; for example, placeText(3, 12) reads "3 из 12".
QString placeText(int place, int count)
{
    return QCoreApplication::translate("PracticeWindow", "%1 из %2").arg(place).arg(count);
}


// Space plays and stops from anywhere in the window: the focused control
// (a check box, a spin box, the list) would otherwise take it for itself.
class SpaceToWindow : public QObject {
public:
    // The filter is installed on the whole application so that it sees key events for any widget,
    // including popups. It is parented to the window, so it is destroyed along with the window.
    explicit SpaceToWindow(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a ShortcutOverride sent to a widget inside this window is handled; events for other
        // windows and for non-widgets pass on untouched.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Space with a modifier, such as Shift+Space, still reaches the focused control.
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        event->ignore(); // not overridden: the window's shortcut takes it
        // Returning true keeps the focused control from seeing the override, so it cannot claim
        // the key as typed input.
        return true;
    }

private:
    QWidget *m_window;
};

} // namespace

// The velocity is passed as a lambda that reads the host on each call, so a velocity change
// reaches the player without a restart. The handlers are wired before setOptions runs, so the
// stored settings flow through optionsChanged. At that point m_chords is still empty; showEvent
// fills it.
PracticeWindow::PracticeWindow(strunova::PracticeHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window), m_host(host), m_player(host.output(), [&host] { return host.velocity(); })
{
    setObjectName(QStringLiteral("Practice"));
    setWindowTitle(QCoreApplication::translate("PracticeWindow", "Практика"));
    createControls();
    layOut();
    wireHandlers();
    setOptions(strunova::readPracticeOptions(host.settingsFile()));
    // Any other sound the host starts stops practice, so the two never play over each other.
    m_host.whenSoundStarts([this] { stopPlaying(); });
    // While playing, refreshList only marks the list stale; the rebuild waits for the stop.
    m_host.whenProgressionChanges(this, [this] { refreshList(); });
}

PracticeWindow::~PracticeWindow()
{
    // Stops the player so that nothing keeps sounding once the window's members are gone.
    m_player.stop();
}

void PracticeWindow::createControls()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("practiceList"));
    m_list->setAccessibleName(QCoreApplication::translate("PracticeWindow", "Аккорды для практики"));
    m_list->setAccessibleDescription(
        QStringLiteral("Аккорды из списка печати по порядку. Отметьте строки, чтобы играть только их; "
                       "без отметок играет весь список. Ввод отмечает строку."));
    // The selection is separate from the check marks: only the check marks choose the rows played.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumWidth(160);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_nowView = new PracticeChordView(NowCaption, NowScale, this);
    m_nowView->setObjectName(QStringLiteral("nowChord"));
    m_nextView = new PracticeChordView(NextCaption, NextScale, this);
    m_nextView->setObjectName(QStringLiteral("nextChord"));
    m_beats = new PracticeBeatDots(this);
    m_beats->setObjectName(QStringLiteral("beatDots"));

    m_place = new QProgressBar(this);
    m_place->setObjectName(QStringLiteral("place"));
    // Qt fills in %v and %m with the bar's value and maximum, for example "3 из 12".
    m_place->setFormat(QCoreApplication::translate("PracticeWindow", "%v из %m"));
    m_place->setTextVisible(true);
    m_place->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Место звучащего аккорда в том, что играется"));

    m_tempoNow = new QLabel(this);
    m_tempoNow->setObjectName(QStringLiteral("tempoNow"));
    m_tempoNow->setAlignment(Qt::AlignCenter);
    QFont big = m_tempoNow->font();
    big.setPixelSize(18);
    big.setBold(true);
    m_tempoNow->setFont(big);
    m_tempoNow->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Темп, который звучит, с ускорением"));

    // Builds a spin box with a name, a range and an accessible name; the caller adds any suffix
    // and description.
    const auto spin = [this](const QString &name, const QString &accessible, int minimum, int maximum) {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(minimum, maximum);
        box->setAccessibleName(accessible);
        // A typed number applies once typed in full, not at each digit.
        box->setKeyboardTracking(false);
        return box;
    };
    m_tempo = spin(QStringLiteral("tempo"), QCoreApplication::translate("PracticeWindow", "Темп"), PracticeOptions::MinTempo,
                   PracticeOptions::MaxTempo);
    m_tempo->setSuffix(QCoreApplication::translate("PracticeWindow", " уд/мин"));
    m_tempo->setAccessibleDescription(
        QCoreApplication::translate("PracticeWindow", "Долей в минуту, от 40 до 240; меняется и во время игры, со следующей доли"));
    m_beatsPerChord = spin(QStringLiteral("beatsPerChord"), QCoreApplication::translate("PracticeWindow", "Долей на аккорд"),
                           PracticeOptions::MinBeatsPerChord, PracticeOptions::MaxBeatsPerChord);
    m_beatsPerChord->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Сколько долей звучит каждый аккорд, от 1 до 8"));

    m_pattern = new QComboBox(this);
    m_pattern->setObjectName(QStringLiteral("pattern"));
    // The order of these items must match StrumPattern, because options() and setOptions convert
    // between index and pattern with a plain cast.
    m_pattern->addItems({QCoreApplication::translate("PracticeWindow", "Вниз"), QCoreApplication::translate("PracticeWindow", "Вниз-вверх"), QCoreApplication::translate("PracticeWindow", "Бас-аккорд")});
    m_pattern->setAccessibleName(QCoreApplication::translate("PracticeWindow", "Рисунок"));
    m_pattern->setAccessibleDescription(
        QStringLiteral("Вниз: удар вниз на каждую долю; Вниз-вверх: вниз на долю и вверх между долями; "
                       "Бас-аккорд: нижняя нота на первую долю, аккорд на остальные"));

    const auto check = [this](const QString &name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(name);
        box->setAccessibleName(text);
        return box;
    };
    m_countIn = check(QStringLiteral("countIn"), QCoreApplication::translate("PracticeWindow", "Счёт перед началом"));
    m_countIn->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Такт щелчков перед первым аккордом"));
    m_loop = check(QStringLiteral("loop"), QCoreApplication::translate("PracticeWindow", "По кругу"));
    m_loop->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "После последнего аккорда начать снова"));
    m_metronome = check(QStringLiteral("metronome"), QCoreApplication::translate("PracticeWindow", "Метроном"));
    m_metronome->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Щелчок на каждую долю"));

    m_ramp = check(QStringLiteral("ramp"), QCoreApplication::translate("PracticeWindow", "Ускорять"));
    m_ramp->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Поднимать темп после кругов по списку; нужен «По кругу»"));
    m_rampStep = spin(QStringLiteral("rampStep"), QCoreApplication::translate("PracticeWindow", "Ускорять на"), PracticeOptions::MinRampStep,
                      PracticeOptions::MaxRampStep);
    m_rampStep->setSuffix(QCoreApplication::translate("PracticeWindow", " уд/мин"));
    m_rampStep->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "На сколько долей в минуту поднять темп, от 1 до 20"));
    m_rampEvery = spin(QStringLiteral("rampEvery"), QCoreApplication::translate("PracticeWindow", "Ускорять каждые"),
                       PracticeOptions::MinRampEvery, PracticeOptions::MaxRampEvery);
    m_rampEvery->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Через сколько кругов поднимать темп, от 1 до 8"));
    m_rampTop = spin(QStringLiteral("rampTop"), QCoreApplication::translate("PracticeWindow", "Ускорять до"), PracticeOptions::MinTempo,
                     PracticeOptions::MaxTempo);
    m_rampTop->setSuffix(QCoreApplication::translate("PracticeWindow", " уд/мин"));
    m_rampTop->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Выше этого темпа не поднимать, от 40 до 240"));

    m_play = new QPushButton(PlayText, this);
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setAccessibleName(PlayText);
    m_play->setAccessibleDescription(QCoreApplication::translate("PracticeWindow", "Пробел тоже играет и останавливает; Esc закрывает окно"));
    m_play->setMinimumWidth(90);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("practiceStatus"));
    m_status->setWordWrap(true);
    m_status->setAccessibleName(QCoreApplication::translate("PracticeWindow", "Состояние"));

    // The interval comes from PumpIntervalMs. A precise timer keeps the ticks close to that
    // interval, so the lit beat lags the sound by at most about one tick.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("practiceTimer"));
    m_timer->setInterval(PumpIntervalMs);
    m_timer->setTimerType(Qt::PreciseTimer);
}

// The list down the left; on the right the chord sounding (with its beats)
// and the next one (with the tempo), the place across both, and the
// settings under them. The diagrams take whatever room the window gives.
void PracticeWindow::layOut()
{
    // Sets the label's buddy so that the & mnemonic in its text moves focus to the field.
    const auto caption = [this](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        return label;
    };

    // The beats under the chord sounding, the tempo under the next one.
    auto *diagrams = new QGridLayout;
    diagrams->addWidget(m_nowView, 0, 0);
    diagrams->addWidget(m_nextView, 0, 1);
    diagrams->addWidget(m_beats, 1, 0);
    diagrams->addWidget(m_tempoNow, 1, 1);
    // The diagram columns get a 3:2 share of the width, so the chord sounding is drawn wider than
    // the next one.
    diagrams->setColumnStretch(0, 3);
    diagrams->setColumnStretch(1, 2);
    diagrams->setRowStretch(0, 1);

    auto *settings = new QGridLayout;
    settings->setHorizontalSpacing(8);
    settings->addWidget(caption(QCoreApplication::translate("PracticeWindow", "&Темп"), m_tempo), 0, 0);
    settings->addWidget(m_tempo, 0, 1);
    settings->addWidget(caption(QCoreApplication::translate("PracticeWindow", "&Долей на аккорд"), m_beatsPerChord), 0, 2);
    settings->addWidget(m_beatsPerChord, 0, 3);
    settings->addWidget(caption(QCoreApplication::translate("PracticeWindow", "&Рисунок"), m_pattern), 0, 4);
    settings->addWidget(m_pattern, 0, 5);
    settings->addWidget(m_countIn, 1, 0, 1, 2);
    settings->addWidget(m_loop, 1, 2, 1, 2);
    settings->addWidget(m_metronome, 1, 4, 1, 2);

    auto *ramp = new QHBoxLayout;
    ramp->setSpacing(5);
    ramp->addWidget(m_ramp);
    ramp->addWidget(caption(QCoreApplication::translate("PracticeWindow", "на"), m_rampStep));
    ramp->addWidget(m_rampStep);
    ramp->addSpacing(8);
    ramp->addWidget(caption(QCoreApplication::translate("PracticeWindow", "каждые"), m_rampEvery));
    ramp->addWidget(m_rampEvery);
    ramp->addSpacing(8);
    ramp->addWidget(caption(QCoreApplication::translate("PracticeWindow", "до"), m_rampTop));
    ramp->addWidget(m_rampTop);
    ramp->addStretch(1);
    // The ramp row spans all six settings columns, and the stretch in column 5 takes up the spare
    // width.
    settings->addLayout(ramp, 2, 0, 1, 6);
    settings->setColumnStretch(5, 1);

    auto *playRow = new QHBoxLayout;
    playRow->addWidget(m_play);
    playRow->addWidget(m_status, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(diagrams, 1);
    right->addWidget(m_place);
    right->addLayout(settings);
    right->addLayout(playRow);

    auto *layout = new QHBoxLayout(this);
    // The list gets one part of the width and the right side three parts.
    layout->addWidget(m_list, 1);
    layout->addLayout(right, 3);
    resize(780, 560);
}

void PracticeWindow::wireHandlers()
{
    connect(m_play, &QPushButton::clicked, this, [this] { runHandler([this] { playClick(); }); });
    connect(m_timer, &QTimer::timeout, this, [this] { runHandler([this] { pump(); }); });
    // The window shortcut fires from any control in the window; SpaceToWindow makes sure a focused
    // control does not take the key first.
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, [this] { runHandler([this] { playClick(); }); });
    new SpaceToWindow(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { close(); });

    // What may change while playing goes to the player from its next beat.
    const auto changed = [this] { runHandler([this] { optionsChanged(); }); };
    // Every setting is wired to optionsChanged, including the ones that setPlayingControls
    // disables during play; those cannot change while playing anyway.
    for (QSpinBox *box : {m_tempo, m_rampStep, m_rampEvery, m_rampTop, m_beatsPerChord})
        connect(box, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox *box : {m_metronome, m_ramp, m_loop, m_countIn})
        connect(box, &QCheckBox::toggled, this, changed);
    connect(m_pattern, &QComboBox::currentIndexChanged, this, changed);

    // markSounding's changes to a row also raise itemChanged during play; the isPlaying test stops
    // them from redrawing the start view.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!isPlaying())
            showReady();
    });
    // Enter (or a double click) checks and unchecks a row, as its box does.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // During play the checkable flag is removed, so Enter changes nothing then.
        if (!isPlaying() && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

PracticeOptions PracticeWindow::options() const
{
    PracticeOptions options;
    options.tempo = m_tempo->value();
    options.beatsPerChord = m_beatsPerChord->value();
    // A combo box with no current item reports -1; the clamp turns that into the first pattern.
    options.pattern = strunova::StrumPattern(qBound(0, m_pattern->currentIndex(), strunova::StrumPatternCount - 1));
    options.countIn = m_countIn->isChecked();
    options.loop = m_loop->isChecked();
    options.metronome = m_metronome->isChecked();
    options.ramp = m_ramp->isChecked();
    options.rampStep = m_rampStep->value();
    options.rampEvery = m_rampEvery->value();
    options.rampTop = m_rampTop->value();
    return options;
}

void PracticeWindow::setOptions(const PracticeOptions &options)
{
    m_tempo->setValue(options.tempo);
    m_beatsPerChord->setValue(options.beatsPerChord);
    m_pattern->setCurrentIndex(int(options.pattern));
    m_countIn->setChecked(options.countIn);
    m_loop->setChecked(options.loop);
    m_metronome->setChecked(options.metronome);
    m_ramp->setChecked(options.ramp);
    m_rampStep->setValue(options.rampStep);
    m_rampEvery->setValue(options.rampEvery);
    m_rampTop->setValue(options.rampTop);
    // Called directly because a setter that leaves its value unchanged emits no signal, and the
    // suffix, the ramp fields and the start view must still be brought up to date.
    optionsChanged();
}

void PracticeWindow::optionsChanged()
{
    // The suffix is the noun for rounds in the plural form that agrees with the value.
    m_rampEvery->setSuffix(u' ' + strunova::pluralForm(m_rampEvery->value(), strunova::nouns::Round));
    // The ramp's three fields are usable only while "Ускорять" is checked.
    for (QWidget *part : std::initializer_list<QWidget *>{m_rampStep, m_rampEvery, m_rampTop})
        part->setEnabled(m_ramp->isChecked());
    // During play the new options go to the player; when stopped, the start view is redrawn with
    // them.
    if (isPlaying())
        m_player.change(options());
    else
        showReady();
}

bool PracticeWindow::isPlaying() const
{
    return m_player.isPlaying();
}

std::vector<int> PracticeWindow::checkedRows() const
{
    // Rows come out in ascending order, so the schedule keeps the list's order.
    std::vector<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            rows.push_back(row);
    }
    return rows;
}

// The list follows the print list. Rows whose chord is still there keep
// their check marks; while playing, the list waits for the stop.
void PracticeWindow::refreshList()
{
    if (isPlaying()) {
        m_listStale = true;
        return;
    }
    m_listStale = false;
    // Check marks are matched by row text and counted, so duplicates are handled: if two identical
    // rows were checked and the new list has three, the first two are checked and the third is
    // not.
    std::map<QString, int> checked; // row text -> rows checked with it
    for (int row : checkedRows())
        ++checked[m_list->item(row)->text()];
    m_chords = m_host.progression();
    // Blocks itemChanged while rows are added; otherwise showReady would run once per row. It runs
    // once, at the end.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // The old rows are gone, so no row is marked as sounding any more.
    m_soundingRow = -1;
    for (const PracticeChord &chord : m_chords) {
        auto *item = new QListWidgetItem(rowText(chord), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        int &left = checked[item->text()];
        item->setCheckState(left > 0 ? Qt::Checked : Qt::Unchecked);
        left = std::max(0, left - 1);
    }
    showReady();
}

void PracticeWindow::playClick()
{
    if (isPlaying()) {
        stopPlaying();
        return;
    }
    // The list is rebuilt when a change was deferred during play, or when its rows no longer match
    // m_chords, so that the schedule's indexes point at the rows shown.
    if (m_listStale || m_chords.size() != size_t(m_list->count()))
        refreshList();
    const strunova::PracticeSchedule schedule(m_chords, options(), checkedRows());
    // No chord would sound. With nothing checked, the schedule covers the whole list, so the
    // message speaks of the print list; with rows checked, those rows hold only pauses.
    if (schedule.nextSoundingChord(-1) < 0) {
        showStopped(m_chords.empty() || checkedRows().empty()
                        ? QCoreApplication::translate("PracticeWindow", "В списке печати нет аккордов: найдите аккорд и добавьте его кнопкой «+».")
                        : QCoreApplication::translate("PracticeWindow", "В отмеченных строках только паузы: отметьте аккорд."));
        return;
    }
    // m_shown is reset so that the first follow redraws everything. The pump right after starting
    // the timer shows the first beat without waiting one interval.
    m_player.start(schedule);
    m_shown = {};
    setPlayingControls(true);
    m_play->setText(StopText);
    m_play->setAccessibleName(StopText);
    m_status->setText(QCoreApplication::translate("PracticeWindow", "Играет. Пробел — стоп, Esc — закрыть."));
    m_timer->start();
    pump();
}

void PracticeWindow::stopPlaying()
{
    // Returns early when idle, so a hide, a close or the host's callback does not wipe a status
    // such as "Сыграно до конца."
    if (!isPlaying())
        return;
    m_player.stop();
    showStopped(QString());
}

// While playing, what decides which chord falls on which beat stays as it
// started: the beats per chord, the count-in, the loop and the rows checked.
void PracticeWindow::setPlayingControls(bool playing)
{
    // Tempo, pattern, metronome and ramp stay enabled, because optionsChanged passes them to the
    // player during play.
    for (QWidget *control : std::initializer_list<QWidget *>{m_beatsPerChord, m_countIn, m_loop})
        control->setEnabled(!playing);
    // Blocked so that the flag changes do not raise itemChanged for every row.
    const QSignalBlocker quiet(m_list);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        item->setFlags(playing ? item->flags() & ~Qt::ItemIsUserCheckable : item->flags() | Qt::ItemIsUserCheckable);
    }
}

void PracticeWindow::showStopped(const QString &status)
{
    // The timer stops first, so no pump runs after the player has stopped.
    m_timer->stop();
    setPlayingControls(false);
    m_play->setText(PlayText);
    m_play->setAccessibleName(PlayText);
    m_status->setText(status);
    m_shown = {};
    markSounding(-1);
    // A progression change deferred during play is applied now; refreshList ends in showReady
    // itself.
    if (m_listStale)
        refreshList();
    else
        showReady();
}

void PracticeWindow::showReady()
{
    // While playing, the views follow the player instead of the start view.
    if (isPlaying())
        return;
    const strunova::PracticeSchedule ready(m_chords, options(), checkedRows());
    const int first = ready.nextSoundingChord(-1);
    // The second chord is looked up only when a first exists; -1 stands for none in both.
    const int second = first >= 0 ? ready.nextSoundingChord(first) : -1;
    m_nowView->setCaption(StartCaption);
    if (first >= 0)
        m_nowView->showChord(m_chords[size_t(first)]);
    else
        m_nowView->showWord(QString());
    m_nextView->setCaption(NextCaption);
    // When the schedule gives the first chord again as its successor, the next box stays blank
    // rather than repeating the start chord.
    if (second >= 0 && second != first)
        m_nextView->showChord(m_chords[size_t(second)]);
    else
        m_nextView->showWord(QString());
    m_beats->setBeats(ready.options().beatsPerChord, -1, false);
    // The maximum is at least 1: a bar with minimum and maximum both 0 shows Qt's busy indicator
    // instead of "0 из 0".
    m_place->setMaximum(std::max(ready.stepCount(), 1));
    m_place->setValue(0);
    m_place->setAccessibleName(placeText(0, ready.stepCount()));
    m_tempoNow->setText(QCoreApplication::translate("PracticeWindow", "%1 уд/мин").arg(ready.options().tempo));
    m_tempoNow->setAccessibleName(QCoreApplication::translate("PracticeWindow", "Темп: %1").arg(ready.options().tempo));
}

void PracticeWindow::pump()
{
    if (!isPlaying())
        return;
    // The player reports the position now being heard; playing is false once it has finished.
    const strunova::PracticePlayer::Position where = m_player.pump();
    if (!where.playing) {
        showStopped(QCoreApplication::translate("PracticeWindow", "Сыграно до конца."));
        return;
    }
    follow(where);
}

// The window catches up with what is heard: the beat lit, the tempo, the
// place, the two diagrams, the row sounding and the main window's board.
void PracticeWindow::follow(const strunova::PracticePlayer::Position &where)
{
    // Most ticks fall between beats and return an unchanged position, so nothing is redrawn.
    if (where == m_shown)
        return;
    // The diagrams are redrawn only when the chord, the next chord or the count-in changes, or on
    // the first position after a start, because m_shown was reset to a value that is not playing.
    const bool chordChanged = where.chord != m_shown.chord || where.countIn != m_shown.countIn
                              || where.next != m_shown.next || !m_shown.playing;
    m_shown = where;
    m_beats->setBeats(where.beatsInBar, where.beatInBar, where.countIn);
    m_tempoNow->setText(QCoreApplication::translate("PracticeWindow", "%1 уд/мин").arg(where.tempo));
    m_tempoNow->setAccessibleName(QCoreApplication::translate("PracticeWindow", "Темп: %1").arg(where.tempo));
    m_place->setMaximum(std::max(where.steps, 1));
    // Steps count from 0 but are shown from 1: step 0 of 12 reads "1 из 12".
    m_place->setValue(where.step + 1);
    m_place->setAccessibleName(placeText(where.step + 1, where.steps));
    if (!chordChanged)
        return;
    m_nowView->setCaption(NowCaption);
    if (where.chord >= 0)
        m_nowView->showChord(m_chords[size_t(where.chord)]);
    else
        m_nowView->showWord(where.countIn ? CountInWord : QString());
    if (where.next >= 0)
        m_nextView->showChord(m_chords[size_t(where.next)]);
    else
        m_nextView->showWord(EndWord);
    // The count-in and gaps leave the row mark and the main board as they were; a chord that
    // repeats its row is not marked again.
    if (where.chord < 0 || where.chord == m_soundingRow)
        return;
    markSounding(where.chord);
    // The main window's board shows the chord as it is heard.
    m_host.showChord(m_chords[size_t(where.chord)]);
}

// The row sounding is marked, not selected: the selection stays the user's.
void PracticeWindow::markSounding(int row)
{
    // The range check guards an index left over from an older list. Clearing the four roles
    // returns the row to its default look.
    if (m_soundingRow >= 0 && m_soundingRow < m_list->count()) {
        QListWidgetItem *item = m_list->item(m_soundingRow);
        for (int role : {Qt::BackgroundRole, Qt::FontRole, Qt::DecorationRole, Qt::AccessibleDescriptionRole})
            item->setData(role, QVariant());
    }
    // A row outside the list is treated as -1, which leaves no row marked.
    m_soundingRow = row >= 0 && row < m_list->count() ? row : -1;
    if (m_soundingRow < 0)
        return;
    // In the colour of the beat lit, with a play mark: unlike the selection.
    QListWidgetItem *item = m_list->item(m_soundingRow);
    // The colour is read through the property, so a skin's qproperty-litColour also colours the
    // row.
    const QColor lit = m_beats->property("litColour").value<QColor>();
    QColor mark = lit;
    // An alpha of 70 out of 255, about 27%, tints the row but keeps its text readable.
    mark.setAlpha(70);
    item->setBackground(mark);
    // The icon is as tall as a line of the list's font.
    item->setIcon(playMark(lit, m_list->fontMetrics().height()));
    QFont bold = m_list->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setData(Qt::AccessibleDescriptionRole, QCoreApplication::translate("PracticeWindow", "звучит"));
    // The list scrolls so that the sounding row stays in view as play moves down it.
    m_list->scrollToItem(item);
}

// While the window is open the synthesiser may run with its longer buffer:
// switched here rather than at "Играть" and "Стоп", so the switch, which
// cuts what is still in the buffer, falls where nothing is playing.
void PracticeWindow::showEvent(QShowEvent *event)
{
    // The list is rebuilt from the current progression each time the window is shown.
    refreshList();
    m_host.output().setPlacingAhead(true);
    QWidget::showEvent(event);
}

void PracticeWindow::hideEvent(QHideEvent *event)
{
    // Play stops before placing-ahead is switched off, so the buffer cut happens while nothing is
    // sounding.
    stopPlaying();
    m_host.output().setPlacingAhead(false);
    QWidget::hideEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    // Close stops play as well; a second stop from the hide that follows is harmless, because
    // stopPlaying returns early when idle.
    stopPlaying();
    QWidget::closeEvent(event);
}
