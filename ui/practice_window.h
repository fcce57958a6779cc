#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QWidget>

#include "practice/practice_player.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace strunova {
class PracticeHost;
}

// The window "Практика": plays the print list as a chord progression, each
// chord strummed on every beat for a number of beats, while the main
// window's fretboard shows the chord sounding and this window names the
// next. Its controls hold the tempo, beats, pattern and the three switches;
// the timing itself is the player's, on the synthesiser's clock.
class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    // How often the player is asked to place what is due and the window
    // catches up with the chord sounding.
    static constexpr int PumpIntervalMs = 15;

    explicit PracticeWindow(strunova::PracticeHost &host, QWidget *parent = nullptr);
    ~PracticeWindow() override;

    // The controls' settings, for config.ini.
    strunova::PracticeOptions options() const;
    void setOptions(const strunova::PracticeOptions &options);

    bool isPlaying() const;
    // "Играть" / "Стоп", and Space.
    void playClick();
    void stopPlaying();
    // Places what is due and follows the chord sounding; the timer calls it.
    void pump();
    // Refills the list from the print list (when not playing).
    void refreshList();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void follow(const strunova::PracticePlayer::Position &where);
    void showStopped(const QString &status);
    QString chordName(int index) const;

    strunova::PracticeHost &m_host;
    strunova::PracticePlayer m_player;
    std::vector<strunova::PracticeChord> m_chords;
    strunova::PracticePlayer::Position m_shown;
    int m_countInBeats = 0;

    QListWidget *m_list = nullptr;
    QSpinBox *m_tempo = nullptr;
    QSpinBox *m_beats = nullptr;
    QComboBox *m_pattern = nullptr;
    QCheckBox *m_countIn = nullptr;
    QCheckBox *m_loop = nullptr;
    QCheckBox *m_metronome = nullptr;
    QPushButton *m_play = nullptr;
    QLabel *m_now = nullptr;
    QLabel *m_next = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_timer = nullptr;
};
