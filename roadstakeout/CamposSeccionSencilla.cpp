#include "roadstakeout/CamposSeccionSencilla.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"

CString TextoCampoSeccion(double valor) {
  CString t;
  t.Format("%0.3lf", valor);
  return t;
}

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
