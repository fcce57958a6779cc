#include "ui/tab_group.h"

#include "app/error_report.h"
#include "chords/instrument.h"
#include "fretboard/glow_label.h"
#include "model/main_window_model.h"
#include "shell/key_route.h"
#include "shell/virtual_key.h"
#include "shell/widget_helpers.h"

#include <QLineEdit>
#include <QPushButton>

TabGroup::TabGroup(strunova::MainWindowModel &model, QWidget *parent)
    : QGroupBox(tr("ВВЕДИТЕ ТАБУЛАТУРУ"), parent), m_model(model)
{
    using namespace strunova::widgets;
    setObjectName(QStringLiteral("sGroupBox4"));
    setGeometry(5, 192, 317, 65);
    sLabelFX6 = new strunova::GlowLabel(tr("6 --> 1 (ч/з пробел)"), this);
    sLabelFX6->setObjectName(QStringLiteral("sLabelFX6"));
    sLabelFX6->setGeometry(10, 16, 200, 18);
    sEdit1 = new QLineEdit(QStringLiteral("X 0 2 2 2 0"), this);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit1->setGeometry(10, 34, 200, 24);
    sEdit1->setMaxLength(17);
    setHint(sEdit1, tr("Поле ввода табулатуры"));
    sEdit1->setAccessibleName(tr("Поле ввода табулатуры"));
    sEdit1->setAccessibleDescription(
        tr("Лады со струны 6 по струну 1 через пробел, X — струна не звучит, например X 0 2 2 1 0"));
    sLabelFX6->setAccessibleName(tr("Струны с 6-й по 1-ю, через пробел"));
    sButtonTAB = makeButton(this, QStringLiteral("sButtonTAB"), tr("Найти"), {220, 33, 88, 26});
    // Two buttons read "Найти"; each says what it searches by.
    sButtonTAB->setAccessibleDescription(tr("Найти аккорд по набранной табулатуре"));
    connect(sButtonTAB, &QPushButton::clicked, this, [this] { strunova::runHandler([this] { sButtonTABClick(); }); });

    connect(&m_model, &strunova::MainWindowModel::tabBoxShownChanged, this, [this](bool shown) { setHidden(!shown); });
    connect(&m_model, &strunova::MainWindowModel::instrumentChanged, this, &TabGroup::followInstrument);

    // Enter in the field presses "Найти"; "Найти" passes the print list's keys on.
    strunova::KeyRoute::install(sEdit1, [this](int key) {
        if (key != strunova::VirtualKey::Enter)
            return false;
        sButtonTAB->click();
        return true;
    });
    strunova::KeyRoute::install(sButtonTAB, [this](int key) {
        if (key != strunova::VirtualKey::Enter)
            return m_otherKeys && m_otherKeys(key);
        sButtonTAB->click();
        return true;
    });
}

void TabGroup::sButtonTABClick()
{
    // Typed as players write it, string 6 first; a text that is no
    // tablature finds nothing.
    m_model.setTabKey(strunova::Fingering::fromTablature(sEdit1->text(), m_model.instrument()));
    Q_EMIT searchRequested();
}

void TabGroup::followInstrument()
{
    // One token a string, up to two digits each, from the first string
    // written: "6 --> 1" and 17 characters on a guitar.
    const int strings = m_model.instrument().stringCount();
    sLabelFX6->setText(tr("%1 --> 1 (ч/з пробел)").arg(strings));
    sLabelFX6->setAccessibleName(tr("Струны с %1-й по 1-ю, через пробел").arg(strings));
    sEdit1->setMaxLength(3 * strings - 1);
}
