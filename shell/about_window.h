#pragma once

#include <QWidget>

class QLabel;
class QPixmap;

// The About window: created hidden at start, shown by "О программе",
// hidden again when closed. While it is open it keeps itself in front of
// the program's other windows.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 321;
    static constexpr int ClientHeight = 230;

    explicit TForm2(QWidget *parent = nullptr);

    // The banner across the top, 321 × 81.
    void setBanner(const QPixmap &picture);
    bool hasBanner() const;

    QLabel *Image1 = nullptr;   // banner
    QLabel *sLabelFX1 = nullptr; // program name and version
    QLabel *sLabelFX2 = nullptr; // authors
    QLabel *sLabel1 = nullptr;   // contact
    QLabel *sLabel2 = nullptr;   // closing words

    // Set while the window closes, so that losing the activation on the way
    // out does not bring it back.
    bool closing = false;

    void FormActivate();
    void FormDeactivate();
    void FormClose();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;
};
