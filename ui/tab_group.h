#pragma once

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;

namespace strunova {
class GlowLabel;
class MainWindowModel;
}

// Group "ВВЕДИТЕ ТАБУЛАТУРУ": a typed tablature becomes the model's search
// key, and "Найти" asks for the lookup by it.
class TabGroup : public QGroupBox {
    Q_OBJECT
public:
    TabGroup(strunova::MainWindowModel &model, QWidget *parent);

    QPushButton *findButton() const { return sButtonTAB; }
    // Keys "Найти" passes on when they are not Enter (the print list's).
    void setOtherKeys(std::function<bool(int)> keys) { m_otherKeys = std::move(keys); }

Q_SIGNALS:
    void searchRequested();

private:
    // The field takes one token a string of the instrument played.
    void followInstrument();
    void sButtonTABClick();

    strunova::MainWindowModel &m_model;
    std::function<bool(int)> m_otherKeys;
    strunova::GlowLabel *sLabelFX6 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QPushButton *sButtonTAB = nullptr;
};
