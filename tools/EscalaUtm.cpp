/*
 * Turns a UTM zone typed by the user, together with coordinates the caller already has, into a
 * point scale factor; the checks run in sequence and *k is written only after the last one passes,
 * so a cancelled or refused call leaves the caller's old value.
 */
#include "tools/EscalaUtm.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "geodesy/Proyeccion.h"
#include "tools/DlgIntroducirValor.h"

namespace {

constexpr int HUSO_MINIMO = 1;
constexpr int HUSO_MAXIMO = 60;

}  // namespace

int CalcularEscalaUtm(CWnd* padre, const char* pregunta, double x, double y, int indiceHuso,
                      int indiceEscala, double* k) {
  CDlgIntroducirValor dialogo(padre);
  dialogo.FijarTitulo(pregunta);
  dialogo.FijarEtiqueta(pregunta);
  if (dialogo.DoModal() != IDOK || !dialogo.Valor()[0]) return 0;
  int huso = 0;
  // The range is tested only once the text has been read as a number; 1 and 60 pass, 0 and 61 are
  // refused.
  if (!LeerEnteroTexto(dialogo.Valor(), &huso) || huso < HUSO_MINIMO || huso > HUSO_MAXIMO) {
    MostrarMensajeError(ObtenerMensaje(0, 3, indiceHuso));
    return 0;
  }
  double longitud = 0, latitud = 0, escala = 0, convergencia = 0;
  ConvertirUtmAGeograficas(x, y, huso, ESFEROIDE_INTERNACIONAL_1909, &longitud, &latitud, &escala,
                           &convergencia);
  // A failed conversion gives a factor of 0, which the range refuses.
  if (escala < ESCALA_MINIMA || escala > ESCALA_MAXIMA) {
    MostrarMensajeError(ObtenerMensaje(0, 3, indiceEscala));
    return 0;
  }
  *k = escala;
  return 1;
}
