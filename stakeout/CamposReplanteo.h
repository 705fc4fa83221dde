// Reading a number out of a screen's edit: the check of a real number without limits
// (ValidarValorEdicion, which shows the reason) and the focus on the edit when it fails.
#pragma once

class CWnd;

// 1 with the edit's number in *valor; 0 after the check's warning, the focus on the edit.
int LeerCampoReal(CWnd* pantalla, int idControl, double* valor);
