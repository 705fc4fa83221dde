// The pole-height drop-down of the measuring tools: every height of "jalon.dat" ("%0.3lf")
// and, as its text, the current target height.
#pragma once

class CComboBox;

void LlenarComboJalon(CComboBox* combo);
