#include "tools/ComboJalon.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/VectorBloques.h"
#include "platform/ui/afxwin.h"

void LlenarComboJalon(CComboBox* combo) {
  combo->ResetContent();
  CVectorBloques<double> alturas(128);
  LeerAlturasJalon(alturas);
  char texto[32];
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    combo->AddString(texto);
  }
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
  combo->SetWindowText(texto);
}
