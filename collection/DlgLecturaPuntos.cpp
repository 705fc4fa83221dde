/*
 * Runs the screen that measures points from a station and stores them as they are taken. The
 * button, the capture key, the timer or an external caller leads to MedirPunto, which admits one
 * measurement at a time and hands over to MedirPuntoProtegido. That one checks the fields, takes
 * distance and angles, stores the reading through almacen_ and, with an oriented station, goes on
 * to compute and store the point. An offset point is a second pass along the same path with values
 * prepared beforehand. Instrument work pauses the live reading, so a new way out must also resume
 * it.
 */
#include "collection/DlgLecturaPuntos.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "collection/CodigosLectura.h"
#include "collection/DlgPuntoDesplazado.h"
#include "collection/EntradasTomaDatos.h"
#include "collection/LineasCodigoVista.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/FicheroConfEq.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/UltimaEstacion.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "planview/CapasCodigo.h"
#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "platform/ui/shell.h"
#include "project/BaseCodigos.h"
#include "project/CalculosLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/LecturaPuntos.h"
#include "tools/ComboSufCodigos.h"
#include "tools/DlgCodigos.h"
#include "tools/DlgEdicionPuntos.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// The picture buttons: id, released, pressed and focused bitmaps (0: none for that state).
struct BotonLectura {
  int id, normal, pulsado, foco;
};
// The order counts: CargarBotones ties entry i to botones_[i] for i from 0 to 9, and the timed
// reading reaches its button as index 9. A new entry must go in before the last one only together
// with the loop bound, the size of botones_ and that index.
constexpr BotonLectura kBotones[] = {
    {IDC_LP_MEDIR, 260, 268, 269},         {IDC_LP_MEDIR_SIN_GRABAR, 503, 0, 503},
    {IDC_LP_DESPLAZADO, 480, 482, 481},    {IDC_LP_GRAFICO, 483, 484, 485},
    {IDC_LP_BUSCAR, 261, 0, 261},          {IDC_LP_CONFIG, 302, 0, 302},
    {IDC_LP_EQUIPO, 452, 0, 452},          {IDC_LP_EDITAR_LECTURAS, 490, 491, 492},
    {IDC_LP_EDITAR_PUNTOS, 286, 532, 533}, {IDC_LP_TEMPORIZADA, 883, 883, 883},
};
// Takes the place of picture 883 in all three button states while the timer runs, so the button
// itself shows that the timed reading is on.
constexpr int BMP_TEMPORIZADA_ACTIVA = 884;

// Font of the values and labels: 13 pixels, bold.
constexpr int ALTO_FUENTE_VALORES = 13;
constexpr int ALTO_FUENTE_COORDENADAS = 12;
// X, Y and Z are listed here as well, but OnInitDialog gives them the smaller font straight
// afterwards, so its two font loops must keep their order.
constexpr int kControlesFuente[] = {IDC_LP_LECTURA,     IDC_LP_ETIQUETA_DISTANCIA,
                                    IDC_LP_ETIQUETA_HZ, IDC_LP_ETIQUETA_V,
                                    IDC_LP_DISTANCIA,   IDC_LP_HZ,
                                    IDC_LP_V,           IDC_LP_X,
                                    IDC_LP_Y,           IDC_LP_Z,
                                    IDC_LP_ETIQUETA_X,  IDC_LP_ETIQUETA_Y,
                                    IDC_LP_ETIQUETA_Z,  IDC_LP_ETIQUETA_NUMERO,
                                    IDC_LP_ESTACION,    IDC_LP_DATOS_ESTACION};

// How long "Punto NO almacenado" stays in the status field (ms).
constexpr DWORD TIEMPO_AVISO_NO_ALMACENADO_MS = 1000;
// Posted when the code field has been left (wParam: the measurements started by then).
constexpr UINT WM_COMPROBAR_CODIGO_LECTURA = WM_APP + 0x47;

// The format goes to snprintf as it is, so it must hold exactly one floating-point conversion and
// its result must fit in 63 characters.
void Texto(CWnd* w, int id, const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  w->SetDlgItemText(id, texto);
}

// A decimal number that fills the whole text (blanks around it allowed).
int LeerReal(const char* texto, double* valor) {
  // strtod skips leading blanks itself, so only the trailing ones need the loop below. "1.50 "
  // gives 1.5, while "1.5m" stops at the m and is refused, as are an empty text, where fin stays
  // at the start, and "inf" or "nan". The caller's value is written only on success.
  char* fin = nullptr;
  const double v = std::strtod(texto, &fin);
  if (fin == texto || !std::isfinite(v)) return 0;
  while (*fin == ' ' || *fin == '\t') ++fin;
  if (*fin) return 0;
  *valor = v;
  return 1;
}

}  // namespace

CDlgLecturaPuntos::CDlgLecturaPuntos(CWnd* padre)
    : CDlgBase(IDD_LECTURA_PUNTOS, padre), capasCodigo_(128) {
  // With RC2 support the first height check is off from the start. Otherwise it is pending until
  // ComprobarAlturaPrisma succeeds once.
  comprobarAltura_ = EquipoSoportaRC2() ? 0 : 1;
}

CDlgLecturaPuntos::~CDlgLecturaPuntos() {
  // TerminarPantalla clears the flag when it gives the keys back, so this call covers a screen
  // that goes away without having passed through it. Each GXOpenInput needs one GXCloseInput.
  if (teclasTomadas_) GXCloseInput();
  for (int i = 0; i < capasCodigo_.ObtenerNumElementos(); ++i) {
    capasCodigo_.ObtenerElementoExistente(i)->Liberar();
  }
}

// To be called before the dialog opens, because OnInitDialog loads almacen_ from this path. A null
// is kept as an empty name.
void CDlgLecturaPuntos::FijarFicheroLecturas(const char* fichero) {
  std::snprintf(ficheroLecturas_, sizeof ficheroLecturas_, "%s", fichero ? fichero : "");
}

// ---------------------------------------------------------------------------------------
// Opening

BOOL CDlgLecturaPuntos::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 0, 38));
  IniciarLectura(IDC_LP_LECTURA);
  CDlgBase::OnInitDialog();
  // The pole height and the point's number are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_LP_ALTURA, IDC_LP_NUMERO});
  SetWindowText(ObtenerMensaje(2, 1, 92));
  // The number label keeps the template's short "Nº": the catalogue's word is wider than
  // the label.
  SetDlgItemText(IDC_LP_ETIQUETA_ALTURA, ObtenerMensaje(2, 9, 147));
  SetDlgItemText(IDC_LP_ETIQUETA_CODIGO, ObtenerMensaje(3, 9, 79));
  SetDlgItemText(IDC_LP_GRUPO_LECTURA, ObtenerMensaje(3, 9, 80));
  SetDlgItemText(IDC_LP_GRUPO_COORDENADAS, ObtenerMensaje(3, 9, 81));
  SetDlgItemText(IDC_LP_GRUPO_BOTONES, ObtenerMensaje(2, 9, 21));
  // The fonts are members because WM_SETFONT does not copy a font: the controls go on using the
  // handle, so it must outlive them. The test skips the creation when the same object is opened
  // again.
  if (!fuenteValores_.GetSafeHandle()) {
    fuenteValores_.CreateFont(ALTO_FUENTE_VALORES, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  }
  if (!fuenteCoordenadas_.GetSafeHandle()) {
    fuenteCoordenadas_.CreateFont(ALTO_FUENTE_COORDENADAS, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0,
                                  "Arial");
  }
  for (int id : kControlesFuente) GetDlgItem(id)->SetFont(&fuenteValores_);
  for (int id : {IDC_LP_X, IDC_LP_Y, IDC_LP_Z}) GetDlgItem(id)->SetFont(&fuenteCoordenadas_);
  // From here the hardware keys are delivered to this program, which lets PreTranslateMessage see
  // the capture key. The flag records that a GXCloseInput is owed.
  GXOpenInput();
  teclasTomadas_ = true;

  // The points file is resolved without a box: a project without one stores readings only.
  char puntos[256] = "";
  // Any result other than 1 leaves the path empty, and EditarPuntos later treats an empty path as
  // having no points to edit.
  if (ObtenerComponenteProyecto(puntos, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) puntos[0] = '\0';
  std::snprintf(ficheroPuntos_, sizeof ficheroPuntos_, "%s", puntos);
  almacen_.Cargar(ficheroLecturas_, ficheroPuntos_);
  if (almacen_.PuntosIlegibles()) MostrarAlerta(2, 6, 89);
  // Profile mode is switched on only with an existing longitudinal file, whose name without
  // extension is handed over with its path. Once it is on, AlmacenarPunto writes the profile's
  // name as the point code instead of the typed one. Without the file an error is shown and the
  // screen opens all the same.
  if (modoPerfil_) {
    char lon[256] = "";
    if (ObtenerComponenteProyecto(lon, COMPONENTE_LONGITUDINAL, g_RutaProyecto) == 1 &&
        ExisteFichero(lon)) {
      char nombre[256];
      ObtenerNombreFichero(nombre, lon);
      QuitarExtension(nombre);
      almacen_.ActivarPerfil(nombre, lon);
    } else {
      MostrarMensajeError(ObtenerMensaje(2, 6, 82));
    }
  }
  RellenarAlturas();
  CrearControlCodigo();
  RellenarModos();
  char texto[128];
  SetDlgItemText(IDC_LP_ESTACION, g_NombreEstacionLecturas);
  // The orientation correction is held in gons and converted to the display unit just for this
  // text.
  std::snprintf(texto, sizeof texto, "%s %0.3lf  %s %0.4lf", ObtenerMensaje(2, 9, 75),
                g_AlturaInstrumentoLecturas, ObtenerMensaje(2, 9, 66),
                ConvertirAnguloDesdeGon(g_UnidadAngular, g_CorreccionOrientacionLecturas));
  SetDlgItemText(IDC_LP_DATOS_ESTACION, texto);
  MostrarNumero(almacen_.SiguienteNumero());
  CargarBotones();
  // Without a prism the height is forced to 0 before it is shown, so that the field and
  // g_AlturaPrisma start out in agreement.
  if (!g_Configuracion->conPrisma) g_AlturaPrisma = 0.0;
  // Has to follow RellenarAlturas, whose ResetContent also empties the text of the combo.
  Texto(this, IDC_LP_ALTURA, "%0.3lf", g_AlturaPrisma);
  PonerEtiquetas();
  return TRUE;
}

// Offers the stored pole heights as a list. LeerReal later reads the chosen text, so a listed
// height takes part in the calculation with the three decimals shown here and no more.
void CDlgLecturaPuntos::RellenarAlturas() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LP_ALTURA));
  combo->ResetContent();
  CVectorBloques<double> alturas;
  LeerAlturasJalon(alturas);
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    combo->AddString(texto);
  }
}

void CDlgLecturaPuntos::CrearControlCodigo() {
  CWnd* combo = GetDlgItem(IDC_LP_CODIGO);
  // The template's combo serves as the placeholder: its rectangle, turned from screen into client
  // coordinates, is the area from which the control's own place is worked out.
  CRect r;
  combo->GetWindowRect(&r);
  ScreenToClient(&r);
  // The code list, its "+" button and its suffix list (which takes the place of the line
  // buttons), narrower on an upright display so that all three fit.
  r = RectanguloControlCodigos(r, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  // From here on a null controlCodigo_ means that the code lives in the template's combo. Every
  // method that reads or writes the code tests this pointer, so the choice must not change while
  // the screen is open.
  controlCodigo_ = CrearControlCodigos(this, r, 4, true, true, "");
  // Without the point-code control the template's own combo takes the code.
  if (!controlCodigo_) return;
  for (int id : {IDC_LP_CODIGO, IDC_LP_INICIO_LINEA, IDC_LP_FIN_LINEA}) {
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
}

void CDlgLecturaPuntos::RellenarModos() {
  CComboBox* modos = static_cast<CComboBox*>(GetDlgItem(IDC_LP_MODO));
  modos->ResetContent();
  modos->AddString(ObtenerMensaje(2, 9, 72));
  modos->AddString(ObtenerMensaje(2, 9, 73));
  modos->AddString(ObtenerMensaje(2, 9, 74));
  modos->AddString("Tracking");
  // The indexes match those CambiarModo acts on: 0 fine, 1 not fine, 3 tracking. Tracking wins
  // over the fine setting, and entry 2 is never preselected because neither setting stands for it.
  const int seleccion = g_Configuracion->modoTracking ? 3 : g_Configuracion->modoFino == 1 ? 0 : 1;
  modos->SetCurSel(seleccion);
  modos->EnableWindow(EquipoTieneAltaPrecision() ? TRUE : FALSE);
}

void CDlgLecturaPuntos::CargarBotones() {
  for (int i = 0; i < 10; ++i) {
    botones_[i].SubclassDlgItem(kBotones[i].id, this);
    botones_[i].LoadBitmaps(kBotones[i].normal, kBotones[i].pulsado, kBotones[i].foco);
  }
  // Without orientation no point is computed from this station, so the graphic button is hidden.
  if (!g_EstacionOrientada) GetDlgItem(IDC_LP_GRAFICO)->ShowWindow(SW_HIDE);
  // Buscar knows two ways to find the prism; its button goes when the instrument has neither.
  if (!EquipoSoportaRC2() && !EquipoTieneLocalizarPrismaTracking()) {
    GetDlgItem(IDC_LP_BUSCAR)->ShowWindow(SW_HIDE);
  }
}

void CDlgLecturaPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
}

// ---------------------------------------------------------------------------------------
// Display

void CDlgLecturaPuntos::PonerEtiquetas() {
  // One copy of the settings serves all the labels, so they agree with each other even if the
  // shared settings change meanwhile.
  const RegConfiguracion c = g_Configuracion.Copia();
  SetDlgItemText(IDC_LP_ETIQUETA_V, c.mostrarDesnivel ? ObtenerMensaje(2, 9, 99) : "V");
  SetDlgItemText(IDC_LP_ETIQUETA_DISTANCIA,
                 c.distanciaReducida ? ObtenerMensaje(2, 9, 53) : ObtenerMensaje(2, 9, 83));
  SetDlgItemText(IDC_LP_ETIQUETA_X, c.coordenadasAbsolutas ? "X" : ObtenerMensaje(2, 9, 84));
  SetDlgItemText(IDC_LP_ETIQUETA_Y, c.coordenadasAbsolutas ? "Y" : ObtenerMensaje(2, 9, 85));
  SetDlgItemText(IDC_LP_ETIQUETA_Z, c.coordenadasAbsolutas ? "Z" : ObtenerMensaje(2, 9, 86));
  // The old figures go with the old labels: an absolute X left under the label for a relative one
  // would be misread.
  for (int id : {IDC_LP_X, IDC_LP_Y, IDC_LP_Z, IDC_LP_HZ, IDC_LP_V, IDC_LP_DISTANCIA}) {
    SetDlgItemText(id, "");
  }
}

// Unlike the clearing in PonerEtiquetas, this one empties the live reading field too.
void CDlgLecturaPuntos::VaciarValores() {
  for (int id :
       {IDC_LP_X, IDC_LP_Y, IDC_LP_Z, IDC_LP_HZ, IDC_LP_V, IDC_LP_DISTANCIA, IDC_LP_LECTURA}) {
    SetDlgItemText(id, "");
  }
}

void CDlgLecturaPuntos::MostrarLectura(const RegLectura& l) {
  const RegConfiguracion c = g_Configuracion.Copia();
  Texto(this, IDC_LP_HZ, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, l.hz));
  // One field serves two quantities, the height difference or the vertical angle, and must follow
  // the same setting as its label in PonerEtiquetas.
  if (c.mostrarDesnivel) {
    Texto(this, IDC_LP_V, "%0.4lf",
          CalcularDesnivelLectura(&l, g_AlturaInstrumento,
                                  static_cast<double>(c.correccionEsfericidad)));
  } else {
    Texto(this, IDC_LP_V, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, l.v));
  }
  // The stored distance is the horizontal one and v is counted from the zenith in gons. Unreduced,
  // the field shows the slope distance, distance / sin(v): 50.000 at v = 33.3333, which is 30
  // degrees, gives 50 / 0.5 = 100.000.
  if (c.distanciaReducida) {
    // The sea-level reduction takes the line's mean height: without a distance or a finite
    // height difference the station's own.
    double dh = 0.0;
    DesnivelLectura(l.distancia, l.v, &dh);
    const double correccion =
        CorreccionNivelMar(g_CoordenadasEstacion.Z, dh, l.distancia, g_FactorEscala);
    // The correction is added before scaling: a distance of 100.000 with a correction of -0.010
    // and a scale factor of 0.9996 shows 99.990 * 0.9996 = 99.950.
    Texto(this, IDC_LP_DISTANCIA, "%0.3lf", (l.distancia + correccion) * g_FactorEscala);
  } else {
    // An angles-only reading has no slope distance either (V 0 would make it 0 / 0).
    Texto(this, IDC_LP_DISTANCIA, "%0.3lf",
          l.distancia > 0.0 ? l.distancia / std::sin(l.v * M_PI / 200.0) : 0.0);
  }
}

void CDlgLecturaPuntos::MostrarCoordenadas(int conCoordenadas, const RegPunto3D& p) {
  if (!conCoordenadas) {
    for (int id : {IDC_LP_X, IDC_LP_Y, IDC_LP_Z}) SetDlgItemText(id, "");
    return;
  }
  // Relative coordinates are offsets from the station: a point at X 1010.500 seen from a station
  // at X 1000.000 shows 10.500.
  const bool absolutas = g_Configuracion->coordenadasAbsolutas != 0;
  const RegPunto3D& e = g_CoordenadasEstacion;
  Texto(this, IDC_LP_X, " %0.3lf", absolutas ? p.X : p.X - e.X);
  Texto(this, IDC_LP_Y, " %0.3lf", absolutas ? p.Y : p.Y - e.Y);
  Texto(this, IDC_LP_Z, " %0.3lf", absolutas ? p.Z : p.Z - e.Z);
}

void CDlgLecturaPuntos::MostrarNumero(long numero) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%ld", numero);
  SetDlgItemText(IDC_LP_NUMERO, texto);
}

void CDlgLecturaPuntos::MostrarAlerta(int fichero, int grupo, int indice) {
  MostrarMensajeError(ObtenerMensaje(fichero, grupo, indice));
}

// ---------------------------------------------------------------------------------------
// Measuring and storing

int CDlgLecturaPuntos::MedirPunto() {
  // One measurement at a time: a tick of the timed reading or the capture key while a
  // message box of a measurement is up must not start a second one inside it.
  if (midiendo_) return 0;
  // Raised and lowered around the one call, so that none of the many early returns inside
  // MedirPuntoProtegido can leave the screen locked against further measurements.
  midiendo_ = true;
  // Counted at the start, so a failed measurement counts too. A code check posted before this
  // point carries the older number and is dropped when it arrives.
  ++medidas_;
  const int almacenado = MedirPuntoProtegido();
  midiendo_ = false;
  return almacenado;
}

// Measures for a caller outside the screen, taking the code from codigoActual_ instead of the code
// field. The pause and the resume are made here, because MedirPuntoProtegido leaves the live
// reading alone while modoExterno_ is set.
int CDlgLecturaPuntos::MedirPuntoExterno() {
  PausarLectura();
  modoExterno_ = 1;
  const int almacenado = MedirPunto();
  modoExterno_ = 0;
  ReanudarLectura();
  return almacenado;
}

// Goes by the first letter of the mode's text: F gives 1, A gives 2 and anything else, "Tracking"
// included, gives 0. The catalogue texts of the modes must therefore keep their first letters.
int CDlgLecturaPuntos::ObtenerModoLectura() {
  char texto[64] = "";
  GetDlgItemText(IDC_LP_MODO, texto, sizeof texto);
  return texto[0] == 'F' ? 1 : texto[0] == 'A' ? 2 : 0;
}

// Called for each measurement that gets as far as storing, whereas ComprobarAlturaPrisma stops
// looking after its first success. This is why a height spoiled later on is still caught.
int CDlgLecturaPuntos::LeerAlturaPrisma(double* altura) {
  char texto[64] = "";
  GetDlgItemText(IDC_LP_ALTURA, texto, sizeof texto);
  if (!texto[0]) {
    MostrarAlerta(2, 6, 83);
    return 0;
  }
  // A height that is no number is refused: read as 0 it would move every point.
  if (!LeerReal(texto, altura)) {
    MostrarAlerta(2, 6, 85);
    return 0;
  }
  return 1;
}

int CDlgLecturaPuntos::ComprobarAlturaPrisma() {
  // The flag is cleared only at the end, so a refused height or a "no" to the question brings the
  // whole check back at the next measurement.
  if (!comprobarAltura_) return 1;
  char texto[64] = "";
  GetDlgItemText(IDC_LP_ALTURA, texto, sizeof texto);
  if (!texto[0]) {
    if (EquipoSoportaRC2()) {
      SetDlgItemText(IDC_LP_LECTURA, ObtenerMensaje(2, 6, 83));
    } else {
      MostrarAlerta(2, 6, 83);
    }
    return 0;
  }
  double altura = 0.0;
  if (!LeerReal(texto, &altura)) {
    MostrarAlerta(2, 6, 85);
    return 0;
  }
  // A height of 0 is legal but is asked about when a prism is in use. An external caller gets no
  // question and the 0 is accepted.
  if (g_Configuracion->conPrisma && altura == 0.0 && !modoExterno_ &&
      !MostrarPregunta(ObtenerMensaje(3, 6, 16))) {
    return 0;
  }
  comprobarAltura_ = 0;
  return 1;
}

int CDlgLecturaPuntos::ValidarNumero(long* numero) {
  char texto[64] = "";
  GetDlgItemText(IDC_LP_NUMERO, texto, sizeof texto);
  RegValidacionEdicion v;
  v.texto = texto;
  v.idControl = IDC_LP_NUMERO;
  v.tipo = VALIDAR_ENTERO;
  v.minEntero4 = 1;
  // The validation must come before the conversion, since strtol has no check of its own here and
  // would turn "12a" into 12. On failure the shown values are emptied, so an earlier reading does
  // not stand beside the refused number.
  if (!ValidarValorEdicion(v)) {
    GetDlgItem(IDC_LP_NUMERO)->SetFocus();
    VaciarValores();
    ReproducirSonido("error.wav");
    return 0;
  }
  *numero = std::strtol(texto, nullptr, 10);
  return 1;
}

// A number already used: the surveyor may store it again or give another one, which is
// checked as the first was (a number of at least 1, itself not used yet).
int CDlgLecturaPuntos::ResolverRepetido(long* numero) {
  // Returns 1 with a free number, or with the repeated one when the surveyor keeps it or leaves
  // the dialog without a value, and 0 when the surveyor gives up or the new number is below 1.
  // With 12 and 13 in use, giving 13 for a repeated 12 starts the questions again for 13; giving
  // 14 then ends the loop.
  for (;;) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "%ld", *numero);
    if (!almacen_.NombreRepetido(nombre)) return 1;
    if (!MostrarPregunta("Punto repetido. ¿Continuar?")) return 0;
    if (!MostrarPregunta("¿Desea cambiar el número del punto?")) return 1;
    // The focus stays on a button: back from the dialog it must not open the keyboard.
    GetDlgItem(IDC_LP_CONFIG)->SetFocus();
    CDlgIntroducirValor valor(this);
    valor.FijarEtiqueta("Punto");
    valor.FijarTitulo("Número");
    if (valor.DoModal() != IDOK || !valor.Valor()[0]) return 1;
    const long nuevo = NumeroDeNombre(valor.Valor());
    if (nuevo < 1) {
      MostrarAlerta(2, 7, 16);
      return 0;
    }
    *numero = nuevo;
    MostrarNumero(nuevo);
  }
}

// Both buffers must hold 257 characters, the size written here. The result is 0 when the code is
// invalid or its first part is reserved.
int CDlgLecturaPuntos::LeerCodigo(char* codigo, char* primero) {
  if (modoExterno_) {
    std::snprintf(codigo, 257, "%s", codigoActual_);
  } else if (controlCodigo_) {
    std::snprintf(codigo, 257, "%s", static_cast<const char*>(controlCodigo_->NormalizarTexto()));
  } else {
    GetDlgItemText(IDC_LP_CODIGO, codigo, 257);
  }
  // An empty field leaves the last code in codigoActual_ as it was.
  if (codigo[0]) std::snprintf(codigoActual_, sizeof codigoActual_, "%s", codigo);
  // A point may go without a code, so an empty text skips the validation.
  if (codigo[0] && !ValidarCodigoIntroducido(codigo)) return 0;
  PrimerCodigo(codigo, primero, 257);
  // In external mode only the first code is carried on to the following measurement; once the
  // point is stored, AlmacenarPunto replaces it with the code that continues the line.
  if (modoExterno_) std::snprintf(codigoActual_, sizeof codigoActual_, "%s", primero);
  int f, g, i;
  if (CodigoReservado(primero, &f, &g, &i)) {
    MostrarAlerta(f, g, i);
    return 0;
  }
  return 1;
}

int CDlgLecturaPuntos::IdCampoCodigo() const {
  return controlCodigo_ ? ID_COMBO_CODIGOS : IDC_LP_CODIGO;
}

void CDlgLecturaPuntos::ComprobarCodigoAlSalir(unsigned medida) {
  // A measurement since the field was left checks the code itself; a box, a sub-screen or
  // the on-screen keyboard running over the screen (disabled meanwhile) is no leaving.
  if (midiendo_ || medida != medidas_ || !IsWindowEnabled()) return;
  CWnd* campo = GetDlgItem(IdCampoCodigo());
  if (!campo) return;
  // The focus may sit in a child window of the control, such as the edit part of a combo, and that
  // still counts as being in the field.
  const HWND foco = ::GetFocus();
  if (foco == campo->m_hWnd || ::IsChild(campo->m_hWnd, foco)) return;
  char codigo[257] = "";
  if (controlCodigo_) {
    std::snprintf(codigo, sizeof codigo, "%s",
                  static_cast<const char*>(controlCodigo_->NormalizarTexto()));
  } else {
    GetDlgItemText(IDC_LP_CODIGO, codigo, sizeof codigo);
  }
  if (!codigo[0] || !ValidarCodigoIntroducido(codigo)) return;
  char primero[257] = "";
  PrimerCodigo(codigo, primero, sizeof primero);
  int f, g, i;
  // Just a notice, since nothing is being stored now. The refusal itself is made by LeerCodigo
  // during the measurement.
  if (CodigoReservado(primero, &f, &g, &i)) MostrarAviso(ObtenerMensaje(f, g, i));
}

int CDlgLecturaPuntos::MedirPuntoProtegido() {
  // Noted at the start, so that tracking can be switched on again once the measurement is over.
  const bool tracking = TrackingActivo();
  GetDlgItem(IDC_LP_CONFIG)->SetFocus();
  GetDlgItem(IDC_LP_MEDIR)->EnableWindow(FALSE);
  if (!modoExterno_) PausarLectura();
  // The way out while the live reading is still paused. After the resume below, falloTrasLectura
  // takes over, because this one would then resume a second time.
  auto fallo = [&]() {
    GetDlgItem(IDC_LP_MEDIR)->EnableWindow(TRUE);
    if (!modoExterno_) ReanudarLectura();
    return 0;
  };
  const RegConfiguracion c = g_Configuracion.Copia();
  // The prism search comes before the field checks. If it finds nothing the measurement ends here,
  // with no number used up and nothing stored.
  if (EquipoSoportaBusquedaPrisma() && c.busquedaPrisma &&
      !EquipoBusquedaPrisma(c.rangoBusquedaHorizontal, c.rangoBusquedaVertical)) {
    MostrarAlerta(2, 6, 84);
    return fallo();
  }
  // Height and number are checked before the instrument measures, so a wrong field does not cost a
  // measurement.
  if (!ComprobarAlturaPrisma()) return fallo();
  double d = 0, hz = 0, v = 0;
  // In the second pass of MedirPuntoDesplazado the values are ready: they replace the measuring
  // call below, and the checks and the storing are shared with an ordinary point.
  if (desplazadoPendiente_) {
    d = distanciaDesplazado_;
    hz = hzDesplazado_;
    v = vDesplazado_;
  }
  const int modo = ObtenerModoLectura();
  long numero = 0;
  if (!ValidarNumero(&numero)) {
    fallo();
    if (tracking) ActivarTracking();
    return 0;
  }
  // The order of the tests keeps the instrument idle for an offset point. A negative distance
  // counts as a failed measurement, while 0 passes as a reading of angles only.
  if (!desplazadoPendiente_ && (!MedirDistanciaAngulos(&d, &hz, &v, 1, modo) || d < 0)) {
    return fallo();
  }
  // The measuring is done, so the live reading can run again while the boxes below wait for an
  // answer.
  if (!modoExterno_) ReanudarLectura();
  auto falloTrasLectura = [&]() {
    GetDlgItem(IDC_LP_MEDIR)->EnableWindow(TRUE);
    return 0;
  };
  // A sight straight up or down gives no height: refused before anything is stored. A
  // reading without a distance is kept as a reading and gives no point.
  const int radiacion = ComprobarLectura(d, hz, v);
  if (radiacion != RADIACION_CORRECTA && radiacion != RADIACION_SIN_DISTANCIA) {
    AvisarRadiacion(radiacion);
    return falloTrasLectura();
  }
  char codigo[257] = "", primero[257] = "";
  if (!LeerCodigo(codigo, primero)) return falloTrasLectura();
  double altura = 0.0;
  if (!LeerAlturaPrisma(&altura)) return falloTrasLectura();
  // Must be set before the storing: both the reading record and the calculation in AlmacenarPunto
  // take the height from this global, not from the field.
  g_AlturaPrisma = desplazadoPendiente_ ? alturaDesplazado_ : altura;
  // An offset point bears the number of the point just measured, so it would always be found
  // repeated; it is left out of the question.
  if (!desplazadoPendiente_ && !ResolverRepetido(&numero)) return falloTrasLectura();

  RegLecturaPunto lectura;
  lectura.numero = numero;
  lectura.hz = hz;
  lectura.v = v;
  lectura.distancia = d;
  lectura.alturaPrisma = g_AlturaPrisma;
  std::snprintf(lectura.codigo, sizeof lectura.codigo, "%s", codigo);
  const int resultado = almacen_.GuardarLectura(lectura);
  int f, g, i;
  // A result other than correct stops the measurement only when MensajeAlmacen has a message for
  // it.
  if (resultado != ALMACEN_CORRECTO && MensajeAlmacen(resultado, &f, &g, &i)) {
    MostrarAlerta(f, g, i);
    return falloTrasLectura();
  }
  ReproducirSonido("aviso.wav");

  int conCoordenadas = 0;
  RegPunto3D xyz{};
  // Angles alone, or a station that is not oriented or not valid, give no coordinates.
  // conCoordenadas then stays 0 and MostrarCoordenadas empties the three fields.
  if (g_EstacionOrientada && g_EstacionLecturasValida && radiacion == RADIACION_CORRECTA) {
    AlmacenarPunto(numero, d, hz, v, codigo, primero, &conCoordenadas, &xyz);
  }
  // The last element of the list is the reading just stored, so what is shown comes from the
  // stored record and not from the local values.
  MostrarLectura(*almacen_.Lecturas().ConsultarElementoExistente(
      almacen_.Lecturas().ObtenerNumElementos() - 1));
  MostrarCoordenadas(conCoordenadas, xyz);
  // Counts on from the number really stored: if a repeated 12 was changed to 40, the field now
  // shows 41.
  MostrarNumero(numero + 1);
  GetDlgItem(IDC_LP_EDITAR_LECTURAS)->EnableWindow(TRUE);
  GetDlgItem(IDC_LP_MEDIR)->EnableWindow(TRUE);
  if (tracking) ActivarTracking();
  return 1;
}

void CDlgLecturaPuntos::AlmacenarPunto(long numero, double d, double hz, double v,
                                       const char* codigo, const char* primero, int* conCoordenadas,
                                       RegPunto3D* xyz) {
  double hz1, v1;
  // Only the face is wanted from this call, for the mark added to the code further down; hz1 and
  // v1 are not used, and the calculation gets the angles as read.
  const int cara2 = ReducirPrimeraCara(hz, v, &hz1, &v1);
  if (CalcularPuntoLectura(xyz, d, hz, v, g_AlturaPrisma, EstacionCalculoActual()) !=
      RADIACION_CORRECTA)
    return;
  *conCoordenadas = 1;
  // The coordinates hold from here on and are shown even if the storing below fails.
  RegPunto punto{};
  // The offset of point 12 is named 12D, so the measured point 12 and its offset can both stand in
  // the points file.
  std::snprintf(punto.nombre, sizeof punto.nombre, "%ld%s", numero,
                desplazadoPendiente_ ? "D" : "");
  punto.x = xyz->X;
  punto.y = xyz->Y;
  punto.z = xyz->Z;
  // The profile's name goes before the offset mark, and that before the typed code.
  if (almacen_.ModoPerfil()) {
    std::snprintf(punto.codigo, sizeof punto.codigo, "%s", almacen_.NombrePerfil());
  } else if (desplazadoPendiente_) {
    std::snprintf(punto.codigo, sizeof punto.codigo, "P.Desplazado");
  } else {
    std::snprintf(punto.codigo, sizeof punto.codigo, "%s%s", codigo, cara2 ? " CI" : "");
  }
  // Until the storing has succeeded ultimoPunto_ holds just the number, without coordinates or
  // code. The full record is copied at the very end, so the early returns leave the short form.
  ultimoPunto_ = RegPunto{};
  std::snprintf(ultimoPunto_.nombre, sizeof ultimoPunto_.nombre, "%ld", numero);
  int almacenado = 0;
  const int resultado = almacen_.GuardarPunto(punto, &almacenado);
  int f, g, i;
  if (resultado != ALMACEN_CORRECTO && MensajeAlmacen(resultado, &f, &g, &i)) {
    MostrarAlerta(f, g, i);
    return;
  }
  // Without an error the store may still report that no point was kept; the code then stays as it
  // is, because the line has not advanced.
  if (!almacenado) return;
  // The next point continues the line of this one.
  char siguiente[257];
  CodigoSiguientePunto(primero, siguiente, sizeof siguiente);
  // Exactly one holder takes the next code: codigoActual_ in external mode, otherwise the code
  // control or, without it, the template's combo.
  if (modoExterno_) std::snprintf(codigoActual_, sizeof codigoActual_, "%s", siguiente);
  if (!controlCodigo_ && !modoExterno_) SetDlgItemText(IDC_LP_CODIGO, siguiente);
  // The code control shows the code again and starts anew a line this point ended or closed.
  if (controlCodigo_ && !modoExterno_) {
    controlCodigo_->RellenarCodigos(siguiente);
    controlCodigo_->ReiniciarLinea(codigo, nullptr);
  }
  ultimoPunto_ = punto;
}

// Stores the measured point as usual, asks for the offsets and runs MedirPunto again with the
// shifted values. When this succeeds, the offset reading takes the place of the measured one in
// the field book; when it does not, the measured one stays.
int CDlgLecturaPuntos::MedirPuntoDesplazado() {
  const bool tracking = TrackingActivo();
  if (!MedirPunto()) return 0;
  // The second pass adds its reading after this one, so the index still names the measured reading
  // when it is removed.
  const int medida = almacen_.Lecturas().ObtenerNumElementos() - 1;
  // A copy, so that nothing below depends on the list while the second pass adds to it.
  const RegLectura lectura = *almacen_.Lecturas().ConsultarElementoExistente(medida);
  PausarLectura();
  CDlgPuntoDesplazado desplazado(this);
  desplazado.EstablecerLectura(lectura);
  int resultado = 0;
  const bool aceptado = desplazado.DoModal() == IDOK && desplazado.Resultado() == 1;
  // The offset point lies along the sight: at a distance of 0 or less it would be the
  // station or behind it. The measured point stays as stored.
  const bool delante = lectura.distancia + desplazado.IncrementoDistancia() > 0.0;
  if (aceptado && !delante) MostrarAlerta(0, 6, 97);
  if (aceptado && delante) {
    const double alturaAntes = g_AlturaPrisma;
    distanciaDesplazado_ = lectura.distancia + desplazado.IncrementoDistancia();
    hzDesplazado_ = desplazado.Angulo();
    vDesplazado_ = lectura.v;
    // The height step goes in through the target height because v stays as measured: 1.500 with a
    // step of 0.200 becomes 1.300, and a lower target height gives a higher point.
    alturaDesplazado_ = lectura.alturaPrisma - desplazado.IncrementoDesnivel();
    // Has to be cleared right after the second pass, whether it succeeded or not, or the next
    // ordinary measurement would store these values again.
    desplazadoPendiente_ = 1;
    // The first pass has already moved the field on to the following number, so the measured
    // point's own is put back.
    SetDlgItemText(IDC_LP_NUMERO, lectura.nombre);
    resultado = MedirPunto();
    desplazadoPendiente_ = 0;
    // The offset point's target height is no one's pole height: the next reading and the
    // last-station file keep the height that was set.
    g_AlturaPrisma = alturaAntes;
    // The measured reading leaves the field book only once the offset reading is stored.
    if (resultado && !almacen_.QuitarLectura(medida)) MostrarAlerta(2, 6, 87);
  }
  ReanudarLectura();
  if (tracking) ActivarTracking();
  return resultado;
}

void CDlgLecturaPuntos::MedirSinGrabar() {
  // Shares its guard with MedirPunto. This matters during the notice below, where messages are
  // processed and a timer tick or the capture key could otherwise start a measurement inside this
  // one.
  if (midiendo_) return;
  midiendo_ = true;
  const bool tracking = TrackingActivo();
  PausarLectura();
  double altura = 0.0;
  double d = 0, hz = 0, v = 0;
  if (LeerAlturaPrisma(&altura)) {
    g_AlturaPrisma = altura;
    const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
    // A failed measurement is passed off as correct here so that no second box follows it; the
    // tests on leida keep its zeros from being shown.
    const int radiacion = leida ? ComprobarLectura(d, hz, v) : RADIACION_CORRECTA;
    // A reading that gives no point is said so, not shown as one.
    if (leida && radiacion != RADIACION_CORRECTA) AvisarRadiacion(radiacion);
    if (leida && radiacion == RADIACION_CORRECTA) {
      RegLectura l;
      LimpiarLectura(&l);
      l.tipo = TIPO_LECTURA_PUNTO;
      l.hz = hz;
      l.v = v;
      l.distancia = d;
      l.alturaPrisma = altura;
      MostrarLectura(l);
      // Empties the coordinates of the previous point first, since they are filled again only when
      // the station is oriented and the calculation succeeds.
      MostrarCoordenadas(0, RegPunto3D{});
      if (g_EstacionOrientada && g_EstacionLecturasValida) {
        // Face 2 reduced as a stored point is: as read it would mirror through the station.
        RegPunto3D p{};
        if (CalcularPuntoLectura(&p, d, hz, v, altura, EstacionCalculoActual()) ==
            RADIACION_CORRECTA) {
          Texto(this, IDC_LP_X, " %0.3lf", p.X);
          Texto(this, IDC_LP_Y, " %0.3lf", p.Y);
          Texto(this, IDC_LP_Z, " %0.3lf", p.Z);
        }
      }
      SetDlgItemText(IDC_LP_LECTURA, "Punto NO almacenado");
      const DWORD inicio = GetTickCount();
      // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
      // 0x00000100 it gives 512 ms. Processing messages meanwhile keeps the screen painting.
      while (GetTickCount() - inicio < TIEMPO_AVISO_NO_ALMACENADO_MS)
        platform::ui::PumpMessages(20);
      SetDlgItemText(IDC_LP_LECTURA, "");
    }
  }
  ReanudarLectura();
  if (tracking) ActivarTracking();
  midiendo_ = false;
}

// ---------------------------------------------------------------------------------------
// Commands

BOOL CDlgLecturaPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_LP_MEDIR:
        MedirPunto();
        break;
      case IDC_LP_MEDIR_SIN_GRABAR:
        MedirSinGrabar();
        break;
      case IDC_LP_DESPLAZADO:
        MedirPuntoDesplazado();
        break;
      case IDC_LP_GRAFICO:
        MostrarGrafico();
        break;
      case IDC_LP_BUSCAR:
        Buscar();
        break;
      case IDC_LP_CONFIG:
        Configurar();
        break;
      case IDC_LP_EQUIPO:
        ConfigurarEquipo();
        break;
      case IDC_LP_EDITAR_LECTURAS:
        EditarLecturas();
        break;
      case IDC_LP_EDITAR_PUNTOS:
        EditarPuntos();
        break;
      case IDC_LP_TEMPORIZADA:
        ConmutarLecturaTemporizada();
        break;
      default:
        break;
    }
  }
  if (id == IDC_LP_MODO && codigo == CBN_SELCHANGE) CambiarModo();
  const BOOL resultado = CDlgBase::OnCommand(wParam, lParam);
  // The code is checked once the focus has left its field: after the focus change (a
  // posted message), and after the on-screen keyboard that the field opened has written it.
  if (id == IdCampoCodigo() &&
      (codigo == CBN_KILLFOCUS || codigo == CBN_SETFOCUS || codigo == CBN_DBLCLK ||
       codigo == NOTIF_TECLADO_DIFERIDO || codigo == NOTIF_TECLADO_EDICION)) {
    PostMessage(WM_COMPROBAR_CODIGO_LECTURA, medidas_, 0);
  }
  return resultado;
}

LRESULT CDlgLecturaPuntos::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMPROBAR_CODIGO_LECTURA) {
    ComprobarCodigoAlSalir(static_cast<unsigned>(wParam));
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

BOOL CDlgLecturaPuntos::PreTranslateMessage(MSG* mensaje) {
  // The key is caught before the focused control sees it, so it works from every field, and
  // returning TRUE keeps it from being typed there. During a measurement MedirPunto ignores it.
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    GetDlgItem(IDC_LP_CONFIG)->SetFocus();
    MedirPunto();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

void CDlgLecturaPuntos::ConmutarLecturaTemporizada() {
  // Stopping needs no question, whereas starting asks first, since from then on points are stored
  // without a key press.
  if (temporizadorActivo_) {
    DetenerTemporizador();
    MostrarInformacion(ObtenerMensaje(2, 11, 23));
    return;
  }
  if (!MostrarPregunta(ObtenerMensaje(2, 11, 22))) return;
  botones_[9].LoadBitmaps(BMP_TEMPORIZADA_ACTIVA, BMP_TEMPORIZADA_ACTIVA, BMP_TEMPORIZADA_ACTIVA);
  botones_[9].Invalidate();
  // The setting is in seconds and SetTimer takes milliseconds: 5 becomes 5000. The value is fixed
  // here, so a new interval counts only after stopping and starting again.
  SetTimer(ID_TEMPORIZADOR_LECTURA, static_cast<UINT>(g_Configuracion->intervaloLecturas) * 1000u);
  temporizadorActivo_ = true;
}

void CDlgLecturaPuntos::DetenerTemporizador() {
  // Lets the closing code call this without knowing whether the timer was ever started.
  if (!temporizadorActivo_) return;
  KillTimer(ID_TEMPORIZADOR_LECTURA);
  botones_[9].LoadBitmaps(kBotones[9].normal, kBotones[9].pulsado, kBotones[9].foco);
  botones_[9].Invalidate();
  temporizadorActivo_ = false;
}

void CDlgLecturaPuntos::OnTimer(UINT_PTR id) {
  // The guard of MedirPunto keeps a tick during a measurement's box from nesting.
  if (id == ID_TEMPORIZADOR_LECTURA) MedirPunto();
  CDlgBase::OnTimer(id);
}

void CDlgLecturaPuntos::EditarLecturas() {
  // The editor is a function pointer that may be null; the button then does nothing, as with an
  // empty list.
  PantallaEdicionLecturas editor = ObtenerPantallaEdicionLecturas();
  const int cuenta = almacen_.Lecturas().ObtenerNumElementos();
  if (!editor || cuenta == 0) return;
  PausarLectura();
  editor(ficheroLecturas_, cuenta - 1);
  ReanudarLectura();
  // The editor gets the path, not the list in memory, so the list is read again to match whatever
  // was changed in the file.
  almacen_.Cargar(ficheroLecturas_, ficheroPuntos_);
}

void CDlgLecturaPuntos::EditarPuntos() {
  // Covers both a project without a points file, where the path in the message is empty, and a
  // file that has no points yet.
  if (!ficheroPuntos_[0] || almacen_.Puntos().ObtenerNumElementos() == 0) {
    char texto[400];
    std::snprintf(texto, sizeof texto, "%s.\n%s", ObtenerMensaje(0, 5, 105), ficheroPuntos_);
    MostrarInformacion(texto);
    return;
  }
  CDlgEdicionPuntos editor(this);
  editor.FijarFichero(ficheroPuntos_);
  editor.FijarRegistroActual(almacen_.Puntos().ObtenerNumElementos() - 1);
  if (editor.DoModal() == IDOK) almacen_.Cargar(ficheroLecturas_, ficheroPuntos_);
}

void CDlgLecturaPuntos::Buscar() {
  PausarLectura();
  if (EquipoTieneLocalizarPrismaTracking()) {
    EquipoLocalizarPrismaTracking();
    ActivarTracking();
  } else {
    IniciarBusquedaPrismaRC();
  }
  ReanudarLectura();
  // The search may have turned the instrument, so the figures of the last sight are taken off the
  // screen.
  VaciarValores();
}

void CDlgLecturaPuntos::Configurar() {
  CDlgTomaDatos ajustes(this);
  // The settings are read back from their store only after OK, while the labels are refreshed
  // either way.
  if (ajustes.DoModal() == IDOK) CargarConfiguracion(&g_Configuracion);
  PonerEtiquetas();
  const int cuenta = almacen_.Lecturas().ObtenerNumElementos();
  // PonerEtiquetas has emptied the fields, so angles and distance are shown again under the new
  // settings. The coordinates stay empty until the next measurement.
  if (cuenta > 0) MostrarLectura(*almacen_.Lecturas().ConsultarElementoExistente(cuenta - 1));
}

void CDlgLecturaPuntos::ConfigurarEquipo() {
  char texto[64] = "";
  GetDlgItemText(IDC_LP_ALTURA, texto, sizeof texto);
  double altura = 0.0;
  // The typed height is kept first because the field may be rewritten from this global at the end.
  // A text that is no number counts as 0 here, with no alert.
  g_AlturaPrisma = LeerReal(texto, &altura) ? altura : 0.0;
  PausarLectura();
  int aceptado = 0;
  if (EquipoTieneConfEquipo()) {
    RegConfiguracion c = g_Configuracion.Copia();
    int modo = 0, laser = 0;
    // Settings pass to and from the instrument's own dialog through a file. If there is none, it
    // is made from the current settings; if that fails too, the dialog is not opened and nothing
    // changes. The file is read again afterwards for the result.
    bool leido = LeerFicheroConfEq(&modo, &laser) != 0;
    if (!leido) {
      modo = c.conPrisma;
      laser = c.punteroLaser;
      leido = GuardarFicheroConfEq(&modo, &laser) != 0;
    }
    if (leido) {
      EquipoConfEquipo();
      if (LeerFicheroConfEq(&modo, &laser)) {
        // Only for a library whose name holds this text does modo decide about the prism: 0 to 2
        // mean with prism, other values without, which also sets the height to 0. The laser
        // setting is taken over for every library.
        if (std::strstr(c.libreriaEquipo, "eica")) {
          c.conPrisma = (modo >= 0 && modo <= 2) ? 1 : 0;
          if (!c.conPrisma) g_AlturaPrisma = 0.0;
        }
        c.punteroLaser = laser;
        // The settings in memory change before the file is written, so after a failed save the
        // alert appears but the new values stay in force.
        g_Configuracion.Fijar(c);
        if (!GuardarConfiguracion(c)) MostrarAlerta(2, 6, 91);
        aceptado = 1;
      }
    }
  } else {
    CDlgConfiguracionEquipo ajustes(this);
    aceptado = ajustes.DoModal() == IDOK;
  }
  ReanudarLectura();
  if (aceptado) Texto(this, IDC_LP_ALTURA, "%0.3lf", g_AlturaPrisma);
}

void CDlgLecturaPuntos::CambiarModo() {
  GetDlgItem(IDC_LP_CONFIG)->SetFocus();
  RegConfiguracion c = g_Configuracion.Copia();
  const int seleccion = static_cast<int>(SendDlgItemMessage(IDC_LP_MODO, CB_GETCURSEL));
  // Tracking is ended before another mode is set.
  if (seleccion != 3 && TrackingActivo()) DesactivarTracking();
  // Entry 2 takes neither branch: it changes no setting and reaches the measurement through its
  // text, in ObtenerModoLectura.
  if (seleccion == 0 || seleccion == 1) {
    c.modoFino = seleccion == 0 ? 1 : 0;
    g_Configuracion.Fijar(c);
    EquipoAltaPrecision(c.modoFino);
  } else if (seleccion == 3) {
    ActivarTracking();
  }
  if (EquipoSoportaRC2()) {
    // Here too the first letter decides: F sends state 0, G sends 1, and other texts send nothing.
    char texto[64] = "";
    GetDlgItemText(IDC_LP_MODO, texto, sizeof texto);
    PausarLectura();
    if (texto[0] == 'F') EquipoEstadoEstacion(0);
    if (texto[0] == 'G') EquipoEstadoEstacion(1);
    ReanudarLectura();
  }
}

// ---------------------------------------------------------------------------------------
// Closing: every reading and point is in its file already.

void CDlgLecturaPuntos::TerminarPantalla() {
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
  // Stopped before the dialog closes, or a late tick would begin a measurement on a screen that is
  // going away.
  DetenerTemporizador();
}

void CDlgLecturaPuntos::OnOK() {
  PausarLectura();
  // A failed save of the settings is told and the closing goes on, unlike the last station below.
  if (!GuardarConfiguracion(g_Configuracion)) MostrarAlerta(2, 6, 91);
  // A last station that cannot be kept is told and the screen stays.
  if (!GuardarUltimaEstacionAvisando()) {
    ReanudarLectura();
    return;
  }
  TerminarPantalla();
  ReanudarLectura();
  CDlgBase::OnOK();
}

void CDlgLecturaPuntos::OnCancel() {
  // Cancelling gives back the keys and stops the timer but saves neither the settings nor the last
  // station.
  TerminarPantalla();
  CDlgBase::OnCancel();
}
