/*
 * Surveys an alignment line point by point: each measured point is appended to the project's
 * points file, and the alignment and its derived files are rebuilt from the points of that line.
 * Iniciar fixes the paths and refuses unsuitable alignments, so it comes before Ejecutar, which
 * opens the map view whose key and bar buttons call back into the session. MedirPunto and
 * BorrarUltimoPunto change the points file and keep the last point, the accumulated chainage and
 * the pending-start flag in step with it. ExplorarLinea recovers that same state from the file,
 * which lets an earlier survey be continued.
 */
#include "collection/SesionPerfil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "collection/EntradasTomaDatos.h"
#include "collection/FicherosPerfil.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/LecturaEnVivo.h"
#include "instrument/MenuEmergente.h"
#include "instrument/OperacionesEquipo.h"
#include "planview/mapa/DlgCapas.h"
#include "planview/mapa/DlgPropiedades.h"
#include "planview/mapa/DlgVistaTomaPerfil.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/base/files.h"
#include "project/BaseCodigos.h"
#include "project/CodigosPunto.h"
#include "project/NombresPerfil.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "tools/ComboSufCodigos.h"
#include "tools/DlgCodigos.h"

namespace {

// X, Y and Z of a last point that does not exist.
constexpr double SIN_PUNTO = -99999999.0;
// The project items drawn behind the survey, in this order: raster images, DXF drawings,
// shapefiles, the WMS map, the points with their code lines, the current alignment.
constexpr int kElementosDibujo[] = {11, 3, 17, 18, 0, 2};
// The bar buttons of the survey (the zooms are the map view's own, BarraComandosMapa.h).
constexpr int BMP_CODIGO = 508, BMP_CODIGO_PULSADO = 509;
constexpr int BMP_MEDIR_PERFIL = 473, BMP_MEDIR_PERFIL_PULSADO = 474;
constexpr int BMP_BORRAR = 879, BMP_BORRAR_PULSADO = 878;
// AutoCAD colour index of the segments of the surveyed line.
constexpr int COLOR_SEGMENTO = 12;

// The view's callbacks carry the session as a void pointer; the registrations in Ejecutar and
// IniciarVistaSesionPerfil pass it.
CSesionPerfil* Sesion(void* dato) {
  return static_cast<CSesionPerfil*>(dato);
}

// The first code token of a point, untrimmed (the line's codes are compared untrimmed).
std::string PrimerCodigo(const RegPunto& punto) {
  // Without a comma the whole code is the first token.
  const char* coma = std::strchr(punto.codigo, ',');
  return coma ? std::string(punto.codigo, coma) : std::string(punto.codigo);
}

// The start or end marker of the configuration's alignment code.
std::string Marcador(int indice) {
  // The catalogue text is the pattern and the configured code fills it: FormarCodigo asks for
  // index 31 as the start marker, ExplorarLinea for 32 as the end marker.
  char marcador[TAM_CODIGO_PUNTO];
  FormatearVarianteCodigo(marcador, sizeof marcador, ObtenerMensaje(0, 10, indice),
                          g_Configuracion->codigoEspecial1);
  return marcador;
}

// The number a point name carries: its leading digits; 0 without them.
long NumeroDeNombre(const char* nombre) {
  // The digit test comes first because strtol alone would also take leading blanks and a sign.
  // "12B" gives 12, while "P9" and "-5" give 0.
  return std::isdigit(static_cast<unsigned char>(nombre[0])) ? std::strtol(nombre, nullptr, 10) : 0;
}

// 1 when the file holds at least one record line.
bool TieneRegistros(const char* fichero) {
  // The tests run from left to right, so an empty path (a derived file that was not asked for)
  // counts as having no records and is never opened.
  return fichero[0] && ExisteFichero(fichero) && ContarRegistros(fichero) > 0;
}

// Exact comparison of the coordinates works because both records come from the same LeerLinea
// call, hence from the same text in the file.
bool MismoPunto(const RegPunto& a, const RegPunto& b) {
  return std::strcmp(a.nombre, b.nombre) == 0 && std::strcmp(a.codigo, b.codigo) == 0 &&
         a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

CSesionPerfil::CSesionPerfil()
    : ultimoPunto{SIN_PUNTO, SIN_PUNTO, SIN_PUNTO},
      puntos(128),
      rutaPuntos(),
      rutaEje(),
      nombreEje(),
      rutaRasante(),
      rutaLongitudinal(),
      puntoActual(),
      pkAcumulado(0.0),
      inicioPendiente(0),
      lineaCerrada(0),
      borrarPermitido(0),
      grabarRasante(0),
      grabarLongitudinal(0),
      vista(nullptr),
      rutaBaseCodigos(),
      codigoUsuario(),
      siguienteNumero(0),
      controlCodigos(nullptr) {}

CSesionPerfil::~CSesionPerfil() {
  // The session owns both objects: Ejecutar creates the view and Iniciar the code control, and
  // each deletes its previous one before making another.
  delete vista;
  delete controlCodigos;
}

bool CSesionPerfil::HayUltimoPunto() const {
  // X alone is tested, so whoever clears the last point must put SIN_PUNTO there, as
  // ReiniciarLinea does.
  return ultimoPunto.X != SIN_PUNTO;
}

// The code stays in force for the points that follow until it is set again or Iniciar clears it;
// FormarCodigo adds it to each of them.
void CSesionPerfil::FijarCodigoUsuario(const char* codigo) {
  CopiarTextoAcotado(codigoUsuario, sizeof codigoUsuario, codigo);
}

// ---- Start --------------------------------------------------------------------------------

int CSesionPerfil::Iniciar(const char* eje, bool rasante, bool longitudinal,
                           bool establecerActual) {
  delete controlCodigos;
  controlCodigos = new CComboSufCodigos(1);
  codigoUsuario[0] = '\0';
  grabarRasante = rasante ? 1 : 0;
  grabarLongitudinal = longitudinal ? 1 : 0;
  // Set to true only where the alignment itself is refused, so a caller can tell that from a
  // failure to get the points file.
  ejeRechazado_ = false;
  // The points file comes first: the check that the alignment is a different file and the scan of
  // the line both need rutaPuntos.
  if (!ObtenerFicheroPuntos()) return 0;
  CopiarTextoAcotado(rutaEje, sizeof rutaEje, eje);
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, rutaEje);
  QuitarExtension(nombre);
  CopiarTextoAcotado(nombreEje, sizeof nombreEje, nombre);
  // The name is a token of the points' codes: a comma would split it, and the line would
  // never be found again (its next rebuild would empty the files).
  if (std::strchr(nombreEje, ',')) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 62));
    ejeRechazado_ = true;
    return 0;
  }
  char ras[sizeof rutaRasante], lon[sizeof rutaLongitudinal];
  // The result matters only when a derived file was asked for, which is why the next test combines
  // it with rasante and longitudinal.
  const int derivadas = RutasDerivadasPerfil(rutaEje, ras, lon, sizeof ras);
  // The alignment must not be the points file either: ReconstruirFicheros writes rutaEje, which
  // would replace the points it is built from.
  if (!nombreEje[0] || ((rasante || longitudinal) && !derivadas) ||
      TextosIguales(rutaEje, rutaPuntos)) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 63));
    ejeRechazado_ = true;
    return 0;
  }
  // An empty path means that file is not recorded. Both paths have to be set before
  // ComprobarEjeSustituible, which looks for records in them.
  CopiarTextoAcotado(rutaRasante, sizeof rutaRasante, rasante ? ras : "");
  CopiarTextoAcotado(rutaLongitudinal, sizeof rutaLongitudinal, longitudinal ? lon : "");
  // The line is scanned once, before anything changes: the question needs it.
  if (!ComprobarEjeSustituible(ExplorarLinea())) {
    ejeRechazado_ = true;
    return 0;
  }
  // The project's components change only after the last refusal, so a rejected alignment leaves
  // them as they were.
  if (establecerActual) {
    AsignarComponenteProyecto(rutaEje, COMPONENTE_EJE);
    if (rasante) AsignarComponenteProyecto(rutaRasante, COMPONENTE_RASANTE);
    if (longitudinal) AsignarComponenteProyecto(rutaLongitudinal, COMPONENTE_LONGITUDINAL);
  }
  CalcularSiguienteNumero(&siguienteNumero);
  return 1;
}

// An alignment (or a derived file) that holds records but no line of this name in the
// points file is not a survey's: it is a design the surveyor may not mean to replace.
bool CSesionPerfil::ComprobarEjeSustituible(int puntosLinea) {
  // A line that already has points under this name is simply continued, without a question.
  if (puntosLinea > 0) return true;
  if (!TieneRegistros(rutaEje) && !TieneRegistros(rutaRasante) && !TieneRegistros(rutaLongitudinal))
    return true;
  return MostrarPregunta(ObtenerMensaje(0, 10, 64)) != 0;
}

// A negative result from the project ends at once; 0 means no points file yet, so the surveyor is
// asked, picks one and it becomes the project's component. rutaPuntos is written only on success,
// so a refusal at any step keeps its earlier value.
int CSesionPerfil::ObtenerFicheroPuntos() {
  char ruta[TAM_RUTA] = "";
  const int hay = ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto);
  if (hay < 0) return 0;
  if (hay == 0) {
    if (!MostrarPregunta(ObtenerMensaje(1, 8, 48))) return 0;
    char nombre[TAM_RUTA] = "";
    if (!SeleccionarFichero(nombre, ruta, "Puntos", "pun", 1, "", 0, "")) return 0;
    if (!AsignarComponenteProyecto(ruta, COMPONENTE_PUNTOS)) return 0;
  }
  CopiarTextoAcotado(rutaPuntos, sizeof rutaPuntos, ruta);
  return 1;
}

int CSesionPerfil::LeerLinea(CVectorBloques<RegPunto>* todos, CVectorBloques<RegPunto>* linea) {
  todos->Vaciar();
  linea->Vaciar();
  if (rutaPuntos[0] && ExisteFichero(rutaPuntos)) LeerListaPuntos(todos, rutaPuntos);
  return SeleccionarPuntosLineaEje(linea, todos, nombreEje);
}

// Leaves inicioPendiente and lineaCerrada alone; callers set those themselves when the line is
// empty.
void CSesionPerfil::ReiniciarLinea() {
  ultimoPunto = RegPunto3D{SIN_PUNTO, SIN_PUNTO, SIN_PUNTO};
  pkAcumulado = 0.0;
}

// Rebuilds the session's state from the points file and returns the number of points on the line.
// 0 stands both for an empty line and for a failed read, but only the empty line sets
// inicioPendiente.
int CSesionPerfil::ExplorarLinea() {
  CWaitCursor espera;
  // Marcador reads the alignment code from g_Configuracion, so the configuration has to be loaded
  // before the markers are compared.
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  ReiniciarLinea();
  inicioPendiente = 0;
  lineaCerrada = 0;
  CVectorBloques<RegPunto> linea(128);
  if (!LeerLinea(&puntos, &linea)) return 0;
  const int n = linea.ObtenerNumElementos();
  if (n == 0) {
    // With no points yet, the next one measured must carry the start marker and the alignment's
    // name.
    inicioPendiente = 1;
    return 0;
  }
  const RegPunto* ultimo = linea.ConsultarElementoExistente(n - 1);
  ultimoPunto = RegPunto3D{ultimo->x, ultimo->y, ultimo->z};
  const std::string fin = Marcador(32);
  // The end marker closes the line wherever it stands, not only on the last point; the loop stops
  // at the first one.
  for (int i = 0; i < n && !lineaCerrada; ++i) {
    if (TextosIguales(PrimerCodigo(*linea.ConsultarElementoExistente(i)).c_str(), fin.c_str()))
      lineaCerrada = 1;
  }
  // This check gets all the points and not just the line's, as what follows the line in the file
  // can close it too.
  if (ExistePerfilPosterior(puntos, nombreEje)) lineaCerrada = 1;
  // The chainage of the line's end, from the points (the alignment file may be stale).
  RegFicherosPerfil ficheros;
  // If the files cannot be built, the chainage stays at the 0 that ReiniciarLinea gave it.
  if (ConstruirFicherosPerfil(linea, &ficheros)) pkAcumulado = ficheros.pkFinal;
  return n;
}

// Reads the points file again and takes one more than the largest leading number: names "7", "12B"
// and "P9" count as 7, 12 and 0 and give 13. A missing or empty file gives 1.
int CSesionPerfil::CalcularSiguienteNumero(int* numero) {
  puntos.Vaciar();
  if (rutaPuntos[0] && ExisteFichero(rutaPuntos)) LeerListaPuntos(&puntos, rutaPuntos);
  long mayor = 0;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    const long n = NumeroDeNombre(puntos.ConsultarElementoExistente(i)->nombre);
    if (n > mayor) mayor = n;
  }
  *numero = static_cast<int>(mayor + 1);
  return 1;
}

// ---- The survey ---------------------------------------------------------------------------

int CSesionPerfil::Ejecutar() {
  delete vista;
  vista = new CDlgVistaTomaPerfil(nullptr);
  vista->FijarSiguienteNumero(siguienteNumero);
  vista->FijarTitulo(ObtenerMensaje(0, 1, 29));
  // Files left behind by the points are brought up to date before the view opens. An empty line
  // skips this, so nothing is written yet.
  if (ExplorarLinea() > 0) ReconstruirFicheros();
  vista->FijarAccionTitulo(&CSesionPerfil::MostrarMenuSesionPerfil, this, &vista->Vista());
  vista->FijarAccion(&CSesionPerfil::IniciarVistaSesionPerfil, this);
  vista->FijarAccionTecla(&CSesionPerfil::AlPulsarMedirSesionPerfil, this);
  // The whole survey happens inside this call, through the callbacks registered above.
  const intptr_t resultado = vista->DoModal();
  // Measuring only appends to the points file, so the other files catch up here, whichever way the
  // dialog was closed.
  ReconstruirFicheros();
  return resultado == IDOK ? 1 : 0;
}

int CSesionPerfil::ReconstruirFicheros() {
  CWaitCursor espera;
  CVectorBloques<RegPunto> todos(128), linea(128);
  // The points are read again into local lists, so the files follow what the points file holds now
  // and not what the session remembers.
  if (!LeerLinea(&todos, &linea)) return 0;
  const int n = linea.ObtenerNumElementos();
  // A line without points leaves the files of an alignment as they were, unless this
  // survey emptied it; only a file that does not exist yet is made (empty), so that the
  // project's components name files that are there.
  if (n == 0 && !lineaCambiada_) return CrearFicherosQueFaltan();
  RegFicherosPerfil ficheros;
  if (!ConstruirFicherosPerfil(linea, &ficheros)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 76));
    return 0;
  }
  // Any file that this survey does not record is passed as an empty path. Each error has its own
  // box and ends the rebuild before the last point and chainage are touched.
  switch (GrabarFicherosPerfil(ficheros, rutaEje, grabarRasante ? rutaRasante : "",
                               grabarLongitudinal ? rutaLongitudinal : "")) {
    case FICHEROS_PERFIL_ERROR_EJE:
      MostrarMensajeError(ObtenerMensaje(1, 8, 76));
      return 0;
    case FICHEROS_PERFIL_ERROR_RASANTE:
      MostrarMensajeError(ObtenerMensaje(1, 9, 16));
      return 0;
    case FICHEROS_PERFIL_ERROR_LONGITUDINAL:
      MostrarMensajeError(ObtenerMensaje(0, 4, 2));
      return 0;
    default:
      break;
  }
  // The chainage computed from the whole line replaces the running sum that MedirPunto keeps. For
  // an emptied line the state is left as the caller set it.
  if (n > 0) {
    const RegPunto* ultimo = linea.ConsultarElementoExistente(n - 1);
    ultimoPunto = RegPunto3D{ultimo->x, ultimo->y, ultimo->z};
    pkAcumulado = ficheros.pkFinal;
  }
  return 1;
}

// Existing files are not touched, whatever they hold. The first file that cannot be made ends the
// loop with 0.
int CSesionPerfil::CrearFicherosQueFaltan() {
  const char* rutas[] = {rutaEje, grabarRasante ? rutaRasante : "",
                         grabarLongitudinal ? rutaLongitudinal : ""};
  for (const char* ruta : rutas) {
    if (ruta[0] && !ExisteFichero(ruta) && !platform::ReplaceFileContents(ruta, "")) return 0;
  }
  return 1;
}

void CSesionPerfil::FormarCodigo(char* codigo, int tamano) const {
  const char* c = g_Configuracion->codigoEspecial1;
  // The first point carries the start marker and the alignment's name, the token by which the line
  // is found again. Later points carry just the configured code, with the user's code after a
  // comma when there is one: "E" or "E,roca".
  if (inicioPendiente) {
    const std::string inicio = Marcador(31);
    if (codigoUsuario[0])
      std::snprintf(codigo, tamano, "%s,%s,%s", inicio.c_str(), nombreEje, codigoUsuario);
    else
      std::snprintf(codigo, tamano, "%s,%s", inicio.c_str(), nombreEje);
  } else if (codigoUsuario[0]) {
    std::snprintf(codigo, tamano, "%s,%s", c, codigoUsuario);
  } else {
    std::snprintf(codigo, tamano, "%s", c);
  }
}

// Measures one point, writes it and only then updates the last point, chainage and flags, so a
// failure at any earlier step leaves the line's state as it was. Returns 1 only when the point is
// in the file.
int CSesionPerfil::MedirPunto() {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  // The number shown in the view takes precedence over the session's own; a negative value is
  // ignored.
  if (vista && vista->SiguienteNumero() >= 0) siguienteNumero = vista->SiguienteNumero();
  // A closed line takes no point: say so before the instrument measures in vain.
  if (!inicioPendiente && lineaCerrada) {
    MostrarAviso(ObtenerMensaje(0, 10, 66));
    return 0;
  }
  double distancia = 0.0, hz = 0.0, v = 0.0;
  const int leida = MedirDistanciaAngulos(&distancia, &hz, &v, 1, 0);
  // The instrument layer drops a short distance without a word (and takes a typed one as
  // it is): both are reported here.
  if (leida ? distancia < DISTANCIA_MINIMA_LECTURA
            : distancia > 0.0 && distancia <= DISTANCIA_MINIMA_LECTURA) {
    MostrarAviso(ObtenerMensaje(0, 10, 68));
    return 0;
  }
  // Other failed readings, such as one that returned no distance, end here without a box from this
  // method.
  if (!leida) return 0;
  RegPunto3D xyz{};
  const int radiacion = RadiarDesdeEstacion(&xyz, distancia, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return 0;
  }
  // An empty user code needs no validation. The check comes before the write, so a rejected code
  // adds nothing to the file.
  if (codigoUsuario[0] && controlCodigos && !controlCodigos->ValidarCodigo(codigoUsuario)) return 0;
  RegPunto punto{};
  std::snprintf(punto.nombre, sizeof punto.nombre, "%d", siguienteNumero);
  punto.x = xyz.X;
  punto.y = xyz.Y;
  punto.z = xyz.Z;
  // FormarCodigo looks at inicioPendiente, so the code has to be formed before that flag is
  // cleared further down.
  FormarCodigo(punto.codigo, sizeof punto.codigo);
  if (!AnadirPuntoFichero(&punto)) return 0;
  puntoActual = punto;
  // From now on ReconstruirFicheros may write empty files, in case this point is deleted and the
  // line ends up without any.
  lineaCambiada_ = true;
  // Chainage grows by the horizontal distance only: a move of 3 in X, 4 in Y and 2 in height adds
  // 5. The first point adds nothing, and ultimoPunto must still hold the previous point here.
  if (HayUltimoPunto()) pkAcumulado += std::hypot(xyz.X - ultimoPunto.X, xyz.Y - ultimoPunto.Y);
  ultimoPunto = xyz;
  inicioPendiente = 0;
  ++siguienteNumero;
  if (vista) vista->FijarSiguienteNumero(siguienteNumero);
  return 1;
}

// A record that cannot be formatted or fails the length check is refused before the file is opened
// for writing.
int CSesionPerfil::AnadirPuntoFichero(const RegPunto* punto) {
  char linea[TAM_LINEA_FORMATEADA];
  if (!FormatearPuntoEnFichero(linea, punto, rutaPuntos) || !ComprobarLargoRegistro(linea)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 51));
    return 0;
  }
  // The line goes in whole or not at all (a full card leaves the file as it was).
  if (!platform::AppendToFile(rutaPuntos, linea, true)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 62));
    return 0;
  }
  return 1;
}

// Removes the last point of the file, and only when it is also the last point of this line; a
// point added by something else stops it with a box. It does nothing until the measure command has
// been used in this view.
void CSesionPerfil::BorrarUltimoPunto() {
  if (!CargarConfiguracion(&g_Configuracion) || !borrarPermitido) return;
  CVectorBloques<RegPunto> todos(128), linea(128);
  LeerLinea(&todos, &linea);
  const int n = todos.ObtenerNumElementos();
  if (n == 0) {
    MostrarMensajeError("No existen puntos.");
    borrarPermitido = 0;
    return;
  }
  const RegPunto ultimo = *todos.ConsultarElementoExistente(n - 1);
  const int enLinea = linea.ObtenerNumElementos();
  if (enLinea == 0 || !MismoPunto(ultimo, *linea.ConsultarElementoExistente(enLinea - 1))) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 39));
    return;
  }
  // Only the point's own line goes: comments, other lines and the other points' digits stay
  // exactly as the file holds them.
  todos.EliminarElementos(n - 1, 1);
  if (!QuitarUltimoPuntoFichero(rutaPuntos)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 62));
    return;
  }
  lineaCambiada_ = true;
  // This was the line's only point. The state is reset here because ReconstruirFicheros does not
  // touch it for an empty line, and the next point must open the line again.
  if (enLinea == 1) {
    borrarPermitido = 0;
    ReiniciarLinea();
    inicioPendiente = 1;
  }
  // With points left, this also moves the last point and the chainage back to the new end of the
  // line.
  ReconstruirFicheros();
  if (todos.ObtenerNumElementos() == 0) {
    borrarPermitido = 0;
    ReiniciarLinea();
    inicioPendiente = 1;
  }
  MostrarEstado();
}

// ---- The view -----------------------------------------------------------------------------

void CSesionPerfil::TextoEstado(char* texto, int tamano) const {
  std::snprintf(texto, tamano, "%0.2lf,%0.2lf,%0.2lf\n%s:%0.2lf", ultimoPunto.X, ultimoPunto.Y,
                ultimoPunto.Z, ObtenerMensaje(0, 1, 80), pkAcumulado);
}

// Without a last point the text is cleared, so the SIN_PUNTO values never reach the screen.
void CSesionPerfil::MostrarEstado() {
  if (!vista) return;
  char texto[256] = "";
  if (HayUltimoPunto()) TextoEstado(texto, sizeof texto);
  vista->FijarTextoEstado(texto);
}

void CSesionPerfil::DibujarProyecto(CVistaMapa* mapa) {
  // The drawing goes through a registered function; when none is registered the background stays
  // empty.
  if (DibujoProyectoVista dibujo = ObtenerDibujoProyectoVista()) {
    dibujo(mapa, kElementosDibujo, static_cast<int>(sizeof kElementosDibujo / sizeof(int)), "");
  }
}

void CSesionPerfil::IniciarVistaSesionPerfil(CVistaMapa* mapa, void* dato) {
  CSesionPerfil* s = Sesion(dato);
  // A newly opened view cannot delete until the measure command has been used, so points from an
  // earlier survey are not removed by a stray press.
  s->borrarPermitido = 0;
  s->DibujarProyecto(mapa);
  mapa->MostrarMarcaPosicion(1);
  mapa->MostrarFlechaNorte();
  mapa->FijarVisibleCapa(ObtenerMensaje(0, 4, 141), true);
  mapa->SinBarraMedicion();
  mapa->AnadirBotonesZoom();
  // The two pointers after the handler, the map and the session, are what the button handlers cast
  // back to their types.
  mapa->AnadirBotonBarra(BMP_CODIGO, BMP_CODIGO_PULSADO, &CSesionPerfil::AlPulsarCodigoSesionPerfil,
                         mapa, s, false, false);
  mapa->AnadirBotonBarra(BMP_MEDIR_PERFIL, BMP_MEDIR_PERFIL_PULSADO,
                         &CSesionPerfil::AlPulsarMedirBarraSesionPerfil, mapa, s, false, false);
  mapa->AnadirBotonBarra(BMP_BORRAR, BMP_BORRAR_PULSADO, &CSesionPerfil::AlPulsarBorrarSesionPerfil,
                         mapa, s, false, false);
  mapa->MostrarBarra();
  mapa->PrepararVista();
  mapa->Regenerar();
  // The last point and chainage stay the line's own: the drawn alignment is another one
  // whenever the survey does not make its alignment the current one.
  s->MostrarEstado();
}

void CSesionPerfil::AnadirPuntoAVista(CVistaMapa* mapa, const RegPunto3D* anterior) {
  // A copy is used because the symbol assigner receives a pointer to the point and may fill its
  // attributes; puntoActual keeps the measured record.
  RegPunto punto = puntoActual;
  CVectorBloques<RegCodigo> codigos(128);
  rutaBaseCodigos[0] = '\0';
  // Without a code base the list stays empty and the point is still added to the map.
  if (ObtenerFicheroBaseCodigos(rutaBaseCodigos) && ExisteFichero(rutaBaseCodigos)) {
    int cuenta = 0;
    LeerBaseCodigos(&cuenta, &codigos, rutaBaseCodigos);
  }
  char capaSimbolo[257] = "";
  if (AsignadorSimbologiaPunto asignar = ObtenerAsignadorSimbologiaPunto()) {
    asignar(codigos, &punto, capaSimbolo, sizeof capaSimbolo);
  }
  // The symbol's layer is requested only when the point has both attributes.
  if (punto.atributo1[0] && punto.atributo2[0]) mapa->AsegurarCapa(capaSimbolo);
  const RegPunto3D xyz{punto.x, punto.y, punto.z};
  mapa->AnadirEntidad(ObtenerMensaje(0, 4, 134),
                      new CPuntoTopograficoMapa(xyz, punto.nombre, punto.codigo, punto.atributo1,
                                                punto.atributo2, capaSimbolo));
  // No previous point means this one starts the line, so there is no segment to draw.
  if (anterior) {
    CSegmentoMapa* segmento = new CSegmentoMapa(*anterior, xyz);
    mapa->FijarColorIndiceEntidad(segmento, COLOR_SEGMENTO);
    mapa->AnadirEntidad(ObtenerMensaje(0, 4, 142), segmento);
  }
}

// Shared by the key and the bar button. Only the new point and its segment are added to the map,
// without drawing the project again.
void CSesionPerfil::AlPulsarMedirSesionPerfil(CVistaMapa* mapa, void* dato) {
  CSesionPerfil* s = Sesion(dato);
  s->borrarPermitido = 1;
  const bool habia = s->HayUltimoPunto();
  // Copied before measuring, because MedirPunto overwrites ultimoPunto with the new point and the
  // segment needs both ends.
  const RegPunto3D anterior = s->ultimoPunto;
  if (s->MedirPunto()) {
    s->AnadirPuntoAVista(mapa, habia ? &anterior : nullptr);
    mapa->Regenerar();
  }
  if (s->HayUltimoPunto()) s->MostrarEstado();
}

void CSesionPerfil::AlPulsarMedirBarraSesionPerfil(void* mapa, void* dato) {
  AlPulsarMedirSesionPerfil(static_cast<CVistaMapa*>(mapa), dato);
}

void CSesionPerfil::AlPulsarCodigoSesionPerfil(void* mapa, void* dato) {
  CSesionPerfil* s = Sesion(dato);
  CDlgCodigos codigos(s->vista);
  codigos.FijarCodigo(s->codigoUsuario);
  codigos.FijarTipo(1);
  codigos.FijarBoton(false);
  codigos.FijarCombo(false);
  if (codigos.DoModal() == IDOK) {
    // Cancelling the dialog keeps the earlier code; an accepted one applies from the next point
    // on.
    s->FijarCodigoUsuario(codigos.Codigo());
    if (s->controlCodigos) s->controlCodigos->FijarTipoLineaForzado(codigos.TipoCodigo());
  }
  static_cast<CVistaMapa*>(mapa)->Regenerar();
}

void CSesionPerfil::AlPulsarBorrarSesionPerfil(void* mapa, void* dato) {
  CSesionPerfil* s = Sesion(dato);
  CVistaMapa* m = static_cast<CVistaMapa*>(mapa);
  // Deletion comes first, so the redraw finds the files already updated. The map is then emptied
  // and drawn whole, as the point and its segment are not removed one by one; this happens even
  // when the deletion was refused.
  s->BorrarUltimoPunto();
  m->BorrarEntidades();
  s->DibujarProyecto(m);
  m->Regenerar();
}

void CSesionPerfil::MostrarMenuSesionPerfil(void* pantalla, void*, RegElementoVentana*) {
  auto* v = static_cast<CDlgVistaTomaPerfil*>(pantalla);
  // The menu is built anew each time it opens; without emptying it the entries would pile up.
  v->VaciarMenu();
  v->AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 9, 2), nullptr);
  char propiedades[64];
  std::snprintf(propiedades, sizeof propiedades, " %s", ObtenerMensaje(0, 1, 3));
  v->AnadirComandoMenu(propiedades, [v] { AlElegirPropiedadesSesionPerfil(v); });
  v->AnadirComandoMenu(ObtenerMensaje(0, 9, 9), [v] { AlElegirCapasSesionPerfil(v); });
  v->AnadirSeparadorMenu();
  v->AnadirComandoMenu(ObtenerMensaje(2, 10, 33), [v] {
    // The pole height dialog opens only when the configuration works with a prism; otherwise a
    // notice explains the refusal.
    if (!g_Configuracion->conPrisma) {
      MostrarAviso(ObtenerMensaje(2, 10, 37));
      return;
    }
    CDlgAlturaJalon altura(v);
    altura.DoModal();
  });
  v->AnadirComandoMenu(ObtenerMensaje(2, 10, 34), [v] { CambiarPrecisionLecturaReplanteo(v); });
  v->MostrarMenu();
}

void CSesionPerfil::AlElegirPropiedadesSesionPerfil(CDlgVistaTomaPerfil* v) {
  CDlgPropiedades dialogo(v);
  dialogo.LeerDeVista(v->Vista());
  // Changes reach the view only on OK, but the redraw below happens either way.
  if (dialogo.DoModal() == IDOK) dialogo.AplicarAVista(v->Vista());
  v->Vista().Regenerar();
}

void CSesionPerfil::AlElegirCapasSesionPerfil(CDlgVistaTomaPerfil* v) {
  CDlgCapas dialogo(v);
  if (dialogo.CargarCapas(v->Vista())) {
    dialogo.DoModal();
    // Unlike the properties, the layers' visibility is applied however the dialog was closed. When
    // the layers cannot be loaded there is no dialog, only the redraw.
    dialogo.AplicarVisibilidad(v->Vista());
  }
  v->Vista().Regenerar();
}
