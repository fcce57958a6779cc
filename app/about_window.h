#pragma once

#include <QWidget>

// The About window: created hidden at start, shown by "О программе",
// hidden again when closed.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};
