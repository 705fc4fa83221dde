// The two-base resection: template resources/dialogos/BiseccionInversa.rc.
#include "tools/DlgBiseccionInversa.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/system.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/BiseccionInversa.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/ValoresControles.h"

namespace {

// The wait between the instrument height and the station coordinates sent to the
// instrument, milliseconds.
constexpr int kEsperaEnvioMs = 1000;

}  // namespace

CDlgBiseccionInversa::CDlgBiseccionInversa(CWnd* padre)
    : CDlgBaseSimple(IDD_BISECCION_INVERSA, padre) {}

// CargarDatos also fills the combos, so it has to run after the base class has set up the window.
// On failure the screen ends with its own code, which lets a caller tell missing data from a
// cancel.
BOOL CDlgBiseccionInversa::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  if (!CargarDatos()) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(2, 1, 5));
  SetDlgItemText(IDC_BI_ETIQUETA_ESTACION, ObtenerMensaje(2, 1, 6));
  SetDlgItemText(IDC_BI_ETIQUETA_ESCALA, ObtenerMensaje(2, 1, 7));
  SetDlgItemText(IDC_BI_ETIQUETA_LECTURAS, ObtenerMensaje(2, 1, 9));
  SetDlgItemText(IDC_BI_CALCULAR, ObtenerMensaje(2, 1, 10));
  SetDlgItemText(IDC_BI_GRABAR, ObtenerMensaje(2, 1, 11));
  SetDlgItemText(IDC_BI_ORIENTAR, ObtenerMensaje(2, 1, 12));
  return TRUE;
}

// Loads the readings, then the bases, then the combos. The path left in rutaBases_ is used again
// by Grabar and Orientar, so it must stay as it is for the life of the screen. A failure in
// reading either file empties lecturas_ again.
bool CDlgBiseccionInversa::CargarDatos() {
  char libro[260] = "";
  if (!ComprobarProyectoAbierto() || !ObtenerFicheroBases(rutaBases_) ||
      !ObtenerFicheroLecturas(libro))
    return false;
  const int numLecturas = ContarRegistrosLecturas(libro);
  // One record more than counted is reserved, so the reader gets a real buffer even for an empty
  // book; the surplus is trimmed after reading. With 5 readings the table has 6 records here and 5
  // afterwards. A failed count gives one record and stops at the next test.
  lecturas_.assign(static_cast<std::size_t>(numLecturas < 0 ? 1 : numLecturas + 1), RegLectura{});
  if (numLecturas < 0 || !LeerTablaLecturas(lecturas_.data(), libro)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 1));
    lecturas_.clear();
    return false;
  }
  lecturas_.resize(static_cast<std::size_t>(numLecturas));
  // Every base line of the file, as the other readers of bases take them: a header, a
  // comment or a line that is no base is passed over.
  CVectorBloques<RegBase> bases(128);
  if (!LeerListaBases(&bases, rutaBases_)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 34));
    lecturas_.clear();
    return false;
  }
  bases_.clear();
  for (int i = 0; i < bases.ObtenerNumElementos(); ++i)
    bases_.push_back(*bases.ConsultarElementoExistente(i));
  CComboBox* estaciones = static_cast<CComboBox*>(GetDlgItem(IDC_BI_ESTACION));
  for (const RegLectura& l : lecturas_) {
    if (l.tipo != TIPO_LECTURA_ESTACION) continue;
    char texto[96];
    // In a station record the hz field carries the instrument height, shown after the name, for
    // example "E1 1.500". The name has to come first because Seleccion takes the first word back
    // as the key.
    std::snprintf(texto, sizeof texto, "%s %0.3lf", l.nombre, l.hz);
    estaciones->AddString(texto);
  }
  // The station must be selected before ListarBases runs, since that method reads the selection to
  // know whose observations to list.
  estaciones->SetCurSel(0);
  ListarBases();
  return true;
}

// Undoes the formatting of the station entries: "E1 1.500" gives "E1". The cut at 32 characters
// matches the 33-byte name buffers used in this class.
std::string CDlgBiseccionInversa::Seleccion(int id) const {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(id));
  const int i = combo->GetCurSel();
  if (i < 0) return "";
  CString texto;
  combo->GetLBText(i, texto);
  std::istringstream palabras(static_cast<const char*>(texto));
  std::string palabra;
  palabras >> palabra;
  return palabra.substr(0, 32);
}

// A reference reading belongs to the last station record before it, so the book is walked in order
// while actual follows the station in force. Both combos get the same entries and are emptied
// first, because this runs again at each change of station.
void CDlgBiseccionInversa::ListarBases() {
  const std::string estacion = Seleccion(IDC_BI_ESTACION);
  CComboBox* a = static_cast<CComboBox*>(GetDlgItem(IDC_BI_BASE_A));
  CComboBox* b = static_cast<CComboBox*>(GetDlgItem(IDC_BI_BASE_B));
  a->ResetContent();
  b->ResetContent();
  std::string actual;
  int cuenta = 0;
  for (const RegLectura& l : lecturas_) {
    if (l.tipo == TIPO_LECTURA_ESTACION) actual = l.nombre;
    if (l.tipo != TIPO_LECTURA_REFERENCIA || !TextosIguales(actual.c_str(), estacion.c_str()))
      continue;
    a->AddString(l.nombre);
    b->AddString(l.nombre);
    ++cuenta;
  }
  // The first two entries are preselected so that the two bases start on different observations.
  // With fewer than two nothing is selected, and Seleccion then returns an empty name.
  if (cuenta >= 2) {
    a->SetCurSel(0);
    b->SetCurSel(1);
  }
}

// Follows the station in force as ListarBases does. For the records station A, base 1, base 2,
// station B, base 1, asking for B and 1 gives index 4, not 1. If a station name occurs more than
// once in the book, the earliest match wins.
int CDlgBiseccionInversa::BuscarObservacion(const std::string& estacion,
                                            const std::string& base) const {
  std::string actual;
  for (std::size_t i = 0; i < lecturas_.size(); ++i) {
    const RegLectura& l = lecturas_[i];
    if (l.tipo == TIPO_LECTURA_ESTACION) actual = l.nombre;
    if (l.tipo == TIPO_LECTURA_REFERENCIA && TextosIguales(actual.c_str(), estacion.c_str()) &&
        TextosIguales(l.nombre, base.c_str()))
      return static_cast<int>(i);
  }
  return -1;
}

// Walks back from the observation to the nearest station record and returns its hz field, which
// holds the height there. With a station at index 0 of height 1.5, observation 2 passes 2 and 1
// and returns 1.5. Without a station before it the result is 0.
double CDlgBiseccionInversa::AlturaInstrumento(int observacion) const {
  for (int i = observacion; i >= 0; --i) {
    const RegLectura& l = lecturas_[static_cast<std::size_t>(i)];
    if (l.tipo == TIPO_LECTURA_ESTACION) return l.hz;
  }
  return 0.0;
}

// The pointer refers into bases_, which Grabar enlarges, so it must be used at once and not kept.
const RegBase* CDlgBiseccionInversa::BuscarBase(const std::string& nombre) const {
  for (const RegBase& base : bases_)
    if (TextosIguales(base.nombre, nombre.c_str())) return &base;
  return nullptr;
}

BOOL CDlgBiseccionInversa::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), codigo = HIWORD(wParam);
  if (id == IDC_BI_ESTACION && codigo == CBN_SELCHANGE) ListarBases();
  if (codigo == BN_CLICKED) {
    if (id == IDC_BI_CALCULAR) Calcular();
    if (id == IDC_BI_GRABAR) Grabar();
    if (id == IDC_BI_ORIENTAR) Orientar();
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Both observations are gathered into local variables before any member changes, so leaving early
// keeps the previous station and its figures.
void CDlgBiseccionInversa::Calcular() {
  const std::string estacion = Seleccion(IDC_BI_ESTACION);
  const std::string nombres[2] = {Seleccion(IDC_BI_BASE_A), Seleccion(IDC_BI_BASE_B)};
  ObservacionBase obs[2]{};
  int indices[2];
  for (int i = 0; i < 2; ++i) {
    const RegBase* base = BuscarBase(nombres[i]);
    indices[i] = BuscarObservacion(estacion, nombres[i]);
    if (!base || indices[i] < 0) return;
    const RegLectura& l = lecturas_[static_cast<std::size_t>(indices[i])];
    // The fields are filled by position: base coordinates, base scale, distance, horizontal and
    // vertical readings, prism height, instrument height. A change in the order of ObservacionBase
    // must be followed here.
    obs[i] = ObservacionBase{RegPunto3D{base->x, base->y, base->z},
                             base->factorEscala,
                             l.distancia,
                             l.hz,
                             l.v,
                             l.alturaPrisma,
                             AlturaInstrumento(indices[i])};
  }
  // The same base chosen twice yields the same index, because the search returns the first match;
  // one base cannot fix a station.
  if (indices[0] == indices[1]) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 2));
    return;
  }
  ResultadoBiseccion r{};
  if (!CalcularBiseccionInversa(obs[0], obs[1], &r)) return;
  estacion_ = r.estacion;
  correccion_ = r.correccion;
  escala_ = r.escala;
  MostrarRealFormateado(this, IDC_BI_X, "%0.3lf", estacion_.X);
  MostrarRealFormateado(this, IDC_BI_Y, "%0.3lf", estacion_.Y);
  MostrarRealFormateado(this, IDC_BI_Z, "%0.3lf", estacion_.Z);
  // Only the displayed figure is converted to the user's angular unit; correccion_ keeps the value
  // in gon.
  MostrarRealFormateado(this, IDC_BI_CORRECCION, "%0.4lf",
                        ConvertirAnguloDesdeGon(g_UnidadAngular, correccion_));
  MostrarRealFormateado(this, IDC_BI_ESCALA, "%0.7lf", escala_);
}

void CDlgBiseccionInversa::Grabar() {
  // An exact comparison is enough, because X holds this very constant until Calcular assigns a
  // station.
  if (estacion_.X == COORDENADA_SIN_VALOR) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 5));
    return;
  }
  char nombre[33] = "";
  if (PedirNombreBase("Base", nombre) != 1) return;
  int indice = 0;
  // The name must be new in the bases file, so it is looked up before anything is written.
  if (BuscarIndiceBase(nombre, rutaBases_, &indice)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 3));
    return;
  }
  RegBase base{};
  // The record gets its defaults first, then the fields known from the calculation; the scale is
  // stored along with the coordinates.
  InicializarRegBase(&base);
  std::snprintf(base.nombre, sizeof base.nombre, "%s", nombre);
  base.x = estacion_.X;
  base.y = estacion_.Y;
  base.z = estacion_.Z;
  base.factorEscala = escala_;
  if (!InsertarBase(rutaBases_, &base)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 4));
    return;
  }
  // The table in memory is extended only once the file has accepted the base, so the two stay in
  // step and BuscarBase finds the new base without reloading. The name is then remembered for
  // Orientar.
  bases_.push_back(base);
  std::snprintf(nombreEstacion_, sizeof nombreEstacion_, "%s", nombre);
  MostrarInformacion(ObtenerMensaje(2, 8, 59));
}

// Both names are asked for and the instrument oriented before the global station data is touched.
// Cancelling a prompt, or a failed orientation, therefore leaves the current station in force;
// only nombreEstacion_ may already have changed.
void CDlgBiseccionInversa::Orientar() {
  if (estacion_.X == COORDENADA_SIN_VALOR) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 5));
    return;
  }
  char nombre[33];
  std::snprintf(nombre, sizeof nombre, "%s", nombreEstacion_);
  if (PedirNombreBase("B. Estación", nombre) != 1) return;
  std::snprintf(nombreEstacion_, sizeof nombreEstacion_, "%s", nombre);
  char atras[33] = "";
  if (PedirNombreBase("B. Orientación", atras) != 1) return;
  RegBase visada{};
  if (!LeerBasePorNombre(&visada, rutaBases_, atras, 0)) return;
  // The azimuth runs from the computed station to the backsight base, in that order; swapping the
  // points would turn it by half a circle.
  if (!OrientarEquipo(CalcularAzimut(estacion_, RegPunto3D{visada.x, visada.y, visada.z}))) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 6));
    return;
  }
  std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", nombreEstacion_);
  g_CoordenadasEstacion = estacion_;
  // The new current station starts with scale 1 and correction 0. The escala_ and correccion_ of
  // the resection are not carried over to the global values.
  g_FactorEscala = 1.0;
  g_CorreccionOrientacion = 0.0;
  EnviarAlturaAparatoSiAdmite(0.0);  // an instrument that cannot take it is no fault
  Sleep(kEsperaEnvioMs);
  EnviarCoordenadasBase(estacion_);
}
