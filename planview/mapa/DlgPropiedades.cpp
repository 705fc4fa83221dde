// The map view's properties screen "Propiedades": template resources/dialogos/Propiedades.rc.
#include "planview/mapa/DlgPropiedades.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/ValidacionValores.h"
#include "planview/mapa/VistaMapa.h"
#include "resources/dialogos/Propiedades.h"

CDlgPropiedades::CDlgPropiedades(CWnd* padre) : CDlgBase(IDD_PROPIEDADES, padre) {}

void CDlgPropiedades::LeerDeVista(const CVistaMapa& vista) {
  limiteEtiquetas_ = vista.ObtenerLimiteEtiquetas();
  tamanoEtiquetas_ = vista.ObtenerTamanoEtiquetas();
}

void CDlgPropiedades::AplicarAVista(CVistaMapa& vista) const {
  vista.FijarLimiteEtiquetas(limiteEtiquetas_);
  vista.FijarTamanoEtiquetas(tamanoEtiquetas_);
}

// Both texts are made before the base's OnInitDialog so that they are ready when the fields are
// filled from them. The scale is rounded to a whole number: 1500.4 is shown as 1500, and OK then
// stores 1500.
BOOL CDlgPropiedades::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 3, 103));
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.0lf", limiteEtiquetas_);
  textoEscala_ = texto;
  std::snprintf(texto, sizeof texto, "%d", tamanoEtiquetas_);
  textoTamano_ = texto;
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_GRUPO_ETIQUETAS, ObtenerMensaje(0, 3, 111));
  SetDlgItemText(IDC_ETIQUETA_ESCALA, ObtenerMensaje(0, 3, 112));
  SetDlgItemText(IDC_ETIQUETA_TAMANO, ObtenerMensaje(0, 10, 23));
  return TRUE;
}

// Runs in both directions: it fills the fields from the texts, or reads them back when saving.
void CDlgPropiedades::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  ComprobarCampo(dx, IDC_ESCALA_ETIQUETAS, {.tipo = VALIDAR_REAL, .minReal = 0.0});
  DDX_Text(dx, IDC_ESCALA_ETIQUETAS, textoEscala_);
  ComprobarCampo(dx, IDC_TAMANO_ETIQUETAS, {.tipo = VALIDAR_ENTERO_CORTO, .minEntero = 1});
  DDX_Text(dx, IDC_TAMANO_ETIQUETAS, textoTamano_);
  // The numbers change only when saving and after both checks have passed; filling the fields or a
  // refused entry leaves the previous values.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    limiteEtiquetas_ = TextoAReal(textoEscala_);
    tamanoEtiquetas_ = static_cast<int>(TextoAReal(textoTamano_));
  }
}

// UpdateData(TRUE) runs DoDataExchange in its saving direction, so a successful check also stores
// the new values in the members.
bool CDlgPropiedades::ValidarDatos() {
  return UpdateData(TRUE) != FALSE;
}
