/*
 * Shows the fields of one reading as text and takes the edits back into the dialog's own copy.
 * EstablecerLectura must come before the dialog opens, because OnInitDialog fills the controls
 * from lectura_ and keeps what each numeric field showed in hz_, v_, distancia_ and alturaPrisma_.
 * DoDataExchange hands those shown values to the field readers along with the edited text, and a
 * complete, valid set replaces lectura_.
 */
#include "collection/DlgLecturaPunto.h"

#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/LecturasLevantamiento.h"

CDlgLecturaPunto::CDlgLecturaPunto(CWnd* padre) : CDlgBase(IDD_LECTURA_PUNTO, padre) {
  LimpiarLectura(&lectura_);
}

void CDlgLecturaPunto::EstablecerLectura(const RegLectura* lectura) {
  if (lectura) lectura_ = *lectura;
}

BOOL CDlgLecturaPunto::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 92));
  CDlgBase::OnInitDialog();
  // The reading's values are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_HZ, IDC_V, IDC_DISTANCIA, IDC_ALTURA_PRISMA});
  char texto[320];
  std::snprintf(texto, sizeof texto, "%s: %s", ObtenerMensaje(2, 8, 28), lectura_.nombre);
  SetDlgItemText(IDC_ETIQUETA_PUNTO, texto);
  std::snprintf(texto, sizeof texto, "%s: %s", ObtenerMensaje(2, 1, 6), lectura_.estacion);
  SetDlgItemText(IDC_ETIQUETA_ESTACION, texto);
  hz_ = MostrarAnguloLectura(lectura_.hz);
  v_ = MostrarAnguloLectura(lectura_.v);
  distancia_ = MostrarLongitudLectura(lectura_.distancia);
  alturaPrisma_ = MostrarLongitudLectura(lectura_.alturaPrisma);
  SetDlgItemText(IDC_HZ, hz_.texto.c_str());
  SetDlgItemText(IDC_V, v_.texto.c_str());
  SetDlgItemText(IDC_DISTANCIA, distancia_.texto.c_str());
  SetDlgItemText(IDC_ALTURA_PRISMA, alturaPrisma_.texto.c_str());
  SetDlgItemText(IDC_CODIGO, lectura_.codigo);
  SetDlgItemText(IDC_TITULO_HZ, ObtenerMensaje(2, 2, 82));
  SetDlgItemText(IDC_TITULO_V, ObtenerMensaje(2, 2, 83));
  SetDlgItemText(IDC_TITULO_DISTANCIA, ObtenerMensaje(2, 2, 84));
  SetDlgItemText(IDC_TITULO_CODIGO, ObtenerMensaje(2, 2, 86));
  SetDlgItemText(IDC_TITULO_ALTURA_PRISMA, ObtenerMensaje(2, 2, 85));
  return TRUE;
}

void CDlgLecturaPunto::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // The fields are read into a scratch copy, so a failure in the target height leaves lectura_
  // without the new angles and distance too. Members that have no field here, such as the name and
  // the station, keep their values.
  RegLectura leida = lectura_;
  LeerValorLectura(dx, IDC_HZ, true, hz_, 2, 6, 32, &leida.hz);
  LeerValorLectura(dx, IDC_V, true, v_, 2, 6, 33, &leida.v);
  LeerValorLectura(dx, IDC_DISTANCIA, false, distancia_, 2, 6, 34, &leida.distancia);
  LeerValorLectura(dx, IDC_ALTURA_PRISMA, false, alturaPrisma_, 2, 6, 35, &leida.alturaPrisma);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  LeerCodigoLectura(dx, IDC_CODIGO, leida.codigo);
  if (dx->Failed()) return;
  lectura_ = leida;
}
