#pragma once

#include <QGroupBox>
#include <array>

class QToolButton;

namespace strunova {
class ResourceLibrary;
struct TChordRecord;
class Fingering;
struct Instrument;
}

// Group "ВАРИАНТЫ": eight buttons with a chord's diagrams after a lookup,
// or the eight help pictures at start-up and for the hints command.
class VariantPane : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;

    VariantPane(strunova::ResourceLibrary &resources, QWidget *parent);

    void hideButtons();
    // Button k (1..8) shows the picture of that name; a chord's diagram is
    // painted from its line when the bundle has no picture of its name.
    void showPicture(int k, const QString &pictureName, const strunova::TChordRecord *line = nullptr);
    // Button k shows the diagram of a fingering on an instrument other than
    // the standard guitar, painted (the bundle holds the guitar's alone).
    void showDiagram(int k, const strunova::Instrument &instrument, const strunova::Fingering &fingering);
    void describe(int k, const QString &description);
    void showHintPictures();
    // Enables or disables all eight buttons (a lookup runs).
    void setButtonsEnabled(bool enabled);

Q_SIGNALS:
    // Button k (1..8) was pressed.
    void variantClicked(int k);

private:
    QToolButton *button(int k) const { return variantButtons.at(static_cast<size_t>(k - 1)); }

    strunova::ResourceLibrary &m_resources;
    std::array<QToolButton *, ButtonCount> variantButtons{}; // sSpeedButton1 .. sSpeedButton8
};
