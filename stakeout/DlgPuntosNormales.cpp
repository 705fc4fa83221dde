// The normal points set-up: template resources/dialogos/PuntosNormales.rc.
#include "stakeout/DlgPuntosNormales.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cartography/dxf/ImportadorDXF.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Ficheros.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PuntosNormales.h"
#include "stakeout/DlgReplanteoLinea.h"
#include "stakeout/DlgReplanteoNormal.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/GuiaLinea.h"
#include "stakeout/TextosReplanteo.h"

namespace {

constexpr int BMP_DIBUJO_NORMALES = 298;  // the drawing of DO and DR

constexpr int kEtiquetas[2] = {IDC_PN_NOMBRE_P1, IDC_PN_NOMBRE_P2};
const char* const NOMBRE_CAD = "CAD";

// Returns 0 without showing anything when the screen refuses the line, so that OnOK counts only
// the screens that really ran.
int AbrirLinea(const RegPunto3D& p1, const RegPunto3D& p2, int pedirCodigo) {
  CDlgReplanteoLinea pantalla;
  if (!pantalla.EstablecerLinea(p1, p2, pedirCodigo)) return 0;
  pantalla.DoModal();
  return 1;
}

int AbrirNormal(const RegPunto3D& p1, const RegPunto3D& p2, double distanciaOrigen,
                double distanciaRecta, double espesor, int pedirCodigo) {
  CDlgReplanteoNormal pantalla;
  if (!pantalla.EstablecerPuntoNormal(p1, p2, distanciaOrigen, distanciaRecta, espesor,
                                      pedirCodigo))
    return 0;
  pantalla.DoModal();
  return 1;
}

// The const_cast only gives access to the vector's methods; the entity is read and not changed.
// The caller must make sure that vertex i exists.
RegPunto3D Vertice(const RegInfoEntidad& info, int i) {
  auto& puntos = const_cast<CVectorBloques<RegPuntoInfoEntidad>&>(info.puntos);
  const RegPuntoInfoEntidad& v = *puntos.ObtenerElemento(i);
  return RegPunto3D{v.x, v.y, v.z};
}

}  // namespace

// Returns 0 for fewer than two vertices, leaving both outputs untouched, 1 for exactly two and 2
// for more. An entity of five vertices gives its first two and the result 2, which lets the caller
// tell the user.
int ObtenerExtremosEntidad(const RegInfoEntidad& info, RegPunto3D* p1, RegPunto3D* p2) {
  const int n = const_cast<RegInfoEntidad&>(info).puntos.ObtenerNumElementos();
  if (n < 2) return 0;
  *p1 = Vertice(info, 0);
  *p2 = Vertice(info, 1);
  return n > 2 ? 2 : 1;
}

CDlgPuntosNormales::CDlgPuntosNormales(CWnd* padre) : CDlgBaseSimple(IDD_PUNTOS_NORMALES, padre) {
  // OnOK opens its screens through these pointers and skips a null one.
  pantallas_.linea = &AbrirLinea;
  pantallas_.normal = &AbrirNormal;
}

BOOL CDlgPuntosNormales::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The two distances and the thickness are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PN_DO, IDC_PN_DR, IDC_PN_ESPESOR});
  // Staking a line uses only the two points, so the fields of the normal point and their drawing
  // are hidden, and OnOK does not use them in this mode.
  if (modoLinea_) {
    for (int id : {IDC_PN_ETIQUETA_DO, IDC_PN_DO, IDC_PN_ETIQUETA_DR, IDC_PN_DR, IDC_PN_MARCO,
                   IDC_PN_DIBUJO}) {
      GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
  }
  // The drawing of DO and DR (bitmap 298).
  ::SendDlgItemMessage(m_hWnd, IDC_PN_DIBUJO, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(::LoadBitmap(nullptr, BMP_DIBUJO_NORMALES)));
  SetWindowText(ObtenerMensaje(2, 2, 68));
  SetDlgItemText(IDC_PN_ETIQUETA_DO, ObtenerMensaje(2, 2, 65));
  SetDlgItemText(IDC_PN_ETIQUETA_DR, ObtenerMensaje(2, 2, 69));
  SetDlgItemText(IDC_PN_ETIQUETA_P1, ObtenerMensaje(2, 2, 50));
  SetDlgItemText(IDC_PN_ETIQUETA_P2, ObtenerMensaje(2, 2, 51));
  SetDlgItemText(IDC_PN_ETIQUETA_ESPESOR, ObtenerMensaje(2, 2, 54));
  SetDlgItemText(IDC_PN_CODIGO, ObtenerMensaje(2, 2, 58));
  SetDlgItemText(IDC_PN_GRAFICO, ObtenerMensaje(2, 1, 89));
  SetDlgItemText(IDC_PN_CANCELAR, ObtenerMensaje(0, 1, 35));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPuntosNormales::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  // The values are checked by OK in normal-point mode only; picking a point reads them
  // back as they stand.
  const int tipo = validar_ && !modoLinea_ ? VALIDAR_REAL : 0;
  ComprobarCampo(dx, IDC_PN_DO, {.tipo = tipo});
  DDX_Text(dx, IDC_PN_DO, distanciaOrigen_);
  ComprobarCampo(dx, IDC_PN_DR, {.tipo = tipo});
  DDX_Text(dx, IDC_PN_DR, distanciaRecta_);
  DDX_Text(dx, IDC_PN_NOMBRE_P1, etiqueta_[0]);
  DDX_Text(dx, IDC_PN_NOMBRE_P2, etiqueta_[1]);
  ComprobarCampo(dx, IDC_PN_ESPESOR, {.tipo = tipo});
  DDX_Text(dx, IDC_PN_ESPESOR, espesor_);
  DDX_Check(dx, IDC_PN_CODIGO, pedirCodigo_);
  DDX_Text(dx, IDC_PN_INFORMACION, informacion_);
}

BOOL CDlgPuntosNormales::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PN_ELEGIR_P1:
        OnPunto1();
        return TRUE;
      case IDC_PN_ELEGIR_P2:
        OnPunto2();
        return TRUE;
      case IDC_PN_GRAFICO:
        OnGrafico();
        return TRUE;
      case IDC_PN_CANCELAR:
        EndDialog(IDOK);
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgPuntosNormales::ElegirPunto(int i) {
  // Reads the typed distances and thickness first; otherwise the UpdateData(FALSE) at the end
  // would put the old texts back over them.
  UpdateData(TRUE);
  RegPunto3D punto = punto_[i];
  // Lets the picker reopen at the point chosen before. An origin of two characters or fewer, such
  // as a bare "P_", has no room for a number after the prefix, and 0 stands for none.
  const int numero = std::strlen(origen_[i]) > 2 ? ExtraerNumeroOrigen(origen_[i]) : 0;
  char origen[TAM_ORIGEN_PUNTO] = "";
  if (ElegirPuntoReplanteo(&punto, numero, origen) == 1) {
    punto_[i] = punto;
    std::snprintf(origen_[i], TAM_ORIGEN_PUNTO, "%s", origen);
    etiqueta_[i] = origen_[i];
    elegido_[i] = 1;
  }
  // A cancelled picker changes nothing: a point chosen before stays chosen, and shown so.
  ActualizarInformacion();
  UpdateData(FALSE);
}

void CDlgPuntosNormales::ActualizarInformacion() {
  if (!elegido_[0] || !elegido_[1]) {
    informacion_ = "";
    return;
  }
  // D is the plan distance, without the heights. From (100, 200, 10) to (103, 204, 12) the text
  // gives D 5.000 and dZ 2.000. The azimuth is converted from gon to the display unit.
  const RegPunto3D& a = punto_[0];
  const RegPunto3D& b = punto_[1];
  char texto[256];
  // dZ is the rise from P1 to P2, as the line's direction and azimuth run.
  FormatearMensaje(texto, sizeof texto, 2, 9, 178, "fff", "D:%0.3lf Az:%0.4lf dZ:%0.3lf",
                   std::hypot(b.X - a.X, b.Y - a.Y),
                   ConvertirAnguloDesdeGon(g_UnidadAngular, CalcularAzimut(a, b)), b.Z - a.Z);
  informacion_ = texto;
}

// ---- Graphic pick ------------------------------------------------------------------------

int CDlgPuntosNormales::PrepararDibujo(char* dibujo) {
  // The cartography component can list several files in one text, hence the larger buffer. Only
  // the drawing returned in dibujo is used; the others are collected and dropped.
  char lista[TAM_RUTA * 4] = "";
  int hay = 0;
  dibujo[0] = '\0';
  if (ObtenerComponenteProyecto(lista, COMPONENTE_CARTOGRAFIA, g_RutaProyecto)) {
    CVectorBloques<RegCadena> otros{16};
    SepararFicherosCartografia(lista, dibujo, &hay, &otros);
  }
  // The project may name a drawing that is not on disk, so both the entry and the file are checked
  // before the cache is prepared.
  if (!hay || !ComprobarExisteFichero(dibujo)) {
    MostrarAviso(ObtenerMensaje(0, 4, 59));
    return 0;
  }
  return PrepararCacheDibujoDXF(dibujo, nullptr);
}

// Static, so that OnGrafico can pass it to the view as a plain function. Only the DXF drawing is
// shown, and the information button is added before the bar appears.
void CDlgPuntosNormales::PrepararVistaGraficoLinea(CVistaMapa* vista, void* /*dato*/) {
  const int elementos[] = {DIBUJO_DXF};
  DibujarProyectoReplanteo(vista, elementos, 1);
  vista->CrearBotonesBarra();
  vista->AnadirBotonBarra(BMP_INFORMACION, BMP_INFORMACION_PULSADO,
                          &CVistaMapa::AlPulsarInformacion, vista, nullptr, true, true);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

void CDlgPuntosNormales::OnGrafico() {
  UpdateData(TRUE);
  char dibujo[TAM_RUTA];
  if (!PrepararDibujo(dibujo)) return;
  CDlgVistaGraficaCompleta vista(this);
  vista.FijarAccion(&CDlgPuntosNormales::PrepararVistaGraficoLinea, this);
  vista.FijarRefrescoEstado(false);
  // Leaving the view without accepting, or with no entity selected, keeps both points as they
  // were.
  if (vista.DoModal() != 1) return;
  RegInfoEntidad info;
  if (!vista.Vista().ObtenerSeleccion(info)) return;
  TomarEntidad(info);
}

void CDlgPuntosNormales::TomarEntidad(const RegInfoEntidad& info) {
  RegPunto3D a, b;
  const int r = ObtenerExtremosEntidad(info, &a, &b);
  if (r == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 10, 43));
    return;
  }
  // This is only a notice: the first two vertices are still taken as the line.
  if (r == 2) MostrarMensajeError(ObtenerMensaje(2, 10, 44));
  punto_[0] = a;
  punto_[1] = b;
  for (int i = 0; i < 2; ++i) {
    etiqueta_[i] = NOMBRE_CAD;
    elegido_[i] = 1;
  }
  ActualizarInformacion();
  UpdateData(FALSE);
}

// ---- OK and Cancel -----------------------------------------------------------------------

void CDlgPuntosNormales::OnOK() {
  // Both points must be chosen before the line between them is tested, and the texts must pass
  // before they are converted. No path here closes the dialog, so another stake-out can follow
  // with the same points.
  if (!elegido_[0]) {
    MostrarMensajeError("No ha seleccionado el punto 1");
    return;
  }
  if (!elegido_[1]) {
    MostrarMensajeError("No ha seleccionado el punto 2");
    return;
  }
  // Turns on the number checks in DoDataExchange for this one exchange. The flag is cleared before
  // the result is looked at, so that a refusal does not leave them on for later exchanges, such as
  // the one in ElegirPunto, which must accept unfinished texts.
  validar_ = true;
  const BOOL leido = UpdateData(TRUE);
  validar_ = false;
  if (!leido) return;
  // Applies to both modes: without a defined line there is no direction to stake along or to
  // measure a normal from.
  if (!RectaDefinida(punto_[0], punto_[1])) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 23));
    return;
  }
  if (modoLinea_) {
    if (pantallas_.linea && pantallas_.linea(punto_[0], punto_[1], pedirCodigo_)) ++abiertas_;
    return;
  }
  // atof returns 0 for a text it cannot read, so these conversions rely on the checked exchange
  // above having refused such texts.
  const double distanciaOrigen = std::atof(distanciaOrigen_);
  const double distanciaRecta = std::atof(distanciaRecta_);
  const double espesor = std::atof(espesor_);
  if (pantallas_.normal && pantallas_.normal(punto_[0], punto_[1], distanciaOrigen, distanciaRecta,
                                             espesor, pedirCodigo_))
    ++abiertas_;
}

void CDlgPuntosNormales::OnCancel() {
  EndDialog(IDCANCEL);
}
