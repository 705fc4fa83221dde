/*
 * Runs the point-entry screen and plugs it into the screens that need a point. File search, steps,
 * table, map and instrument fill the same members: punto_ for the values, x_, y_ and z_ for their
 * texts, origen_ for the source. A handler typically reads the edits with UpdateData(TRUE),
 * changes the members and writes them back with UpdateData(FALSE). OnOK builds the point from the
 * texts again, so the caller gets what the edits show. The point has to be set before DoModal,
 * because OnInitDialog decides from it what to show first.
 */
#include "stakeout/DlgLeerPunto.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cartography/InfoEntidad.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "planview/ventanas/DlgDibujoPuntos.h"
#include "platform/ui/shell.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/LeerPunto.h"
#include "stakeout/CamposReplanteo.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/SeleccionPlano.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// These values are also the positions of the radio buttons that DDX_Radio exchanges with fuente_,
// counted from IDC_LPT_BASES. Changing them without the order of the buttons would search the
// wrong file.
constexpr int FUENTE_BASES = 0;
constexpr int FUENTE_PUNTOS = 1;
constexpr int REGISTRO_PUNTO = 4;
constexpr int BMP_DIBUJO_PUNTOS = 431;

bool Definido(const RegPunto3D& p) {
  return p.X != SIN_VALOR_PUNTO_LEIDO && p.Y != SIN_VALOR_PUNTO_LEIDO;
}

// A whole decimal number (blanks around it allowed).
int LeerNumero(const char* texto, double* valor) {
  // strtod leaves fin at the first character it cannot use. If fin has not moved there was no
  // number, as with an empty text; if anything but spaces follows, the whole text is refused. So
  // "1.80 " gives 1.8, while "1.80m" returns 0 with *valor untouched.
  char* fin = nullptr;
  const double v = std::strtod(texto, &fin);
  if (fin == texto) return 0;
  while (*fin == ' ') ++fin;
  if (*fin) return 0;
  *valor = v;
  return 1;
}

// The entries of the data-collection screens.
int LeerPuntoCampoConPicker(RegPunto3D* punto, int modo) {
  CDlgLeerPunto picker(nullptr);
  picker.EstablecerPunto(punto, modo);
  if (picker.DoModal() != IDOK) return 0;
  *punto = picker.Punto();
  return 1;
}

}  // namespace

int ElegirRegistroPuntoConPicker(RegPunto* punto) {
  CDlgLeerPunto picker(nullptr);
  const RegPunto3D actual{punto->x, punto->y, punto->z};
  picker.EstablecerPunto(&actual, 0);
  if (picker.DoModal() != IDOK) return 0;
  punto->x = picker.Punto().X;
  punto->y = picker.Punto().Y;
  punto->z = picker.Punto().Z;
  std::snprintf(punto->nombre, sizeof punto->nombre, "%.63s", picker.NombreResultado());
  return 1;
}

int ElegirPuntoReplanteoConPicker(RegPunto3D* punto, int numero, char* origen) {
  CDlgLeerPunto picker(nullptr);
  // The number becomes the search text, from which the step buttons go on, while a set point still
  // shows the caller's coordinates. An unset point is replaced in OnInitDialog by the first of the
  // points file, search text included.
  if (numero > 0) {
    picker.EstablecerPuntoNumero(punto, numero, 0);
  } else {
    picker.EstablecerPunto(punto, 0);
  }
  if (picker.DoModal() != IDOK) return 0;
  *punto = picker.Punto();
  std::snprintf(origen, TAM_ORIGEN_PUNTO, "%s", picker.OrigenTexto());
  return 1;
}

int ElegirPuntoAnteriorConPicker(CWnd* padre, const RegPunto3D& inicial, RegPunto3D* punto,
                                 char* nombre) {
  CDlgLeerPunto picker(padre);
  picker.EstablecerPunto(&inicial, 0);
  if (picker.DoModal() != IDOK) return 0;
  *punto = picker.Punto();
  std::snprintf(nombre, 256, "%.255s", picker.NombreResultado());
  return 1;
}

void InstalarPantallasReplanteo() {
  FijarLectorPunto(&LeerPuntoCampoConPicker);
  FijarPantallaLeerPunto(&ElegirRegistroPuntoConPicker);
  FijarSelectorPuntoReplanteo(&ElegirPuntoReplanteoConPicker);
}

// The origin starts as the typed or measured text, so a caller's point accepted as it stands is
// reported that way.
CDlgLeerPunto::CDlgLeerPunto(CWnd* padre) : CDlgBase(IDD_LEER_PUNTO, padre) {
  std::snprintf(origen_, sizeof origen_, "%s", ObtenerMensaje(2, 9, 176));
}

void CDlgLeerPunto::EstablecerPunto(const RegPunto3D* punto, int modo) {
  punto_ = *punto;
  modo_ = modo;
}

void CDlgLeerPunto::EstablecerPuntoNumero(const RegPunto3D* punto, int numero, int modo) {
  EstablecerPunto(punto, modo);
  busqueda_.Format("%d", numero);
}

void CDlgLeerPunto::FijarIndicacion(const char* texto) {
  std::snprintf(indicacion_, sizeof indicacion_, "%s", texto ? texto : "");
}

// GXOpenInput takes the hardware keys for this program and needs one matching GXCloseInput. The
// flag turns a second call into nothing. OnOK and OnCancel both call this before the base closes
// the dialog.
void CDlgLeerPunto::SoltarTeclas() {
  if (!teclasTomadas_) return;
  GXCloseInput();
  teclasTomadas_ = false;
}

// ---- Start -------------------------------------------------------------------------------

BOOL CDlgLeerPunto::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonAceptar();
  AnadirBotonCancelar();
  EstablecerTitulo(indicacion_[0] ? indicacion_ : ObtenerMensaje(2, 2, 77));
  CDlgBase::OnInitDialog();
  // The coordinates are numbers: the keyboard's numeric keys (the search takes a name).
  MarcarCamposNumericos(this, {IDC_LPT_X, IDC_LPT_Y, IDC_LPT_Z});
  GXOpenInput();
  teclasTomadas_ = true;
  // Points are the default source; the checks below switch to bases only when there is a bases
  // file and no points file. From here on an empty path stands for a missing file.
  fuente_ = FUENTE_PUNTOS;
  if (ObtenerComponenteProyecto(ficheroPuntos_, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) {
    ficheroPuntos_[0] = '\0';
  }
  if (ObtenerComponenteProyecto(ficheroBases_, COMPONENTE_BASES, g_RutaProyecto) != 1) {
    ficheroBases_[0] = '\0';
  }
  if (!ficheroPuntos_[0] && !ficheroBases_[0]) {
    for (int id : {IDC_LPT_TABLA, IDC_LPT_BUSCAR, IDC_LPT_NOMBRE, IDC_LPT_BASES, IDC_LPT_PUNTOS}) {
      GetDlgItem(id)->EnableWindow(FALSE);
    }
  } else if (!ficheroBases_[0]) {
    GetDlgItem(IDC_LPT_BASES)->EnableWindow(FALSE);
  } else if (!ficheroPuntos_[0]) {
    GetDlgItem(IDC_LPT_PUNTOS)->EnableWindow(FALSE);
    fuente_ = FUENTE_BASES;
  }
  GetDlgItem(IDC_LPT_BUSQUEDA)->SetFocus();
  if (!mostrarMedir_) GetDlgItem(IDC_LPT_MEDIR)->ShowWindow(SW_HIDE);
  etiqueta_ = ObtenerMensaje(0, 1, 85);
  if (!mostrarControlMedir_) botonMedir_.ShowWindow(SW_HIDE);
  RegPunto primero{};
  // A set point is shown untouched. Only an unset one is replaced by record 0 of the points file,
  // which also fills the name, the code and the search text.
  if (Definido(punto_)) {
    MostrarCoordenadas();
  } else if (ficheroPuntos_[0] && LeerPuntoPorIndice(ficheroPuntos_, 0, &primero)) {
    LlenarDesdePunto(primero);
  } else {
    MostrarCoordenadas();
  }
  // Hiding or disabling the button also turns off the capture key, because PreTranslateMessage
  // checks the button's state before it measures.
  if (modo_ != 0) GetDlgItem(IDC_LPT_MEDIR)->ShowWindow(SW_HIDE);
  if (medicionDesactivada_) GetDlgItem(IDC_LPT_MEDIR)->EnableWindow(FALSE);
  botonDibujo_.LoadBitmaps(BMP_DIBUJO_PUNTOS, BMP_DIBUJO_PUNTOS, BMP_DIBUJO_PUNTOS);
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_LPT_BUSCAR, 2, 2, 67},
                {IDC_LPT_MARCO_COORDENADAS, 2, 1, 83},
                {IDC_LPT_ETIQUETA_CODIGO, 2, 2, 86},
                {IDC_LPT_MARCO_TIPO, 2, 2, 80},
                {IDC_LPT_BASES, 2, 2, 78},
                {IDC_LPT_PUNTOS, 2, 2, 70},
                {IDC_LPT_MEDIR, 2, 1, 85}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgLeerPunto::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LPT_DIBUJO_PUNTOS, botonDibujo_);
  DDX_Control(dx, IDC_LPT_TABLA, botonTabla_);
  DDX_Control(dx, IDC_LPT_BUSCAR, botonBuscar_);
  // The coordinates travel as text, so an empty or half-typed edit does not stop UpdateData(TRUE)
  // in the other handlers; OnOK is where they are checked.
  DDX_Text(dx, IDC_LPT_X, x_);
  DDX_Text(dx, IDC_LPT_Y, y_);
  DDX_Text(dx, IDC_LPT_Z, z_);
  DDX_Text(dx, IDC_LPT_BUSQUEDA, busqueda_);
  DDX_Radio(dx, IDC_LPT_BASES, fuente_);
  DDX_Text(dx, IDC_LPT_CODIGO, codigo_);
  DDX_Text(dx, IDC_LPT_ETIQUETA_BUSQUEDA, etiqueta_);
  DDX_Text(dx, IDC_LPT_NOMBRE, nombre_);
  DDX_Control(dx, IDC_LPT_MEDIR, botonMedir_);
  DDX_Control(dx, IDC_LPT_PLANO, botonPlano_);
}

// ---- Filling -----------------------------------------------------------------------------

void CDlgLeerPunto::MostrarCoordenadas() {
  // Rounds to three decimals. OnOK reads these texts back, so a point at 1234.56789 is returned as
  // 1234.568 even if nobody edits it. Only members change here; the caller still has to run
  // UpdateData(FALSE).
  x_.Format("%0.3lf", punto_.X);
  y_.Format("%0.3lf", punto_.Y);
  z_.Format("%0.3lf", punto_.Z);
}

void CDlgLeerPunto::LlenarDesdePunto(const RegPunto& p) {
  punto_ = RegPunto3D{p.x, p.y, p.z};
  std::snprintf(origen_, sizeof origen_, "P_%s", p.nombre);
  codigo_ = p.codigo;
  nombre_ = p.nombre;
  busqueda_ = p.nombre;
  MostrarCoordenadas();
}

// A search passes the text the user typed as nombreOrigen, with conBusqueda false so that the
// search box keeps it. The steps, the table and the change of source pass the base's own name and
// true.
void CDlgLeerPunto::LlenarDesdeBase(const RegBase& b, const char* nombreOrigen, bool conBusqueda) {
  punto_ = RegPunto3D{b.x, b.y, b.z};
  std::snprintf(origen_, sizeof origen_, "%s%s", ObtenerMensaje(2, 9, 52), nombreOrigen);
  codigo_ = b.descripcion;
  nombre_ = b.nombre;
  if (conBusqueda) busqueda_ = b.nombre;
  MostrarCoordenadas();
}

// ---- Handlers ----------------------------------------------------------------------------

void CDlgLeerPunto::OnMedir() {
  // The prism height is asked for only when the configuration has a prism, and the answer stays in
  // the global g_AlturaPrisma after this dialog closes. Cancelling or leaving the text empty keeps
  // the former height and goes on to measure.
  RegConfiguracion c{};
  if (CargarConfiguracion(&c) && c.conPrisma) {
    CDlgIntroducirValor valor(this);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
    valor.FijarValor(texto);
    valor.FijarEtiqueta(ObtenerMensaje(2, 1, 54));
    valor.FijarTitulo(ObtenerMensaje(2, 2, 42));
    if (valor.DoModal() == IDOK && valor.Valor()[0]) {
      double altura = 0;
      // A height that is no number is refused: read as 0 it would move the point.
      if (!LeerNumero(valor.Valor(), &altura)) {
        MostrarAviso(ObtenerMensaje(2, 6, 85));
        return;
      }
      g_AlturaPrisma = altura;
    }
  }
  double d = 0, hz = 0, v = 0;
  // Up to here the shown point has not changed, so a failed measurement or radiation leaves it and
  // its origin as they were.
  if (!MedirDistanciaAngulos(&d, &hz, &v, 1, 0)) return;
  RegPunto3D medido{};
  const int radiacion = RadiarDesdeEstacion(&medido, d, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return;
  }
  punto_ = medido;
  // Reading first keeps what the user typed in the other edits. It also loads the old coordinates
  // into x_, y_ and z_, so MostrarCoordenadas has to come after it, or the old texts would win
  // over the measured point.
  UpdateData(TRUE);
  MostrarCoordenadas();
  std::snprintf(origen_, sizeof origen_, "%s", ObtenerMensaje(2, 9, 176));
  UpdateData(FALSE);
}

// Entering a coordinate edit is enough to mark the point as typed, even if no digit changes: a
// point taken as "P_12" loses that origin, and OnOK no longer returns 12 as its name.
void CDlgLeerPunto::OnFocoCoordenada() {
  UpdateData(TRUE);
  std::snprintf(origen_, sizeof origen_, "%s", ObtenerMensaje(2, 9, 176));
  UpdateData(FALSE);
}

void CDlgLeerPunto::OnBuscar() {
  UpdateData(TRUE);
  if (busqueda_.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 61));
    return;
  }
  char nombre[257];
  std::snprintf(nombre, sizeof nombre, "%s", static_cast<const char*>(busqueda_));
  if (fuente_ == FUENTE_BASES) {
    RegBase b{};
    if (!LeerBasePorNombre(&b, ficheroBases_, nombre, 0)) return;
    LlenarDesdeBase(b, nombre, false);
  } else {
    int indice = INDICE_NO_ENCONTRADO;
    if (!BuscarPuntoPorNombreYCodigo(nombre, "", ficheroPuntos_, &indice)) {
      MostrarAviso(ObtenerMensaje(2, 8, 46));
      return;
    }
    RegPunto p{};
    if (!LeerPuntoPorIndice(ficheroPuntos_, indice, &p)) return;
    LlenarDesdePunto(p);
  }
  UpdateData(FALSE);
}

// Finds the position of the searched name and reads its neighbour, so that name must be in the
// file. From index 0 a step of -1 gives -1 and is refused here; past the last record it is the
// read that fails. Either way nothing changes and no message appears.
void CDlgLeerPunto::OnPaso(int paso) {
  UpdateData(TRUE);
  if (busqueda_.IsEmpty()) return;
  char nombre[257];
  std::snprintf(nombre, sizeof nombre, "%s", static_cast<const char*>(busqueda_));
  int indice = INDICE_NO_ENCONTRADO;
  if (fuente_ == FUENTE_BASES) {
    RegBase b{};
    if (!BuscarIndiceBaseEnFichero(nombre, ficheroBases_, &indice) || indice + paso < 0 ||
        !LeerBasePorIndice(ficheroBases_, indice + paso, &b)) {
      return;
    }
    LlenarDesdeBase(b, b.nombre, true);
  } else {
    RegPunto p{};
    if (!BuscarPuntoPorNombreYCodigo(nombre, "", ficheroPuntos_, &indice) || indice + paso < 0 ||
        !LeerPuntoPorIndice(ficheroPuntos_, indice + paso, &p)) {
      return;
    }
    LlenarDesdePunto(p);
  }
  UpdateData(FALSE);
}

// Jumps to the first record of the new source. The edits are not read first, so fuente_ has to be
// set by hand at the end, before UpdateData(FALSE) writes it to the radio buttons.
void CDlgLeerPunto::OnFuente(int fuente) {
  etiqueta_ = fuente == FUENTE_BASES ? ObtenerMensaje(0, 6, 48) : ObtenerMensaje(0, 1, 85);
  bool leido = false;
  if (fuente == FUENTE_BASES) {
    RegBase b{};
    if (ficheroBases_[0] && LeerBasePorIndice(ficheroBases_, 0, &b)) {
      LlenarDesdeBase(b, b.nombre, true);
      leido = true;
    }
  } else {
    RegPunto p{};
    if (ficheroPuntos_[0] && LeerPuntoPorIndice(ficheroPuntos_, 0, &p)) {
      LlenarDesdePunto(p);
      leido = true;
    }
  }
  if (!leido) {
    // Nothing to take: the edits are left empty (OK then refuses them) rather than showing
    // a point at 0, 0, 0 that nobody chose.
    nombre_.Empty();
    busqueda_.Empty();
    x_.Empty();
    y_.Empty();
    z_.Empty();
    punto_ = RegPunto3D{SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO, SIN_VALOR_PUNTO_LEIDO};
  }
  fuente_ = fuente;
  UpdateData(FALSE);
}

void CDlgLeerPunto::OnTabla() {
  UpdateData(TRUE);
  RegEleccionTabla eleccion;
  if (fuente_ == FUENTE_BASES) {
    MostrarTablaEleccion(TABLA_BASES, ficheroBases_, &eleccion);
  } else {
    MostrarTablaEleccion(TABLA_PUNTOS, ficheroPuntos_, &eleccion);
  }
  // No rows, no current row or an empty name means that nothing was chosen. Otherwise the row is
  // used directly as the record index, so the table has to list the records in file order.
  if (eleccion.numRegistros < 1 || eleccion.filaActual < 0 || !eleccion.nombre[0]) return;
  if (fuente_ == FUENTE_BASES) {
    RegBase b{};
    if (LeerBasePorIndice(ficheroBases_, eleccion.filaActual, &b) && b.nombre[0]) {
      LlenarDesdeBase(b, b.nombre, true);
    }
  } else {
    RegPunto p{};
    if (LeerPuntoPorIndice(ficheroPuntos_, eleccion.filaActual, &p) && p.nombre[0]) {
      LlenarDesdePunto(p);
    }
  }
  UpdateData(FALSE);
}

void CDlgLeerPunto::PrepararVistaSeleccion(CVistaMapa* vista, void* picker) {
  PrepararVistaSeleccionPlano(vista, picker);
}

void CDlgLeerPunto::OnSeleccionarEnPlano() {
  RegPuntoInfoEntidad v{};
  char descripcion[TAM_TEXTO_INFO_ENTIDAD] = "";
  const int elegido = ElegirVerticeEnPlano(&v, descripcion, sizeof descripcion);
  if (elegido < 0) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 60));
    return;
  }
  if (elegido == 0) return;
  UpdateData(TRUE);
  punto_ = RegPunto3D{v.x, v.y, v.z};
  nombre_ = v.nombre;
  busqueda_ = v.nombre;
  codigo_ = v.texto;
  // The kind of entity is recognised by looking for catalogue texts inside its description. Those
  // two messages must match the wording used there, or a survey point would be reported as "CAD".
  if (std::strstr(descripcion, ObtenerMensaje(0, 4, 134))) {
    std::snprintf(origen_, sizeof origen_, "P_%s", v.nombre);
  } else if (std::strstr(descripcion, ObtenerMensaje(0, 4, 135))) {
    std::snprintf(origen_, sizeof origen_, "%s%s", ObtenerMensaje(2, 9, 52), v.nombre);
  } else {
    std::snprintf(origen_, sizeof origen_, "CAD");
  }
  MostrarCoordenadas();
  UpdateData(FALSE);
}

void CDlgLeerPunto::OnDibujoPuntos() {
  char ruta[256] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1) return;
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, ruta) || lista.ObtenerNumElementos() == 0) return;
  // The block list is copied into one contiguous array, because the drawing takes a pointer and a
  // count. The array is declared before the dialog and so outlives it.
  std::vector<RegPunto> tabla(static_cast<size_t>(lista.ObtenerNumElementos()));
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) tabla[i] = *lista.ObtenerElemento(i);
  RegPunto actual{};
  actual.x = punto_.X;
  actual.y = punto_.Y;
  actual.z = punto_.Z;
  CDlgDibujoPuntos dibujo(nullptr);
  dibujo.EstablecerReplanteo(tabla.data(), static_cast<int>(tabla.size()), actual);
  dibujo.DoModal();
  if (!dibujo.Elegido()) return;
  UpdateData(TRUE);
  int indice = INDICE_NO_ENCONTRADO;
  RegPunto p{};
  if (BuscarPuntoPorNombreYCodigo(dibujo.PuntoElegido().nombre, "", ruta, &indice) &&
      LeerRegistro(ruta, REGISTRO_PUNTO, &p, indice)) {
    LlenarDesdePunto(p);
  }
  UpdateData(FALSE);
}

// ---- OK, Cancel, keys --------------------------------------------------------------------

int CDlgLeerPunto::ValidarCoordenadas() {
  double valor = 0;
  for (int id : {IDC_LPT_X, IDC_LPT_Y, IDC_LPT_Z}) {
    if (!LeerCampoReal(this, id, &valor)) return 0;
  }
  return 1;
}

void CDlgLeerPunto::OnOK() {
  UpdateData(TRUE);
  if (!ValidarCoordenadas()) return;
  punto_ = RegPunto3D{std::atof(x_), std::atof(y_), std::atof(z_)};
  // A typed or measured point has no name, so the origin text is returned in its place. A point
  // taken from a file gets the search text: with origin "P_12" from a search, that is 12.
  if (strcasecmp(origen_, ObtenerMensaje(2, 9, 176)) == 0) {
    std::snprintf(nombreResultado_, sizeof nombreResultado_, "%s", ObtenerMensaje(2, 9, 176));
  } else if (strcasecmp(origen_, ObtenerMensaje(2, 9, 177)) != 0) {
    std::snprintf(nombreResultado_, sizeof nombreResultado_, "%s",
                  static_cast<const char*>(busqueda_));
  } else {
    std::snprintf(nombreResultado_, sizeof nombreResultado_, "%s", ObtenerMensaje(2, 9, 177));
  }
  // The keys are released only after the coordinates have passed; a refused OK leaves the dialog
  // open and still using them.
  SoltarTeclas();
  CDlgBase::OnOK();
}

void CDlgLeerPunto::OnCancel() {
  SoltarTeclas();
  CDlgBase::OnCancel();
}

// Catches the capture key before the focused control gets it, and swallows it even when no
// measurement is made, so it does not act on an edit. g_Configuracion must already point to a
// configuration.
BOOL CDlgLeerPunto::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    // The capture key measures only where "Medir" is offered.
    CWnd* medir = GetDlgItem(IDC_LPT_MEDIR);
    if (medir && medir->IsWindowVisible() && medir->IsWindowEnabled()) {
      GetDlgItem(IDC_LPT_BUSCAR)->SetFocus();
      OnMedir();
    }
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

BOOL CDlgLeerPunto::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == EN_SETFOCUS && (id == IDC_LPT_X || id == IDC_LPT_Y || id == IDC_LPT_Z)) {
    OnFocoCoordenada();
  } else if (codigo == BN_CLICKED && lParam) {
    // BN_CLICKED is 0, the same high word that a menu command carries. A non-null lParam, the
    // control's handle, tells a real button click apart.
    switch (id) {
      case IDC_LPT_PLANO:
        OnSeleccionarEnPlano();
        return TRUE;
      case IDC_LPT_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_LPT_BUSCAR:
        OnBuscar();
        return TRUE;
      case IDC_LPT_CANCELAR:
        OnCancel();
        return TRUE;
      case IDC_LPT_TABLA:
        OnTabla();
        return TRUE;
      case IDC_LPT_ANTERIOR:
        OnPaso(-1);
        return TRUE;
      case IDC_LPT_SIGUIENTE:
        OnPaso(1);
        return TRUE;
      case IDC_LPT_BASES:
        OnFuente(FUENTE_BASES);
        return TRUE;
      case IDC_LPT_PUNTOS:
        OnFuente(FUENTE_PUNTOS);
        return TRUE;
      case IDC_LPT_DIBUJO_PUNTOS:
        OnDibujoPuntos();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
