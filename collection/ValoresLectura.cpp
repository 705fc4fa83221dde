#include "collection/ValoresLectura.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

namespace {

// A full turn, gons: a direction at or beyond it is a typing mistake, not a reading.
constexpr double kVueltaCompleta = 400.0;

ValorMostrado Mostrar(const char* formato, double mostrado, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, mostrado);
  return {texto, valor};
}

void Rechazar(CDataExchange* dx, int id, const char* mensaje) {
  MostrarMensajeError(mensaje);
  dx->PrepareCtrl(id);
  dx->Fail();
}

}  // namespace

ValorMostrado MostrarAnguloLectura(double gons) {
  return Mostrar("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, gons), gons);
}

ValorMostrado MostrarLongitudLectura(double metros) {
  return Mostrar("%0.3lf", metros, metros);
}

void LeerValorLectura(CDataExchange* dx, int id, bool angulo, const ValorMostrado& mostrado,
                      int f, int g, int i, double* valor) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  char texto[128] = "";
  GetDlgItemText(dx->m_pDlgWnd->m_hWnd, id, texto, sizeof texto);
  ComprobarCampo(dx, id, {.tipo = VALIDAR_REAL});
  if (dx->Failed()) return;
  if (mostrado.texto == texto) {
    *valor = mostrado.valor;
    return;
  }
  double leido = TextoAReal(texto);
  if (angulo) leido = ConvertirAnguloAGon(g_UnidadAngular, leido);
  if (leido < 0) return Rechazar(dx, id, ObtenerMensaje(f, g, i));
  if (angulo && leido >= kVueltaCompleta) return Rechazar(dx, id, ObtenerMensaje(2, 6, 44));
  *valor = leido;
}

void LeerCodigoLectura(CDataExchange* dx, int id, char (&codigo)[257]) {
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  CString texto;
  DDX_Text(dx, id, texto);
  if (!ValidarCodigoIntroducido(texto)) {
    dx->PrepareCtrl(id);
    dx->Fail();
    return;
  }
  std::snprintf(codigo, sizeof codigo, "%s", static_cast<const char*>(texto));
}
