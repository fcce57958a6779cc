/*
 * A fixed-size 321 by 230 widget titled "О Программе".
 */
#include "app/about_window.h"

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("О Программе"));
    setFixedSize(321, 230);
}
