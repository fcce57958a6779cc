#pragma once

// Qt first: moc reads <compare>, which the chord headers include, only
// after Qt's own headers have set it up.
#include <QColor>
#include <QWidget>

#include "practice/practice_schedule.h"

#include <optional>

// A chord of the practice window drawn as a chord-book diagram by the
// diagram painter, its name above and its tablature below, scaled to the
// room it has. Without a chord it shows a word in its place ("Счёт",
// "Пауза"). Screen readers hear the caption with the chord: "Сейчас: Am".
// The skin styles its panel (PracticeChordView) and its text colour.
class PracticeChordView : public QWidget {
    Q_OBJECT
public:
    // scale: the diagram's size it asks for, against the 135 x 130 picture.
    PracticeChordView(const QString &caption, double scale, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    void showChord(const strunova::PracticeChord &chord);
    // No diagram: the word instead (an empty word leaves the box blank).
    void showWord(const QString &word);

    const QString &caption() const { return m_caption; }
    // The chord's name, the word, or nothing.
    QString shownText() const;
    const std::optional<strunova::PracticeChord> &chord() const { return m_chord; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nameForReaders();

    QString m_caption;
    double m_scale;
    std::optional<strunova::PracticeChord> m_chord;
    // The chord as the painter takes it on the standard guitar; another
    // instrument's diagram is drawn from the chord's shape.
    strunova::TChordRecord m_record;
    QString m_word;
};

// One dot for each beat of the chord sounding (or of the count-in), the
// sounding one lit. Read out as "Доля 2 из 4". The skin may set the colours
// through qproperty-litColour, qproperty-countInColour and qproperty-dimColour.
class PracticeBeatDots : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor litColour MEMBER m_lit)
    Q_PROPERTY(QColor countInColour MEMBER m_countIn)
    Q_PROPERTY(QColor dimColour MEMBER m_dim)
public:
    explicit PracticeBeatDots(QWidget *parent = nullptr);

    // lit: the sounding beat from 0; -1 lights none.
    void setBeats(int count, int lit, bool countIn);
    int count() const { return m_count; }
    int lit() const { return m_litBeat; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 4;
    int m_litBeat = -1;
    bool m_inCountIn = false;
    QColor m_lit{230, 140, 30};
    QColor m_countIn{70, 130, 200};
    QColor m_dim{150, 160, 175};
};
