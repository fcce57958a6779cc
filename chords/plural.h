#pragma once

// Russian nouns after a number: 1 клетка, 2 клетки, 5 клеток, 11 клеток,
// 21 клетка. Every message that puts a count before a noun goes through here.

#include <QString>

namespace strunova {

struct RussianNoun {
    QString one;  // after 1, 21, 101: "клетка"
    QString few;  // after 2–4, 22–24: "клетки"
    QString many; // after 0, 5–20, 25–30: "клеток"
};

// The form of the noun that goes after n.
const QString &pluralForm(long long n, const RussianNoun &noun);
// The number and the noun: "21 клетка".
QString countOf(long long n, const RussianNoun &noun);

namespace nouns {
inline const RussianNoun Chord{QStringLiteral("аккорд"), QStringLiteral("аккорда"), QStringLiteral("аккордов")};
inline const RussianNoun Cell{QStringLiteral("клетка"), QStringLiteral("клетки"), QStringLiteral("клеток")};
inline const RussianNoun Item{QStringLiteral("элемент"), QStringLiteral("элемента"), QStringLiteral("элементов")};
inline const RussianNoun Mark{QStringLiteral("пометка"), QStringLiteral("пометки"), QStringLiteral("пометок")};
inline const RussianNoun Section{QStringLiteral("раздел"), QStringLiteral("раздела"), QStringLiteral("разделов")};
inline const RussianNoun Semitone{QStringLiteral("полутон"), QStringLiteral("полутона"), QStringLiteral("полутонов")};
inline const RussianNoun Field{QStringLiteral("поле"), QStringLiteral("поля"), QStringLiteral("полей")};
inline const RussianNoun Character{QStringLiteral("знак"), QStringLiteral("знака"), QStringLiteral("знаков")};
inline const RussianNoun Round{QStringLiteral("круг"), QStringLiteral("круга"), QStringLiteral("кругов")};
inline const RussianNoun Song{QStringLiteral("песня"), QStringLiteral("песни"), QStringLiteral("песен")};
inline const RussianNoun Fret{QStringLiteral("лад"), QStringLiteral("лада"), QStringLiteral("ладов")};
inline const RussianNoun String{QStringLiteral("струна"), QStringLiteral("струны"), QStringLiteral("струн")};
inline const RussianNoun Finger{QStringLiteral("палец"), QStringLiteral("пальца"), QStringLiteral("пальцев")};
inline const RussianNoun Page{QStringLiteral("страница"), QStringLiteral("страницы"), QStringLiteral("страниц")};
} // namespace nouns

} // namespace strunova
