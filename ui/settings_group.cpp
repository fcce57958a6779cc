#include "ui/settings_group.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "app/settings.h"
#include "model/main_window_model.h"
#include "sound/instruments.h"
#include "sound/sound_controls.h"
#include "shell/widget_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <functional>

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

SettingsGroup::SettingsGroup(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *parent)
    : QGroupBox(tr("НАСТРОЙКИ"), parent), m_model(model), m_resources(resources)
{
    setObjectName(QStringLiteral("sGroupBox2"));
    setGeometry(5, 260, 317, 132);
    createControls();
    nameSoundControls();
    wireHandlers();
}

void SettingsGroup::createControls()
{
    using namespace strunova::widgets;
    // Left column: instrument, strum direction, flip. Right: volume with the
    // sound button under it, speed with its two step buttons beside it.
    sLabel1 = makeLabel(this, QStringLiteral("sLabel1"), tr("Выбирите инструмент"), {10, 18, 190, 16});
    sComboBox7 = makeCombo(this, QStringLiteral("sComboBox7"), {10, 35, 190, 22}, tr("Список инструментов"));
    sComboBox7->setEditable(true);
    sComboBox7->setInsertPolicy(QComboBox::NoInsert);
    sComboBox7->setEditText(strunova::instrumentItemTexts().value(m_model.program()));

    sRadioButton1 = new QRadioButton(tr("Играть с 1 по 6 стр"), this);
    sRadioButton1->setObjectName(QStringLiteral("sRadioButton1"));
    sRadioButton1->setGeometry(10, 61, 190, 19);
    sRadioButton2 = new QRadioButton(tr("Играть с 6 по 1 стр"), this);
    sRadioButton2->setObjectName(QStringLiteral("sRadioButton2"));
    sRadioButton2->setGeometry(10, 81, 190, 19);
    showDirection();

    sSpeedButton14 = makeToolButton(this, QStringLiteral("sSpeedButton14"), {10, 104, 22, 22}, tr("Перевернуть гриф"));
    sLabel5 = makeLabel(this, QStringLiteral("sLabel5"), tr("Перевернуть гриф"), {36, 106, 160, 18});
    sLabel5->setCursor(Qt::PointingHandCursor);

    sTrackBar1 = makeVerticalBar(this, QStringLiteral("sTrackBar1"), {214, 16, 26, 84}, strunova::VolumeMinimum,
                                 strunova::VolumeMaximum, m_model.volume(), tr("Регулятор громкости"), true);
    sSpeedButton12 = makeToolButton(this, QStringLiteral("sSpeedButton12"), {214, 102, 26, 24}, tr("Вкл/Выкл звука"));

    sTrackBar2 = makeVerticalBar(this, QStringLiteral("sTrackBar2"), {248, 16, 26, 110}, strunova::SpeedMinimum,
                                 strunova::SpeedMaximum, m_model.speed(), tr("Регулятор скорости"));
    sSpeedButton11 = makeToolButton(this, QStringLiteral("sSpeedButton11"), {280, 30, 26, 26}, tr("Увеличить скорость"));
    sSpeedButton13 = makeToolButton(this, QStringLiteral("sSpeedButton13"), {280, 86, 26, 26}, tr("Уменьшить скорость"));
    // Text stands in until the glyphs arrive from the resource library.
    sSpeedButton11->setText(QStringLiteral("▲"));
    sSpeedButton13->setText(QStringLiteral("▼"));
    sSpeedButton12->setText(QStringLiteral("♪"));
    sSpeedButton14->setText(QStringLiteral("⇅"));
}

void SettingsGroup::wireHandlers()
{
    using Model = strunova::MainWindowModel;
    // What the user sets goes to the model; what the model holds, the
    // controls show.
    connect(sTrackBar1, &QSlider::valueChanged, &m_model, &Model::setVolume);
    connect(sTrackBar2, &QSlider::valueChanged, &m_model, &Model::setSpeed);
    connect(sComboBox7, &QComboBox::currentIndexChanged, &m_model, &Model::setProgram);
    connect(sRadioButton2, &QRadioButton::toggled, &m_model, &Model::setStrumsSixToOne);
    connect(&m_model, &Model::volumeChanged, sTrackBar1, &QSlider::setValue);
    connect(&m_model, &Model::speedChanged, sTrackBar2, &QSlider::setValue);
    connect(&m_model, &Model::programChanged, this, &SettingsGroup::showProgram);
    connect(&m_model, &Model::strumDirectionChanged, this, &SettingsGroup::showDirection);
    connect(&m_model, &Model::volumeChanged, this, &SettingsGroup::describeSoundBars);
    connect(&m_model, &Model::speedChanged, this, &SettingsGroup::describeSoundBars);
    connect(&m_model, &Model::mutedChanged, this, &SettingsGroup::describeSoundBars);
    connect(&m_model, &Model::settingsBoxShownChanged, this, [this](bool shown) { setHidden(!shown); });

    connect(sSpeedButton11, &QToolButton::clicked, this,
            [this] { runHandler([this] { m_model.stepSpeed(-strunova::SpeedStep); }); });
    connect(sSpeedButton13, &QToolButton::clicked, this,
            [this] { runHandler([this] { m_model.stepSpeed(strunova::SpeedStep); }); });
    connect(sSpeedButton12, &QToolButton::clicked, this, [this] { runHandler([this] { sSpeedButton12Click(); }); });
    connect(sSpeedButton14, &QToolButton::clicked, this, [this] { runHandler([this] { Q_EMIT flipRequested(); }); });
    new LabelClick(sLabel5, [this] { runHandler([this] { sSpeedButton14->click(); }); });
}

// The list shows the model's program without announcing it again.
void SettingsGroup::showProgram()
{
    const QSignalBlocker quiet(sComboBox7);
    sComboBox7->setCurrentIndex(m_model.program());
}

void SettingsGroup::showDirection()
{
    sRadioButton2->setChecked(m_model.strumsSixToOne());
    sRadioButton1->setChecked(!m_model.strumsSixToOne());
}

void SettingsGroup::setBarsEnabled(bool enabled)
{
    sTrackBar1->setEnabled(enabled);
    sTrackBar2->setEnabled(enabled);
}

// Names a listener understands: what each control sets, and for the bars
// their position in plain words, since the volume bar counts from -127
// (loudest) to 0 (silent).
void SettingsGroup::nameSoundControls()
{
    sLabel1->setBuddy(sComboBox7);
    sComboBox7->setAccessibleName(tr("Инструмент"));
    sComboBox7->setAccessibleDescription(
        tr("Инструмент General MIDI, которым звучат аккорды и струны; номер перед точкой — номер программы"));
    sTrackBar1->setAccessibleName(tr("Громкость"));
    sTrackBar2->setAccessibleName(tr("Скорость перебора"));
    sSpeedButton12->setAccessibleName(tr("Звук"));
    sSpeedButton11->setAccessibleDescription(tr("Увеличить скорость перебора: пауза между струнами на 5 мс короче"));
    sSpeedButton13->setAccessibleDescription(tr("Уменьшить скорость перебора: пауза между струнами на 5 мс длиннее"));
    describeSoundBars();
}

void SettingsGroup::describeSoundBars()
{
    const bool muted = m_model.muted();
    const int loudness = -sTrackBar1->value();
    sTrackBar1->setAccessibleDescription(muted ? tr("Звук выключен кнопкой «Звук»; громкость %1 из 127").arg(loudness)
                                               : tr("Громкость %1 из 127; выше — громче, внизу тишина").arg(loudness));
    sSpeedButton12->setAccessibleDescription(muted ? tr("Звук выключен; нажмите, чтобы включить")
                                                   : tr("Звук включён; нажмите, чтобы выключить"));
    sTrackBar2->setAccessibleDescription(tr("Пауза между струнами %1 мс; выше — быстрее").arg(sTrackBar2->value()));
}

void SettingsGroup::fillFromLibrary()
{
    // The list fills without announcing a change: the first program change
    // goes out when the output opens, once the settings have chosen the item.
    {
        const QSignalBlocker quiet(sComboBox7);
        sComboBox7->addItems(strunova::instrumentItemTexts());
        sComboBox7->setCurrentIndex(m_model.program());
    }

    // A missing glyph leaves the button with its text.
    const std::pair<QToolButton *, QString> glyphs[] = {
        {sSpeedButton11, QStringLiteral("SPEED_UP")},
        {sSpeedButton13, QStringLiteral("SPEED_DOWN")},
        {sSpeedButton14, QStringLiteral("FLIP")},
        {sSpeedButton12, QStringLiteral("audioon")},
    };
    for (const auto &[button, name] : glyphs) {
        if (m_resources.contains(name)) {
            button->setIcon(QIcon(m_resources.pixmap(name)));
            button->setText(QString());
        }
    }
}

int SettingsGroup::instrumentCount() const
{
    return sComboBox7->count();
}

void SettingsGroup::sSpeedButton12Click()
{
    // The volume changes before the picture is fetched, so a missing picture
    // is reported without leaving the sound half switched.
    m_model.toggleMute();
    sSpeedButton12->setIcon(
        QIcon(m_resources.pixmap(m_model.muted() ? QStringLiteral("audiooff") : QStringLiteral("audioon"))));
    sSpeedButton12->setText(QString());
}
