/*
 * Keeps the fields of a simple section as texts and turns them into numbers and back. Rellenar
 * writes the texts from values, Intercambiar moves them between the object and the dialog's
 * controls with checks, and Leer converts them to values again. Slopes pass through the display
 * unit g_UnidadPendiente in both directions, while the other fields are plain numbers. The free
 * functions supply the number format, the labels and the state of the automatic boxes.
 */
#include "roadstakeout/CamposSeccionSencilla.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"

// Three decimals are all that survives a trip through the text: 0.0004 becomes "0.000" and reads
// back as 0.
CString TextoCampoSeccion(double valor) {
  CString t;
  t.Format("%0.3lf", valor);
  return t;
}

// strtod reads the longest number at the start of the text, so "2.5m" gives 2.5, and a text
// without a number gives 0 with no error. Rejecting bad input is left to the checks in
// Intercambiar.
double ValorCampoSeccion(const CString& texto) {
  return std::strtod(texto, nullptr);
}

void PonerEtiquetasSeccion(CWnd* dialogo, const RegEtiquetaSeccion* etiquetas, int n,
                           int idTaludes) {
  for (int k = 0; k < n; ++k)
    dialogo->SetDlgItemText(etiquetas[k].id,
                            ObtenerMensaje(etiquetas[k].f, etiquetas[k].g, etiquetas[k].i));
  char sufijo[64] = "";
  SufijoUnidadPendiente(g_UnidadPendiente, sufijo);
  char taludes[128];
  std::snprintf(taludes, sizeof taludes, "%s%s", ObtenerMensaje(0, 2, 82), sufijo);
  dialogo->SetDlgItemText(idTaludes, taludes);
}

// The dialog's controls must already exist, since both boxes are enabled or disabled here. The
// stored states come in by value and are not changed: a stored 1 without its file comes out as 0
// in *cota or *peralte only.
void EstadoCasillasAutomaticas(CWnd* dialogo, int idCota, int idPeralte, int cotaGuardada,
                               int peralteGuardado, int* cota, int* peralte) {
  char ruta[TAM_RUTA] = "";
  const int hayRasante = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto) == 1;
  const int hayPeraltes = ObtenerComponenteProyecto(ruta, COMPONENTE_PERALTES, g_RutaProyecto) == 1;
  dialogo->GetDlgItem(idCota)->EnableWindow(hayRasante);
  dialogo->GetDlgItem(idPeralte)->EnableWindow(hayPeraltes);
  *cota = hayRasante ? cotaGuardada : 0;
  *peralte = hayPeraltes ? peralteGuardado : 0;
}

namespace {

CString TextoTalud(double relacion) {
  return TextoCampoSeccion(ConvertirPendienteDesdeRelacion(g_UnidadPendiente, relacion));
}

// Inverse of TextoTalud. Both use the slope unit in force at the moment of the call, so the unit
// must not change between Rellenar and Leer, or the same text would mean another slope.
double RelacionTalud(const CString& texto) {
  return ConvertirPendienteARelacion(g_UnidadPendiente, ValorCampoSeccion(texto));
}

}  // namespace

CCamposSeccionSencilla::CCamposSeccionSencilla() {
  Rellenar(RegValoresCamposSeccion{}, 0, 0);
}

// The automatic states come from the two separate arguments; the flags inside v are ignored, which
// lets a caller pass states already corrected by EstadoCasillasAutomaticas.
void CCamposSeccionSencilla::Rellenar(const RegValoresCamposSeccion& v, int cotaAutomatica,
                                      int peralteAutomatico) {
  cotaAutomatica_ = cotaAutomatica;
  peralteAutomatico_ = peralteAutomatico;
  cotaEje_ = TextoCampoSeccion(v.cotaEje);
  incremento_ = TextoCampoSeccion(v.incremento);
  peralteIzquierdo_ = TextoCampoSeccion(v.peralteIzquierdo);
  peralteDerecho_ = TextoCampoSeccion(v.peralteDerecho);
  anchoIzquierdo_ = TextoCampoSeccion(v.anchoIzquierdo);
  anchoDerecho_ = TextoCampoSeccion(v.anchoDerecho);
  talud1_ = TextoTalud(v.talud1);
  talud2_ = TextoTalud(v.talud2);
}

void CCamposSeccionSencilla::Intercambiar(CDataExchange* dx, const RegIdsCamposSeccion& ids,
                                          double taludMinimo) {
  // Every field of the section is a number, automatic or not: the keyboard's numeric keys.
  if (!dx->m_bSaveAndValidate) {
    MarcarCamposNumericos(dx->m_pDlgWnd,
                          {ids.cotaEje, ids.incremento, ids.peralteIzquierdo, ids.peralteDerecho,
                           ids.anchoIzquierdo, ids.anchoDerecho, ids.talud1, ids.talud2});
  }
  // The boxes are exchanged before the texts because the conditions below test their members. When
  // saving, a later exchange would decide the checks by the previous state of the boxes.
  DDX_Check(dx, ids.cotaAuto, cotaAutomatica_);
  DDX_Check(dx, ids.peralteAuto, peralteAutomatico_);
  // The axis elevation may lie below zero (a road below the datum).
  if (!cotaAutomatica_) ComprobarCampo(dx, ids.cotaEje, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, ids.cotaEje, cotaEje_);
  ComprobarCampo(dx, ids.incremento, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, ids.incremento, incremento_);
  if (!peralteAutomatico_) ComprobarCampo(dx, ids.peralteDerecho, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, ids.peralteDerecho, peralteDerecho_);
  if (!peralteAutomatico_) ComprobarCampo(dx, ids.peralteIzquierdo, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, ids.peralteIzquierdo, peralteIzquierdo_);
  ComprobarCampo(dx, ids.anchoDerecho, {.tipo = VALIDAR_REAL, .minReal = 0.05});
  DDX_Text(dx, ids.anchoDerecho, anchoDerecho_);
  ComprobarCampo(dx, ids.anchoIzquierdo, {.tipo = VALIDAR_REAL, .minReal = 0.05});
  DDX_Text(dx, ids.anchoIzquierdo, anchoIzquierdo_);
  ComprobarCampo(dx, ids.talud1, {.tipo = VALIDAR_REAL, .minReal = taludMinimo});
  DDX_Text(dx, ids.talud1, talud1_);
  ComprobarCampo(dx, ids.talud2, {.tipo = VALIDAR_REAL, .minReal = taludMinimo});
  DDX_Text(dx, ids.talud2, talud2_);
}

// Works from the texts of the last Rellenar or Intercambiar, so the dialog has to be saved first.
// A text left in an automatic field is ignored: "12.500" in the axis elevation still gives 0 when
// that box is ticked.
RegValoresCamposSeccion CCamposSeccionSencilla::Leer() const {
  RegValoresCamposSeccion v;
  v.cotaAutomatica = cotaAutomatica_;
  v.peralteAutomatico = peralteAutomatico_;
  v.cotaEje = cotaAutomatica_ ? 0.0 : ValorCampoSeccion(cotaEje_);
  v.incremento = ValorCampoSeccion(incremento_);
  v.peralteIzquierdo = peralteAutomatico_ ? 0.0 : ValorCampoSeccion(peralteIzquierdo_);
  v.peralteDerecho = peralteAutomatico_ ? 0.0 : ValorCampoSeccion(peralteDerecho_);
  v.anchoIzquierdo = ValorCampoSeccion(anchoIzquierdo_);
  v.anchoDerecho = ValorCampoSeccion(anchoDerecho_);
  v.talud1 = RelacionTalud(talud1_);
  v.talud2 = RelacionTalud(talud2_);
  return v;
}
