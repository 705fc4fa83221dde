// "Nueva Base": template resources/dialogos/NuevaBase.rc.
#include "setup/pantallas/DlgNuevaBase.h"

#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FicheroConfEq.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "project/Proyecto.h"
#include "resources/dialogos/NuevaBase.h"
#include "setup/LecturasEstacion.h"
#include "setup/pantallas/EleccionBase.h"
#include "setup/pantallas/PantallasExternas.h"

namespace {

// The instrument mode of a full reading for an entry of the measuring-mode combo: the
// driver's 1 is fine and 0 normal, the combo's "Fino" comes first.
int ModoLectura(int entrada) {
  // MODO_MEDIDA_FINO (0) gives 1, MODO_MEDIDA_ANGULAR (2) stays 2, and MODO_MEDIDA_NORMAL (1)
  // falls to the default 0. A combo with nothing selected gives CB_ERR (-1) and so reads in normal
  // mode too.
  switch (entrada) {
    case MODO_MEDIDA_FINO:
      return 1;
    case MODO_MEDIDA_ANGULAR:
      return 2;
    default:
      return 0;
  }
}

std::string Formato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

}  // namespace

// The zero coordinates do not mean a chosen base: both flags start false, and only BaseElegida()
// and MedidaTomada() tell whether base_ and medida_ hold something.
CDlgNuevaBase::CDlgNuevaBase(CWnd* padre) : CDlgBase(IDD_NUEVA_BASE, padre) {
  InicializarRegBase(&base_);
  base_.x = base_.y = base_.z = 0.0;
}

// OnElegirBase compares the chosen base with this name. A null name is kept as an empty one.
void CDlgNuevaBase::FijarEstacion(const char* nombre) {
  std::snprintf(estacion_, sizeof estacion_, "%s", nombre ? nombre : "");
}

BOOL CDlgNuevaBase::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgNuevaBase::MostrarMenuTitulo);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 9, 71));
  IniciarLectura(IDC_NB_LECTURA_VIVO);
  CDlgBase::OnInitDialog();
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_NB_JALON});
  RellenarJalones();
  RellenarModos();
  configuracion_.SubclassDlgItem(IDC_NB_CONFIGURACION, this);
  configuracion_.LoadBitmaps(BMP_NB_CONFIGURACION, BMP_NB_CONFIGURACION_PULSADO,
                             BMP_NB_CONFIGURACION_FOCO);
  configuracion_.SizeToContent();
  medir_.SubclassDlgItem(IDC_NB_MEDIR, this);
  medir_.LoadBitmaps(BMP_NB_MEDIR, BMP_NB_MEDIR_PULSADO, 0, BMP_NB_MEDIR_INACTIVO);
  medir_.SizeToContent();
  SetDlgItemText(IDC_NB_ETIQUETA_LECTURA, ObtenerMensaje(2, 1, 41));
  SetDlgItemText(IDC_NB_ETIQUETA_MODO, ObtenerMensaje(2, 1, 30));
  SetDlgItemText(IDC_NB_ETIQUETA_JALON, ObtenerMensaje(2, 2, 42));
  SetDlgItemText(IDC_NB_ETIQUETA_BASE, ObtenerMensaje(2, 1, 6));
  SetDlgItemText(IDC_NB_MEDIR, ObtenerMensaje(2, 1, 85));
  return TRUE;
}

void CDlgNuevaBase::RellenarJalones() {
  CComboBox* jalon = static_cast<CComboBox*>(GetDlgItem(IDC_NB_JALON));
  CVectorBloques<double> alturas(128);
  LeerAlturasJalon(alturas);
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i)
    jalon->AddString(Formato("%0.3lf", *alturas.ObtenerElemento(i)).c_str());
  if (!g_Configuracion.Copia().conPrisma) {
    // Without a prism the target height does not count.
    g_AlturaPrisma = 0.0;
    jalon->EnableWindow(FALSE);
  }
  // Written after the height may have been cleared, so that without a prism the disabled box shows
  // 0.000. Medir reads this text back as the height, even from the disabled box.
  jalon->SetWindowText(Formato("%0.3lf", g_AlturaPrisma).c_str());
}

void CDlgNuevaBase::RellenarModos() {
  CComboBox* modo = static_cast<CComboBox*>(GetDlgItem(IDC_NB_MODO));
  for (int indice : {72, 73, 74}) modo->AddString(ObtenerMensaje(2, 9, indice));
  // The selection relies on the three strings standing in the order of the MODO_MEDIDA constants
  // (0, 1, 2). The angles-only entry is not kept in the configuration, so the screen opens on fine
  // or normal.
  modo->SetCurSel(g_Configuracion.Copia().modoFino == 1 ? MODO_MEDIDA_FINO : MODO_MEDIDA_NORMAL);
}

BOOL CDlgNuevaBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_NB_ELEGIR_BASE) OnElegirBase();
  if (codigo == BN_CLICKED && id == IDC_NB_MEDIR) OnMedir();
  if (codigo == BN_CLICKED && id == IDC_NB_CONFIGURACION) OnConfiguracionEquipo();
  if (codigo == CBN_SELCHANGE && id == IDC_NB_MODO) OnCambioModoMedida();
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgNuevaBase::MostrarMenuTitulo() {
  // The menu is built again at each opening; without emptying it first its entries would pile up.
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(2, 10, 62), nullptr);
  AnadirComandoMenu(ObtenerMensaje(2, 10, 63), [this] { OnMedirDosCaras(); });
  AnadirComandoMenu(ObtenerMensaje(2, 10, 64), [this] { OnMedirPromediando(); });
  MostrarMenu();
}

// The name and the record are read into locals, and base_ is replaced only once the record has
// been read. A cancelled table, the station itself or a name that is not found leaves the earlier
// choice standing.
void CDlgNuevaBase::OnElegirBase() {
  PausarLectura();
  char fichero[TAM_RUTA];
  char nombre[sizeof base_.nombre];
  if (ObtenerFicheroBases(fichero) && ElegirBaseDeTabla(fichero, nombre)) {
    RegBase leida;
    if (CompararSinMayusculas(nombre, estacion_) == 0) {
      MostrarMensajeError(ObtenerMensaje(2, 6, 54));
    } else if (LeerBasePorNombre(&leida, fichero, nombre, 0)) {
      base_ = leida;
      baseElegida_ = true;
      MostrarBase();
    }
  }
  ReanudarLectura();
}

void CDlgNuevaBase::MostrarBase() {
  SetDlgItemText(IDC_NB_BASE, base_.nombre);
  SetDlgItemText(IDC_NB_X, Formato("X: %12.3lf", base_.x).c_str());
  SetDlgItemText(IDC_NB_Y, Formato("Y: %12.3lf", base_.y).c_str());
  SetDlgItemText(IDC_NB_Z, Formato("Z: %12.3lf", base_.z).c_str());
}

int CDlgNuevaBase::LeerAlturaJalon(double* altura) {
  CString texto;
  // Taken from the text of the box and not from the list, so a height typed by hand counts as much
  // as a listed one.
  GetDlgItemText(IDC_NB_JALON, texto);
  if (texto.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 55));
    return 0;
  }
  // A height that is no number is refused: it would be stored as 0.
  if (!ValidarValorEdicion({.texto = texto, .idControl = IDC_NB_JALON, .tipo = VALIDAR_REAL}) ||
      !LeerNumeroDecimal(texto, altura)) {
    return 0;
  }
  return 1;
}

// Common path of the single, averaged and two-face readings. `medir` fills the distance and the
// two angles and returns nonzero when they were read. The height is checked first, so a bad one
// costs no measurement. Failures fall through to ReanudarLectura: an early return would leave the
// live reading paused.
template <typename Medicion>
void CDlgNuevaBase::Medir(Medicion medir) {
  PausarLectura();
  double altura = 0.0;
  if (LeerAlturaJalon(&altura)) {
    g_AlturaPrisma = altura;
    double d = 0.0, hz = 0.0, v = 0.0;
    if (medir(&d, &hz, &v)) {
      // The angles, the distance and the height they were taken with are replaced together. A
      // failed reading does not come here, so the earlier measurement stays valid.
      medida_ = RegMedidaBase{d, hz, v, g_AlturaPrisma};
      medidaTomada_ = true;
      MostrarMedida();
      ReproducirSonido("aviso.wav");
    }
  }
  ReanudarLectura();
}

void CDlgNuevaBase::OnMedir() {
  // The mode is read from the combo at each press, because the angles-only entry is held nowhere
  // else: OnCambioModoMedida does not put it in the configuration.
  const int entrada = static_cast<int>(SendDlgItemMessage(IDC_NB_MODO, CB_GETCURSEL));
  Medir([entrada](double* d, double* hz, double* v) {
    return MedirDistanciaAngulos(d, hz, v, 1, ModoLectura(entrada));
  });
}

void CDlgNuevaBase::OnMedirPromediando() {
  const int n = g_Configuracion.Copia().numLecturasPromedio;
  Medir([n](double* d, double* hz, double* v) { return PromediarLecturas(d, hz, v, n); });
}

void CDlgNuevaBase::OnMedirDosCaras() {
  Medir([](double* d, double* hz, double* v) { return MedirDosCaras(d, hz, v); });
}

void CDlgNuevaBase::MostrarMedida() {
  // Only the shown text is converted. medida_ stays in gons, which is what AnotarObservacion
  // writes: with degrees as the unit, 100 gons show as 90.000 and are recorded as 100.0000.
  const int unidad = g_UnidadAngular;
  const struct {
    int id;
    int indice;
    double valor;
  } textos[] = {
      {IDC_NB_DISTANCIA, 92, medida_.distancia},
      {IDC_NB_HZ, 82, ConvertirAnguloDesdeGon(unidad, medida_.hz)},
      {IDC_NB_V, 83, ConvertirAnguloDesdeGon(unidad, medida_.v)},
  };
  for (const auto& t : textos) {
    char texto[128];
    std::snprintf(texto, sizeof texto, "%s: %6.3lf", ObtenerMensaje(2, 2, t.indice), t.valor);
    SetDlgItemText(t.id, texto);
  }
}

void CDlgNuevaBase::OnCambioModoMedida() {
  const int entrada = static_cast<int>(SendDlgItemMessage(IDC_NB_MODO, CB_GETCURSEL));
  PausarLectura();
  // The change is made on a copy and the whole record is put back with Fijar. For the angles-only
  // entry neither branch runs and modoFino keeps its value.
  RegConfiguracion c = g_Configuracion.Copia();
  if (entrada == MODO_MEDIDA_FINO) {
    c.modoFino = 1;
    EquipoAltaPrecision(1);
  } else if (entrada == MODO_MEDIDA_NORMAL) {
    c.modoFino = 0;
  }
  g_Configuracion.Fijar(c);
  // The argument is the opposite of the fine flag: modoFino 1 sends 0, another value sends 1.
  if (EquipoSoportaRC2()) EquipoEstadoEstacion(c.modoFino != 1 ? 1 : 0);
  ReanudarLectura();
}

void CDlgNuevaBase::OnConfiguracionEquipo() {
  CString texto;
  GetDlgItemText(IDC_NB_JALON, texto);
  PausarLectura();
  double altura = 0.0;
  // The typed height goes to the global first, because the settings may change it there and the
  // box is refilled from it afterwards. Here a text that is no number counts as 0, without a
  // message.
  g_AlturaPrisma = LeerNumeroDecimal(texto, &altura) ? altura : 0.0;
  if (EjecutarConfiguracionEquipo() == 1) {
    SetDlgItemText(IDC_NB_JALON, Formato("%0.3lf", g_AlturaPrisma).c_str());
  }
  ReanudarLectura();
}

// A driver without its own dialog gets the program's settings screen. For the others the settings
// file carries the values both ways: it is read, or created from the configuration when it cannot
// be, the driver's dialog runs, and the file is read again for the result. Nothing is changed in
// the configuration when that last reading fails.
int CDlgNuevaBase::EjecutarConfiguracionEquipo() {
  if (!EquipoTieneConfEquipo()) return EjecutarAjustesEquipo();
  RegConfiguracion c = g_Configuracion.Copia();
  int modo = 0, laser = 0;
  if (!LeerFicheroConfEq(&modo, &laser)) {
    modo = c.conPrisma;
    laser = c.punteroLaser;
    if (!GuardarFicheroConfEq(&modo, &laser)) return 0;
  }
  EquipoConfEquipo();
  if (!LeerFicheroConfEq(&modo, &laser)) return 0;
  // The Leica drivers keep the reading type as their measuring mode: 0 to 2 with a prism.
  if (std::strstr(c.libreriaEquipo, "eica")) {
    // A type of 1 leaves conPrisma at 1; a type of 5 sets it to 0 and clears the target height,
    // which does not count without a prism.
    c.conPrisma = modo >= 0 && modo <= 2 ? 1 : 0;
    if (!c.conPrisma) g_AlturaPrisma = 0.0;
  }
  c.punteroLaser = laser;
  // Fijar changes the configuration in use and GuardarConfiguracion stores it; the same copy goes
  // to both so that they agree.
  g_Configuracion.Fijar(c);
  GuardarConfiguracion(c);
  return 1;
}

void CDlgNuevaBase::GuardarAjustes() {
  GuardarConfiguracion(g_Configuracion.Copia());
}

int CDlgNuevaBase::AnotarObservacion() {
  char fichero[TAM_RUTA];
  if (ObtenerComponenteProyecto(fichero, COMPONENTE_LECTURAS, g_RutaProyecto) != 1) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 52));
    return 0;
  }
  char linea[512];
  // A distance of exactly 0.0 marks an angles-only reading. The dash keeps the record at six
  // fields: "E B7 100.0000 98.5000 - 1.500" against "E B7 100.0000 98.5000 25.1200 1.500".
  if (medida_.distancia == 0.0) {
    std::snprintf(linea, sizeof linea, "E %s %0.4lf %0.4lf - %0.3lf\n", base_.nombre, medida_.hz,
                  medida_.v, medida_.alturaPrisma);
  } else {
    std::snprintf(linea, sizeof linea, "E %s %0.4lf %0.4lf %0.4lf %0.3lf\n", base_.nombre,
                  medida_.hz, medida_.v, medida_.distancia, medida_.alturaPrisma);
  }
  const int anotada = AnadirLineaLecturas(fichero, linea);
  if (anotada == LINEA_ANADIDA) return 1;
  MostrarMensajeError(ObtenerMensaje(2, 6, anotada == LINEA_SIN_ABRIR ? 52 : 53));
  return 0;
}

void CDlgNuevaBase::OnOK() {
  PausarLectura();
  // Saved before the checks, so the measuring settings are kept even when OK ends as Cancel or the
  // field book refuses the line.
  GuardarAjustes();
  if (!baseElegida_ || !medidaTomada_) {
    // The base class is called directly: this class's own OnCancel would save the settings a
    // second time.
    CDlgBase::OnCancel();
    return;
  }
  // A field book that cannot take the observation is reported: the screen stays, so that
  // the surveyor knows the reading is not stored.
  if (!AnotarObservacion()) {
    ReanudarLectura();
    return;
  }
  CDlgBase::OnOK();
}

void CDlgNuevaBase::OnCancel() {
  // The live reading is not resumed, as the screen is closing.
  PausarLectura();
  GuardarAjustes();
  CDlgBase::OnCancel();
}
