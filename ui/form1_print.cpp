// Group "ПЕЧАТЬ": the print list and the sheet command.
#include "ui/form1.h"

void TForm1::createPrintGroup() {}
void TForm1::sButton2Click() {}
void TForm1::sButton3Click() {}
void TForm1::sButton4Click() {}
