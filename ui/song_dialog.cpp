#include "ui/song_dialog.h"

#include "chords/plural.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel *wrappingLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A label whose text is also what a screen reader says of it.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
}

QString joinedOrNone(const QStringList &names)
{
    return names.isEmpty() ? QStringLiteral("нет") : names.join(QStringLiteral(", "));
}

// "1 полутон", "-2 полутона", "5 полутонов".
void showSemitones(QSpinBox *box)
{
    box->setSuffix(u' ' + strunova::pluralForm(box->value(), strunova::nouns::Semitone));
}

} // namespace

SongDialog::SongDialog(const strunova::ChordProSong &song, const strunova::TChordBase &base,
                       strunova::SongOptions options, const QString &fallbackTitle, QWidget *parent)
    : QDialog(parent), m_song(song), m_base(base), m_options(options)
{
    setObjectName(QStringLiteral("songDialog"));
    setWindowTitle(QStringLiteral("Аккорды из песни"));
    createControls(fallbackTitle);
    wireHandlers();
    refresh();
}

void SongDialog::createControls(const QString &fallbackTitle)
{
    auto *layout = new QVBoxLayout(this);

    QString title = m_song.title().isEmpty() ? fallbackTitle : m_song.title();
    if (!m_song.subtitle().isEmpty())
        title += QStringLiteral(" — ") + m_song.subtitle();
    auto *titleLabel = wrappingLabel(this, QStringLiteral("songTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    showText(titleLabel, title);
    layout->addWidget(titleLabel);

    auto *written = wrappingLabel(this, QStringLiteral("songChords"));
    showText(written, QStringLiteral("Аккорды в песне: %1").arg(joinedOrNone(m_song.chordNames())));
    layout->addWidget(written);

    auto *form = new QFormLayout;
    m_transpose = new QSpinBox(this);
    m_transpose->setObjectName(QStringLiteral("transpose"));
    m_transpose->setRange(-strunova::MaxTranspose, strunova::MaxTranspose);
    m_transpose->setValue(m_options.transpose);
    showSemitones(m_transpose);
    m_transpose->setAccessibleName(QStringLiteral("Транспонировать на полутоны"));
    m_transpose->setAccessibleDescription(QStringLiteral("От минус 11 до 11; 0 — как в песне"));
    auto *transposeLabel = new QLabel(QStringLiteral("&Транспонировать:"), this);
    transposeLabel->setBuddy(m_transpose);
    form->addRow(transposeLabel, m_transpose);

    m_capo = new QSpinBox(this);
    m_capo->setObjectName(QStringLiteral("capo"));
    m_capo->setRange(0, strunova::MaxCapo);
    m_capo->setValue(m_options.capo);
    m_capo->setSpecialValueText(QStringLiteral("без каподастра"));
    m_capo->setSuffix(QStringLiteral("-й лад"));
    m_capo->setAccessibleName(QStringLiteral("Каподастр на ладу"));
    m_capo->setAccessibleDescription(QStringLiteral("0 — без каподастра; аппликатуры даются ниже на столько ладов"));
    m_advise = new QPushButton(QStringLiteral("&Подобрать"), this);
    m_advise->setObjectName(QStringLiteral("adviseCapo"));
    m_advise->setAutoDefault(false);
    m_advise->setAccessibleName(QStringLiteral("Подобрать лад каподастра"));
    m_advise->setToolTip(QStringLiteral("Лад от 0 до 7, на котором больше всего аккордов берутся открытыми"));
    auto *capoRow = new QHBoxLayout;
    capoRow->addWidget(m_capo, 1);
    capoRow->addWidget(m_advise);
    auto *capoLabel = new QLabel(QStringLiteral("&Каподастр:"), this);
    capoLabel->setBuddy(m_capo);
    form->addRow(capoLabel, capoRow);
    layout->addLayout(form);

    m_advice = wrappingLabel(this, QStringLiteral("capoAdvice"));
    m_result = wrappingLabel(this, QStringLiteral("chordsToPlay"));
    m_missing = wrappingLabel(this, QStringLiteral("chordsMissing"));
    m_notes = wrappingLabel(this, QStringLiteral("songNotes"));
    for (QLabel *label : {m_advice, m_result, m_missing, m_notes})
        layout->addWidget(label);
    showText(m_advice, QString());

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Добавить в список печати"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("addSong"));
    m_ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelSong"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setMinimumWidth(460);
}

void SongDialog::wireHandlers()
{
    connect(m_transpose, &QSpinBox::valueChanged, this, [this](int value) {
        m_options.transpose = value;
        showSemitones(m_transpose);
        showText(m_advice, QString()); // the advice was for the old key
        refresh();
    });
    connect(m_capo, &QSpinBox::valueChanged, this, [this](int value) {
        m_options.capo = value;
        refresh();
    });
    connect(m_advise, &QPushButton::clicked, this, &SongDialog::adviseCapo);
}

void SongDialog::adviseCapo()
{
    const strunova::CapoAdvice advice = strunova::adviseSongCapo(m_song, m_base, m_options);
    m_capo->setValue(advice.fret);
    showText(m_advice, strunova::capoAdviceText(advice));
}

void SongDialog::refresh()
{
    m_sheet = strunova::songSheet(m_song, m_base, m_options);
    showText(m_result, QStringLiteral("Аккорды для игры: %1").arg(joinedOrNone(m_sheet.names)));
    showText(m_missing, m_sheet.leftOut.isEmpty() ? QString() : strunova::leftOutMessage(m_sheet.leftOut));
    QStringList notes;
    if (!m_sheet.notChords.isEmpty())
        notes << strunova::notChordsMessage(m_sheet.notChords);
    if (!m_sheet.unclosed.isEmpty())
        notes << strunova::unclosedMessage(m_sheet.unclosed);
    showText(m_notes, notes.join(u'\n'));
    m_ok->setEnabled(!m_sheet.entries.empty());
}
