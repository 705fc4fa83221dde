#include "roadstakeout/TransversalActual.h"

#include <cstdio>

#include <strings.h>

#include "platform/ui/afxwin.h"

void FijarRutaTransversalActual(const char* ruta) {
  std::snprintf(g_RutaTransversalActual, sizeof g_RutaTransversalActual, "%s", ruta ? ruta : "");
}

int LlenarComboTransversales(CComboBox* combo, CVectorBloques<RegCadena>& ficheros, int primero,
                             int porDefecto) {
  if (!g_RutaTransversalActual[0] && ficheros.ObtenerNumElementos() > 0)
    FijarRutaTransversalActual(ficheros.ObtenerElemento(0)->texto);
  int elegido = porDefecto;
  for (int i = 0; i < ficheros.ObtenerNumElementos(); ++i) {
    const char* ruta = ficheros.ObtenerElemento(i)->texto;
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, ruta);
    QuitarExtension(nombre);
    combo->AddString(nombre);
    if (strcasecmp(ruta, g_RutaTransversalActual) == 0 && elegido == porDefecto)
      elegido = primero + i;
  }
  combo->SetCurSel(elegido);
  return elegido;
}
