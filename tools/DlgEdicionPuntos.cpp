// The points editor: template resources/dialogos/EdicionPuntos.rc.
#include "tools/DlgEdicionPuntos.h"

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EdicionPuntos.h"
#include "tools/ComprobacionesCampos.h"
#include "tools/NombresGuardados.h"

namespace {

// Tolerance of "unchanged" coordinates, metres.
constexpr double TOLERANCIA_COORDENADA = 0.0001;

// The repeated-name index stays at 0 because ExisteClave answers false for every name.
constexpr RegTipoEditor kTipoPuntos{.tipoRegistro = TIPO_FICHERO_PUNTOS,
                                    .indiceBorrado = 67,
                                    .indiceGuardado = 69,
                                    .indiceRepetido = 0};

}  // namespace

// No comparison function is given: the points have no sorted order to keep, unlike the bases and
// the vertices.
CDlgEdicionPuntos::CDlgEdicionPuntos(CWnd* padre)
    : CDlgEdicionRegistrosDe(IDD_EDICION_PUNTOS, padre, kTipoPuntos, nullptr) {}

void CDlgEdicionPuntos::PrepararTitulo() {
  // The choice has to be made through FijarTituloConFichero before the run, because the title is
  // built from it here.
  if (tituloConFichero_) {
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, Fichero());
    EstablecerTitulo(nombre);
  } else {
    EstablecerTitulo(ObtenerMensaje(0, 2, 24));
  }
}

void CDlgEdicionPuntos::PrepararEtiquetas() {
  // The coordinates are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_X, IDC_Y, IDC_Z});
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 71));
}

void CDlgEdicionPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgEdicionRegistrosDe::DoDataExchange(dx);
  DDX_Text(dx, IDC_CODIGO, codigo_);
  DDX_Text(dx, IDC_NOMBRE, nombre_);
  DDX_Text(dx, IDC_X, x_);
  DDX_Text(dx, IDC_Y, y_);
  DDX_Text(dx, IDC_Z, z_);
}

int CDlgEdicionPuntos::LlenarCeldas(RegTextosRegistro* celdas, int n) {
  return LlenarCeldasPunto(celdas->textos, Fichero(), n);
}

// The description cell is not taken into a member; AlmacenarCambio recovers that text from leido_
// instead.
void CDlgEdicionPuntos::CeldasATextos() {
  // Name, X, Y, Z, code (and the description, not shown).
  const std::string* t = Celdas().textos;
  nombre_ = t[0];
  x_ = t[1];
  y_ = t[2];
  z_ = t[3];
  codigo_ = t[4];
}

void CDlgEdicionPuntos::TextosPorDefecto() {
  nombre_ = "";
  codigo_ = "";
  x_ = y_ = z_ = "0.000";
}

// The record's own index is not needed because names may repeat. The code passes two checks, one
// for its kind of text and its length up to MAX_CODIGO, the other the one the one-point editor
// also applies.
void CDlgEdicionPuntos::ComprobarCampos(CDataExchange* dx, int) {
  for (int id : {IDC_X, IDC_Y, IDC_Z}) ComprobarCampo(dx, id, {.tipo = VALIDAR_REAL});
  ComprobarCampo(dx, IDC_CODIGO, {.tipo = VALIDAR_NOMBRE_FICHERO, .maxEntero = MAX_CODIGO});
  ComprobarCodigoPunto(dx, IDC_CODIGO);
  ComprobarNoVacio(dx, IDC_NOMBRE, ObtenerMensaje(0, 3, 68));
  ComprobarNombreGuardado(dx, IDC_NOMBRE, MAX_NOMBRE_PUNTO);
}

void CDlgEdicionPuntos::ConstruirRegistro() {
  // Starting from an empty record leaves the description blank, which is what a new point gets.
  // For a changed point AlmacenarCambio puts the stored one back.
  construido_ = RegPunto{};
  PrepararNombreGuardado(construido_.nombre, sizeof construido_.nombre, nombre_);
  construido_.x = TextoAReal(x_);
  construido_.y = TextoAReal(y_);
  construido_.z = TextoAReal(z_);
  CopiarTextoAcotado(construido_.codigo, sizeof construido_.codigo, codigo_);
}

// The description is left out, since it cannot be edited here. A coordinate that differs by
// 0.00005 is unchanged; one that differs by 0.001 is a change.
bool CDlgEdicionPuntos::SinCambios() const {
  return TextosIguales(construido_.nombre, leido_.nombre) &&
         DentroDeTolerancia(construido_.x, leido_.x, TOLERANCIA_COORDENADA) &&
         DentroDeTolerancia(construido_.y, leido_.y, TOLERANCIA_COORDENADA) &&
         DentroDeTolerancia(construido_.z, leido_.z, TOLERANCIA_COORDENADA) &&
         TextosIguales(construido_.codigo, leido_.codigo);
}

int CDlgEdicionPuntos::AlmacenarCambio() {
  // The point keeps its line and the description stored with it.
  RegPunto punto = construido_;
  // construido_ has an empty description, so without this copy each correction of a point would
  // erase the stored text.
  CopiarTextoAcotado(punto.descripcion, sizeof punto.descripcion, leido_.descripcion);
  // The record number alone decides where the point goes; with no comparison function a new name
  // does not move it.
  return ReemplazarRegistro(Fichero(), TIPO_FICHERO_PUNTOS, sizeof(RegPunto), RegistroActual(),
                            &punto, nullptr);
}

void CDlgEdicionPuntos::MostrarExtras() {
  GetDlgItem(IDC_BOTON_EXTRA)->ShowWindow(SW_HIDE);
}
