#pragma once

// What a user does in the main window, step by step through its controls,
// for tests, benchmarks and screenshot tools alike.
#include "named_control.h"

#include <QComboBox>
#include <QPushButton>

namespace strunova::testing {

// Chooses root, kind and bass in their lists as a user would, the lists'
// change handlers included.
inline void chooseChord(const QObject &mainWindow, int root, int kindIndex, int bass)
{
    const std::pair<const char *, int> choices[] = {{"sComboBoxEx1", root}, {"Dopolnenye", kindIndex}, {"sComboBox1", bass}};
    for (const auto &[name, index] : choices) {
        auto *list = control<QComboBox>(mainWindow, QString::fromLatin1(name));
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
}

// Chooses a chord, finds it with "Найти" and adds it to the print list with "+".
inline void addChordToPrintList(const QObject &mainWindow, int root, int kindIndex, int bass)
{
    chooseChord(mainWindow, root, kindIndex, bass);
    control<QPushButton>(mainWindow, QStringLiteral("sButton1"))->click();
    control<QPushButton>(mainWindow, QStringLiteral("sButton3"))->click();
}

} // namespace strunova::testing
