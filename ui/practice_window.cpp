#include "ui/practice_window.h"

#include "app/error_report.h"
#include "app/ini_file.h"
#include "practice/practice_host.h"
#include "practice/practice_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using strunova::PracticeChord;
using strunova::PracticeOptions;
using strunova::runHandler;

namespace {

const QString PlayText = QStringLiteral("Играть");
const QString StopText = QStringLiteral("Стоп");
const QString GapText = QStringLiteral("— пауза —");

// Space plays and stops from anywhere in the window: the focused control
// (a check box, a spin box, the list) would otherwise take it for itself.
class SpaceToWindow : public QObject {
public:
    explicit SpaceToWindow(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        event->ignore(); // not overridden: the window's shortcut takes it
        return true;
    }

private:
    QWidget *m_window;
};

} // namespace

PracticeWindow::PracticeWindow(strunova::PracticeHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window), m_host(host), m_player(host.output(), [&host] { return host.velocity(); })
{
    setObjectName(QStringLiteral("Practice"));
    setWindowTitle(QStringLiteral("Практика"));
    createControls();
    wireHandlers();
    setOptions(strunova::readPracticeOptions(host.settingsFile()));
    m_host.whenSoundStarts([this] { stopPlaying(); });
}

PracticeWindow::~PracticeWindow()
{
    m_player.stop();
}

void PracticeWindow::createControls()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("practiceList"));
    m_list->setAccessibleName(QStringLiteral("Аккорды для практики"));
    m_list->setAccessibleDescription(QStringLiteral("Аккорды из списка печати по порядку; играющий выделен"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumWidth(180);

    const auto spin = [this](const QString &name, const QString &accessible, int minimum, int maximum) {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(minimum, maximum);
        box->setAccessibleName(accessible);
        return box;
    };
    m_tempo = spin(QStringLiteral("tempo"), QStringLiteral("Темп"), PracticeOptions::MinTempo,
                   PracticeOptions::MaxTempo);
    m_tempo->setSuffix(QStringLiteral(" ударов в минуту"));
    m_tempo->setAccessibleDescription(QStringLiteral("Долей в минуту, от 40 до 240"));
    m_beats = spin(QStringLiteral("beatsPerChord"), QStringLiteral("Долей на аккорд"),
                   PracticeOptions::MinBeatsPerChord, PracticeOptions::MaxBeatsPerChord);
    m_beats->setAccessibleDescription(QStringLiteral("Сколько долей звучит каждый аккорд, от 1 до 8"));

    m_pattern = new QComboBox(this);
    m_pattern->setObjectName(QStringLiteral("pattern"));
    m_pattern->addItems({QStringLiteral("Вниз"), QStringLiteral("Вниз-вверх"), QStringLiteral("Бас-аккорд")});
    m_pattern->setAccessibleName(QStringLiteral("Рисунок"));
    m_pattern->setAccessibleDescription(
        QStringLiteral("Вниз: удар вниз на каждую долю; Вниз-вверх: вниз на долю и вверх между долями; "
                       "Бас-аккорд: нижняя нота на первую долю, аккорд на остальные"));

    const auto check = [this](const QString &name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(name);
        box->setAccessibleName(text);
        return box;
    };
    m_countIn = check(QStringLiteral("countIn"), QStringLiteral("Счёт перед началом"));
    m_countIn->setAccessibleDescription(QStringLiteral("Такт щелчков перед первым аккордом"));
    m_loop = check(QStringLiteral("loop"), QStringLiteral("По кругу"));
    m_loop->setAccessibleDescription(QStringLiteral("После последнего аккорда начать снова"));
    m_metronome = check(QStringLiteral("metronome"), QStringLiteral("Метроном"));
    m_metronome->setAccessibleDescription(QStringLiteral("Щелчок на каждую долю"));

    m_play = new QPushButton(PlayText, this);
    m_play->setObjectName(QStringLiteral("play"));
    m_play->setAccessibleName(PlayText);
    m_play->setAccessibleDescription(QStringLiteral("Пробел тоже играет и останавливает"));
    m_play->setDefault(true);

    m_now = new QLabel(this);
    m_now->setObjectName(QStringLiteral("nowPlaying"));
    QFont big = m_now->font();
    big.setPixelSize(22);
    big.setBold(true);
    m_now->setFont(big);
    m_next = new QLabel(this);
    m_next->setObjectName(QStringLiteral("nextChord"));
    QFont next = m_next->font();
    next.setPixelSize(16);
    m_next->setFont(next);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("practiceStatus"));
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    const auto labelled = [form](const QString &text, QWidget *field) {
        auto *label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    labelled(QStringLiteral("&Темп"), m_tempo);
    labelled(QStringLiteral("&Долей на аккорд"), m_beats);
    labelled(QStringLiteral("&Рисунок"), m_pattern);
    form->addRow(m_countIn);
    form->addRow(m_loop);
    form->addRow(m_metronome);
    form->addRow(m_play);

    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addSpacing(8);
    right->addWidget(m_now);
    right->addWidget(m_next);
    right->addWidget(m_status);
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(right);
    resize(460, 330);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("practiceTimer"));
    m_timer->setInterval(PumpIntervalMs);
    m_timer->setTimerType(Qt::PreciseTimer);
}

void PracticeWindow::wireHandlers()
{
    connect(m_play, &QPushButton::clicked, this, [this] { runHandler([this] { playClick(); }); });
    connect(m_timer, &QTimer::timeout, this, [this] { runHandler([this] { pump(); }); });
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, [this] { runHandler([this] { playClick(); }); });
    new SpaceToWindow(this);
}

PracticeOptions PracticeWindow::options() const
{
    PracticeOptions options;
    options.tempo = m_tempo->value();
    options.beatsPerChord = m_beats->value();
    options.pattern = strunova::StrumPattern(qBound(0, m_pattern->currentIndex(), strunova::StrumPatternCount - 1));
    options.countIn = m_countIn->isChecked();
    options.loop = m_loop->isChecked();
    options.metronome = m_metronome->isChecked();
    return options;
}

void PracticeWindow::setOptions(const PracticeOptions &options)
{
    m_tempo->setValue(options.tempo);
    m_beats->setValue(options.beatsPerChord);
    m_pattern->setCurrentIndex(int(options.pattern));
    m_countIn->setChecked(options.countIn);
    m_loop->setChecked(options.loop);
    m_metronome->setChecked(options.metronome);
}

bool PracticeWindow::isPlaying() const
{
    return m_player.isPlaying();
}

QString PracticeWindow::chordName(int index) const
{
    if (index < 0 || index >= int(m_chords.size()))
        return QString();
    return m_chords[size_t(index)].gap ? GapText : m_chords[size_t(index)].name;
}

void PracticeWindow::refreshList()
{
    if (isPlaying())
        return;
    m_chords = m_host.progression();
    m_list->clear();
    for (const PracticeChord &chord : m_chords)
        m_list->addItem(chord.gap ? GapText : QStringLiteral("%1  (%2)").arg(chord.name, chord.shownTab));
}

void PracticeWindow::playClick()
{
    if (isPlaying()) {
        stopPlaying();
        return;
    }
    refreshList();
    const bool anySounds =
        std::any_of(m_chords.begin(), m_chords.end(), [](const PracticeChord &chord) { return chord.sounds(); });
    if (!anySounds) {
        showStopped(QStringLiteral("В списке печати нет аккордов: найдите аккорд и добавьте его кнопкой «+»."));
        return;
    }
    const strunova::PracticeSchedule schedule(m_chords, options());
    m_countInBeats = schedule.countInBeats();
    m_player.start(schedule);
    m_shown = {};
    for (QWidget *control : std::initializer_list<QWidget *>{m_tempo, m_beats, m_pattern, m_countIn, m_loop, m_metronome})
        control->setEnabled(false);
    m_play->setText(StopText);
    m_play->setAccessibleName(StopText);
    m_status->setText(QStringLiteral("Играет. Пробел или «Стоп» — остановить."));
    m_timer->start();
    pump();
}

void PracticeWindow::stopPlaying()
{
    if (!isPlaying())
        return;
    m_player.stop();
    showStopped(QStringLiteral("Остановлено."));
}

void PracticeWindow::showStopped(const QString &status)
{
    m_timer->stop();
    for (QWidget *control : std::initializer_list<QWidget *>{m_tempo, m_beats, m_pattern, m_countIn, m_loop, m_metronome})
        control->setEnabled(true);
    m_play->setText(PlayText);
    m_play->setAccessibleName(PlayText);
    m_status->setText(status);
    m_shown = {};
}

void PracticeWindow::pump()
{
    if (!isPlaying())
        return;
    const strunova::PracticePlayer::Position where = m_player.pump();
    if (!where.playing) {
        showStopped(QStringLiteral("Сыграно до конца."));
        m_now->clear();
        m_next->clear();
        return;
    }
    follow(where);
}

// The window catches up with the chord sounding: the list's selection, the
// main window's board, the names of this chord and the next.
void PracticeWindow::follow(const strunova::PracticePlayer::Position &where)
{
    const bool chordChanged = where.chord != m_shown.chord;
    const bool beatChanged = where.beat != m_shown.beat;
    if (!chordChanged && !beatChanged && where.next == m_shown.next)
        return;
    m_shown = where;
    if (where.countIn) {
        m_now->setText(where.beat < 0 ? QStringLiteral("Счёт…")
                                      : QStringLiteral("Счёт: %1 из %2").arg(where.beat + 1).arg(m_countInBeats));
    } else if (chordChanged) {
        m_now->setText(where.chord >= 0 ? QStringLiteral("Сейчас: %1").arg(chordName(where.chord)) : QString());
    }
    m_next->setText(where.next >= 0 ? QStringLiteral("Дальше: %1").arg(chordName(where.next)) : QString());
    if (!chordChanged || where.chord < 0)
        return;
    m_list->setCurrentRow(where.chord);
    m_host.showChord(m_chords[size_t(where.chord)]);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    refreshList();
    QWidget::showEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    stopPlaying();
    QWidget::closeEvent(event);
}
