#pragma once

// The short guide on the eight variant buttons at start and after
// "Подсказки": one step per button. The help pictures print these lines and
// the buttons read them out to assistive technology, so both say the same.

#include <array>

namespace strunova {

inline constexpr int HelpStepCount = 8;

// UTF-8, the picture's line breaks as "\n".
inline constexpr std::array<const char *, HelpStepCount> HelpStepTexts{
    "Выберите тон,\nвид аккорда и бас",
    "Нажмите «Найти» —\nаккорд прозвучит",
    "Кнопки вариантов:\nдругие аппликатуры",
    "Цвет — это палец,\nчёрный — открытая",
    "Наведите на струну\nили нажмите 1–6",
    "Табулатура: с 6-й\nпо 1-ю через пробел",
    "«+» добавит аккорд\nв список печати",
    "«печать» соберёт\nлист аккордов",
};

} // namespace strunova
