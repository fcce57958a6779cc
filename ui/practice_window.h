#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QWidget>

#include "practice/practice_player.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class PracticeBeatDots;
class PracticeChordView;

namespace strunova {
class PracticeHost;
}

// The window "Практика": plays the print list (or the rows checked in it)
// as a chord progression, each chord strummed on every beat for a number of
// beats. While it plays, the chord sounding is drawn large with the next one
// beside it, a dot for each beat lights the one heard, a bar tells the place
// in the progression, and the main window's board and labels take each
// chord. The tempo, its ramp, the pattern and the metronome stay live while
// playing; the timing itself is the player's, on the synthesiser's clock.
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
    // Refills the list from the print list; while playing, once it stops.
    void refreshList();
    // The list indexes of the rows checked: the part to play.
    std::vector<int> checkedRows() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void layOut();
    void wireHandlers();
    void optionsChanged();
    void follow(const strunova::PracticePlayer::Position &where);
    void showStopped(const QString &status);
    // The two diagrams, the dots and the place before playing starts: the
    // first chords of the part, nothing lit.
    void showReady();
    void markSounding(int row);
    void setPlayingControls(bool playing);
    std::vector<strunova::PracticeChord> partToPlay() const;

    strunova::PracticeHost &m_host;
    strunova::PracticePlayer m_player;
    std::vector<strunova::PracticeChord> m_chords;
    strunova::PracticePlayer::Position m_shown;
    bool m_listStale = false;
    int m_soundingRow = -1;

    QListWidget *m_list = nullptr;
    PracticeChordView *m_nowView = nullptr;
    PracticeChordView *m_nextView = nullptr;
    PracticeBeatDots *m_beats = nullptr;
    QProgressBar *m_place = nullptr;
    QLabel *m_tempoNow = nullptr;
    QSpinBox *m_tempo = nullptr;
    QSpinBox *m_beatsPerChord = nullptr;
    QComboBox *m_pattern = nullptr;
    QCheckBox *m_countIn = nullptr;
    QCheckBox *m_loop = nullptr;
    QCheckBox *m_metronome = nullptr;
    QCheckBox *m_ramp = nullptr;
    QSpinBox *m_rampStep = nullptr;
    QSpinBox *m_rampEvery = nullptr;
    QSpinBox *m_rampTop = nullptr;
    QPushButton *m_play = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_timer = nullptr;
};
