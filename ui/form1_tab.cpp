// Group "ВВЕДИТЕ ТАБУЛАТУРУ": a typed tablature finds its chord.
#include "ui/form1.h"

#include "app/error_report.h"
#include "fretboard/glow_label.h"
#include "shell/widget_helpers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

void TForm1::createTabGroup()
{
    using namespace strunova::widgets;
    sGroupBox4 = makeGroup(client, QStringLiteral("sGroupBox4"), QStringLiteral("ВВЕДИТЕ ТАБУЛАТУРУ"), {5, 192, 317, 65});
    sLabelFX6 = new strunova::GlowLabel(QStringLiteral("6 --> 1 (ч/з пробел)"), sGroupBox4);
    sLabelFX6->setObjectName(QStringLiteral("sLabelFX6"));
    sLabelFX6->setGeometry(10, 16, 200, 18);
    sEdit1 = new QLineEdit(QStringLiteral("X 0 2 2 2 0"), sGroupBox4);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit1->setGeometry(10, 34, 200, 24);
    sEdit1->setMaxLength(17);
    setHint(sEdit1, QStringLiteral("Поле ввода табулатуры"));
    sEdit1->setAccessibleName(QStringLiteral("Поле ввода табулатуры"));
    sEdit1->setAccessibleDescription(
        QStringLiteral("Лады со струны 6 по струну 1 через пробел, X — струна не звучит, например X 0 2 2 1 0"));
    sLabelFX6->setAccessibleName(QStringLiteral("Струны с 6-й по 1-ю, через пробел"));
    sButtonTAB = makeButton(sGroupBox4, QStringLiteral("sButtonTAB"), QStringLiteral("Найти"), {220, 33, 88, 26});
    // Two buttons read "Найти"; each says what it searches by.
    sButtonTAB->setAccessibleDescription(QStringLiteral("Найти аккорд по набранной табулатуре"));
    connect(sButtonTAB, &QPushButton::clicked, this, [this] { strunova::runHandler([this] { sButtonTABClick(); }); });
}

void TForm1::sButtonTABClick()
{
    // Typed as players write it, string 6 first; a text that is no
    // tablature finds nothing.
    m_model->setTabKey(strunova::Fingering::fromTablature(sEdit1->text(), strunova::standardGuitar()));
    penie(0, false);
}
