// The control point from a point: template resources/dialogos/CrearBaseAPartirDePuntos.rc.
#include "tools/DlgCrearBaseAPartirDePuntos.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/CrearBaseAPartirDePuntos.h"
#include "tools/SelectoresTablas.h"

namespace {

RegPunto3D Coordenadas(const RegPunto& punto) {
  return RegPunto3D{punto.x, punto.y, punto.z};
}

}  // namespace

CDlgCrearBaseAPartirDePuntos::CDlgCrearBaseAPartirDePuntos(CWnd* padre)
    : CDlgCrearBase(IDD_CREAR_BASE_PUNTOS, padre, 22) {}

BOOL CDlgCrearBaseAPartirDePuntos::OnInitDialog() {
  // Before the screen is shown: without either file (each getter says in its own box which
  // one the project lacks) it ends at once.
  char bases[TAM_RUTA];
  if (!ObtenerFicheroBases(bases) || !ObtenerFicheroPuntos(ficheroPuntos_)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  FijarFicheroBases(bases);
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 84));
  CDlgBase::OnInitDialog();
  PrepararCamposBase();
  SetDlgItemText(IDC_ETIQUETA_NUMERO, ObtenerMensaje(0, 1, 85));
  SetDlgItemText(IDC_BUSCAR, ObtenerMensaje(0, 1, 37));
  return TRUE;
}

BOOL CDlgCrearBaseAPartirDePuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_BUSCAR) BuscarPunto();
    if (LOWORD(wParam) == IDC_TABLA_PUNTOS) ElegirEnTabla();
  }
  return CDlgCrearBase::OnCommand(wParam, lParam);
}

void CDlgCrearBaseAPartirDePuntos::BuscarPunto() {
  CDataExchange dx(this, TRUE);
  ComprobarCampo(&dx, IDC_NUMERO, {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1});
  if (dx.Failed()) return;
  CString nombre;
  GetDlgItemText(IDC_NUMERO, nombre);
  // The point is found and read in one list, so that its coordinates are those of the
  // point found whatever lines that are no point the file holds.
  CVectorBloques<RegPunto> puntos(128);
  int indice = INDICE_NO_ENCONTRADO;
  if (!LeerListaPuntos(&puntos, ficheroPuntos_) ||
      !BuscarPuntoPorNombreEnLista(nombre, &puntos, &indice)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 23));
    return;
  }
  SetDlgItemText(IDC_NOMBRE_BASE, nombre);
  FijarPosicion(Coordenadas(*puntos.ObtenerElemento(indice)));
  RestablecerEscala();
}

void CDlgCrearBaseAPartirDePuntos::ElegirEnTabla() {
  RegPunto punto{};
  if (!ElegirPuntoEnTabla(this, ficheroPuntos_, &punto) || !punto.nombre[0]) return;
  SetDlgItemText(IDC_NOMBRE_BASE, punto.nombre);
  SetDlgItemText(IDC_CODIGO, punto.codigo);
  FijarPosicion(Coordenadas(punto));
}
