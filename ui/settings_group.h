#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QToolButton;

namespace strunova {
class MainWindowModel;
class ResourceLibrary;
}

// Group "НАСТРОЙКИ": the instrument, the strum's direction and speed, the
// volume with the sound switch, and the flip button. Every control shows
// the model's value and sets it; the flip is asked for with flipRequested.
class SettingsGroup : public QGroupBox {
    Q_OBJECT
public:
    SettingsGroup(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *parent);

    // Start-up, once the resource library is open: the instrument names
    // and the group's glyphs.
    void fillFromLibrary();
    // The number of instruments the list offers once filled.
    int instrumentCount() const;
    QToolButton *flipButton() const { return sSpeedButton14; }
    // The two bars, disabled while a lookup runs.
    void setBarsEnabled(bool enabled);

Q_SIGNALS:
    void flipRequested();

private:
    void createControls();
    void wireHandlers();
    void sSpeedButton12Click();
    void showProgram();
    void showDirection();
    // The sound controls' accessible names and descriptions.
    void nameSoundControls();
    void describeSoundBars();

    strunova::MainWindowModel &m_model;
    strunova::ResourceLibrary &m_resources;
    QLabel *sLabel1 = nullptr;         // "Выбирите инструмент"
    QComboBox *sComboBox7 = nullptr;   // instruments
    QSlider *sTrackBar1 = nullptr;     // volume, -127..0
    QSlider *sTrackBar2 = nullptr;     // speed, 0..1000 ms
    QToolButton *sSpeedButton11 = nullptr; // faster
    QToolButton *sSpeedButton12 = nullptr; // sound on/off
    QToolButton *sSpeedButton13 = nullptr; // slower
    QRadioButton *sRadioButton1 = nullptr; // strings 1 to 6
    QRadioButton *sRadioButton2 = nullptr; // strings 6 to 1
    QToolButton *sSpeedButton14 = nullptr; // flip
    QLabel *sLabel5 = nullptr;             // "Перевернуть гриф"
};
