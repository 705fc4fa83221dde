/*
 * Shows the two lengths of a station record as editable text and, once both edits validate, writes
 * them into the dialog's own copy. EstablecerLectura has to run before the screen opens, since
 * OnInitDialog fills the fields from that copy; Lectura gives the result back. In this record the
 * hz field carries the instrument height and v the correction, so neither is treated as an angle
 * here.
 */
#include "collection/DlgPosicionamiento.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/LecturasLevantamiento.h"

CDlgPosicionamiento::CDlgPosicionamiento(CWnd* padre) : CDlgBase(IDD_POSICIONAMIENTO, padre) {
  LimpiarLectura(&lectura_);
}

void CDlgPosicionamiento::EstablecerLectura(const RegLectura* lectura) {
  if (lectura) lectura_ = *lectura;
}

BOOL CDlgPosicionamiento::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 4, 122));
  CDlgBase::OnInitDialog();
  // The instrument height and the correction are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_ALTURA_APARATO, IDC_CORRECCION_HZ});
  altura_ = MostrarLongitudLectura(lectura_.hz);
  correccion_ = MostrarLongitudLectura(lectura_.v);
  SetDlgItemText(IDC_ALTURA_APARATO, altura_.texto.c_str());
  SetDlgItemText(IDC_CORRECCION_HZ, correccion_.texto.c_str());
  char texto[640];
  std::snprintf(texto, sizeof texto, "%s: %s-%s", ObtenerMensaje(0, 4, 124), lectura_.primerPunto,
                lectura_.ultimoPunto);
  SetDlgItemText(IDC_ETIQUETA_PUNTOS, texto);
  std::snprintf(texto, sizeof texto, "%s: %s", ObtenerMensaje(2, 1, 6), lectura_.nombre);
  SetDlgItemText(IDC_ETIQUETA_ESTACION, texto);
  SetDlgItemText(IDC_TITULO_ALTURA, ObtenerMensaje(2, 2, 8));
  SetDlgItemText(IDC_TITULO_CORRECCION, ObtenerMensaje(2, 2, 19));
  return TRUE;
}

void CDlgPosicionamiento::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Both values are read into locals first, so if either field is refused the record keeps its old
  // pair unchanged.
  double altura = lectura_.hz, correccion = lectura_.v;
  LeerValorLectura(dx, IDC_ALTURA_APARATO, false, altura_, 2, 6, 42, &altura);
  LeerValorLectura(dx, IDC_CORRECCION_HZ, false, correccion_, 2, 6, 43, &correccion);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  lectura_.hz = altura;
  lectura_.v = correccion;
}
