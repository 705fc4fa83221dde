// The link with ORVCAD: the macro and parameter files, the start, the typed commands and
// the wait for the answers.
#include "legacy/screens/DlgConexionCAD.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/CuadrosMensaje.h"
#include "core/Ficheros.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/base/system.h"
#include "platform/base/unicode.h"
#include "platform/ui/display.h"
#include "resources/dialogos/ConexionCAD.h"

// Set when EjecutarComandoCAD has started the program. It is cleared when a wait sees the process
// end or reads answer code 1, and when the next command finds the process gone, so between
// commands it can be out of date.
int g_CADEnEjecucion = 0;
// The window found at the end of the last wait. BuscarVentanaCAD checks it again before use, since
// the window may have closed meanwhile.
HWND g_VentanaCAD = nullptr;
PROCESS_INFORMATION g_ProcesoCAD;
// Shared result of LeerParametro. Each call overwrites it, so a caller must convert or copy the
// value before reading another key.
char g_ValorParametroCAD[256] = "";

namespace {

constexpr const char* kMacro = "\\macro.mcr";
constexpr const char* kParametros = "\\parametros.txt";
constexpr const char* kParametrosSalida = "\\parametrosOut.txt";
constexpr const char* kNuevoPunto = "\\nuevoPunto.txt";
constexpr const char* kTituloCAD = "ORVCAD";
constexpr const char* kTituloCADDemo = "ORVCAD-Demo";

// The answer codes of "comando".
constexpr int kRespuestaCierre = 1;
constexpr int kRespuestaFin = 2;
constexpr int kRespuestaPunto = 6;
constexpr int kRespuestaInsertar = 7;
constexpr int kRespuestaEje = 8;

constexpr DWORD kCicloEsperaMs = 500;     // between two looks at the answer file
constexpr DWORD kPausaTeclaMs = 100;      // between two typed characters
constexpr DWORD kPausaPrimerPlanoMs = 200;

// Ten minutes, 600000 ms. It is shared by every instance of the dialog and read again in each
// cycle of a wait.
DWORD g_LimiteEsperaCAD = 10 * 60 * 1000;
bool g_ComandoCADEnCurso = false;  // a command is being delivered or waits for its answer

// Marks a command under way for its whole run; a second command is refused meanwhile (the
// wait dispatches messages, so a screen could ask again).
class ComandoEnCurso {
 public:
  // The member is initialised before the body runs, so it records whether the flag was free before
  // this object set it. A refused object leaves the flag set on destruction, because it belongs to
  // the outer command.
  ComandoEnCurso() : aceptado_(!g_ComandoCADEnCurso) { g_ComandoCADEnCurso = true; }
  ~ComandoEnCurso() {
    if (aceptado_) g_ComandoCADEnCurso = false;
  }
  ComandoEnCurso(const ComandoEnCurso&) = delete;
  ComandoEnCurso& operator=(const ComandoEnCurso&) = delete;
  bool Aceptado() const { return aceptado_; }

 private:
  bool aceptado_;
};

// Writes one parameter entry with the caller's open mode; 1 when written whole.
int EscribirEntrada(const char* fichero, const std::string& entrada, const char* modo) {
  FILE* f = platform::OpenFile(fichero, modo);
  if (!f) return 0;
  // A short write is remembered but the file is still closed. The fclose result counts too,
  // because buffered data may fail to reach the disk only at that point.
  const bool escrito = std::fwrite(entrada.data(), 1, entrada.size(), f) == entrada.size();
  return (std::fclose(f) == 0 && escrito) ? 1 : 0;
}

// A window handle can be reused after its window closes, so an existing window is not enough: the
// title must equal one of the two known titles exactly.
bool EsVentanaCAD(HWND ventana) {
  if (!ventana || !IsWindow(ventana)) return false;
  char titulo[32] = "";
  GetWindowText(ventana, titulo, sizeof titulo);
  return std::strcmp(titulo, kTituloCAD) == 0 || std::strcmp(titulo, kTituloCADDemo) == 0;
}

}  // namespace

CDlgConexionCAD::CDlgConexionCAD(CWnd* padre, const char* ruta) : CDialog(IDD_CONEXION_CAD, padre) {
  if (ruta) {
    std::snprintf(rutaDibujo, sizeof rutaDibujo, "%s", ruta);
    const size_t largo = std::strlen(rutaDibujo);
    // One trailing comma is dropped from the path, so "plano.dwg," becomes "plano.dwg".
    if (largo > 0 && rutaDibujo[largo - 1] == ',') rutaDibujo[largo - 1] = '\0';
  }
}

BOOL CDlgConexionCAD::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The CAD programs' registered message is received and ignored.
  static const UINT comunicacionCAD = RegisterWindowMessage("Comunicacion con VEXDRAW");
  if (message == comunicacionCAD) {
    if (result) *result = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}

// ---- Program, texts and parameter files ----

char* CDlgConexionCAD::ObtenerRutaProgramaCAD(char* destino, int tamano) {
  // The result is an empty string unless every later step succeeds, so callers can use the buffer
  // without a separate status.
  if (!destino || tamano <= 0) return destino;
  destino[0] = '\0';
  HKEY clave = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\ORVCAD\\path", 0, KEY_READ, &clave) !=
      ERROR_SUCCESS)
    return destino;
  char16_t valor[260] = {};
  DWORD tipo = 0;
  // One character is held back from the size offered to the registry: 520 bytes less 2 gives 518.
  // The zeroed array therefore stays terminated even if the stored value has no terminator.
  DWORD bytes = sizeof valor - sizeof(char16_t);
  const LONG leido =
      RegQueryValueEx(clave, u"CAD", nullptr, &tipo, reinterpret_cast<BYTE*>(valor), &bytes);
  RegCloseKey(clave);
  if (leido != ERROR_SUCCESS || tipo != REG_SZ) return destino;
  const std::string carpeta = platform::Utf16ToUtf8(valor, platform::Utf16Length(valor));
  const std::string programa = carpeta + "\\orvcad.exe";
  // The length test uses >= because the terminator needs a byte as well: a path of 260 bytes does
  // not fit a buffer of 260 and yields the empty string.
  if (carpeta.empty() || !TextoSeguroCAD(carpeta.c_str()) ||
      programa.size() >= static_cast<size_t>(tamano))
    return destino;
  std::memcpy(destino, programa.c_str(), programa.size() + 1);
  return destino;
}

bool CDlgConexionCAD::ExisteProgramaCAD() {
  char ruta[260];
  return ComprobarExisteFichero(ObtenerRutaProgramaCAD(ruta, sizeof ruta)) != 0;
}

// Refuses control characters, DEL and the double quote. These texts go into line-based files and
// typed commands, where a line break would start another entry or command. A null text passes, so
// callers that need a value test for null themselves.
int CDlgConexionCAD::TextoSeguroCAD(const char* texto) {
  if (!texto) return 1;
  // Read as unsigned, bytes from 0x80 up, such as those of accented letters in UTF-8, pass. As
  // signed characters they would be negative and fail the test below 0x20.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(texto); *p; ++p) {
    if (*p < 0x20 || *p == 0x7f || *p == '"') return 0;
  }
  return 1;
}

int CDlgConexionCAD::EscribirParametroEntero(const char* fichero, const char* clave, int valor,
                                             const char* modo) {
  if (!TextoSeguroCAD(clave)) return 0;
  char entrada[300];
  // The line break comes before the entry, so appended entries start on their own line and the
  // last one has no line end. LeerParametro accepts both the empty first line and the unended last
  // one.
  std::snprintf(entrada, sizeof entrada, "\n%s=%d", clave, valor);
  return EscribirEntrada(fichero, entrada, modo);
}

int CDlgConexionCAD::EscribirParametroReal(const char* fichero, const char* clave, double valor,
                                           const char* modo) {
  // Infinity and NaN are refused because they would be written as words, which LeerParametroReal
  // rejects. Values are rounded to three decimals: 12.3456 is written as 12.346.
  if (!TextoSeguroCAD(clave) || !std::isfinite(valor)) return 0;
  char entrada[400];
  std::snprintf(entrada, sizeof entrada, "\n%s=%.3lf", clave, valor);
  return EscribirEntrada(fichero, entrada, modo);
}

int CDlgConexionCAD::EscribirParametroTexto(const char* fichero, const char* clave,
                                            const char* valor, const char* modo) {
  if (!TextoSeguroCAD(clave) || !valor || !TextoSeguroCAD(valor)) return 0;
  return EscribirEntrada(fichero, std::string("\n") + clave + "=" + valor, modo);
}

int CDlgConexionCAD::LeerParametro(const char* fichero, const char* clave) {
  // Cleared first, so a missing file or key leaves an empty value and not the one from the
  // previous read.
  g_ValorParametroCAD[0] = '\0';
  std::string texto;
  if (!clave || !*clave || !platform::ReadFileContents(fichero, &texto)) return 0;
  const size_t largoClave = std::strlen(clave);
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    // The key must fill the line up to the equals sign, with matching case: "x" finds "x=5" but
    // not "x1=5". The first match wins, and its value is cut at 255 bytes.
    if (linea.size() > largoClave && linea.compare(0, largoClave, clave) == 0 &&
        linea[largoClave] == '=') {
      std::snprintf(g_ValorParametroCAD, sizeof g_ValorParametroCAD, "%s",
                    linea.c_str() + largoClave + 1);
      return 1;
    }
    inicio = fin + 1;
  }
  return 0;
}

int CDlgConexionCAD::LeerParametroTexto(const char* fichero, const char* clave, char* valor,
                                        int tamano) {
  if (!LeerParametro(fichero, clave)) return 0;
  if (valor && tamano > 0) std::snprintf(valor, static_cast<size_t>(tamano), "%s", g_ValorParametroCAD);
  return 1;
}

int CDlgConexionCAD::LeerParametroEntero(const char* fichero, const char* clave, int* valor) {
  if (!LeerParametro(fichero, clave) || !g_ValorParametroCAD[0]) return 0;
  char* fin = nullptr;
  errno = 0;
  const long leido = std::strtol(g_ValorParametroCAD, &fin, 10);
  while (*fin == ' ' || *fin == '\t') ++fin;
  // Anything but blanks after the number refuses the whole value, so "12a" gives 0 and leaves
  // *valor untouched. The limits keep the conversion to int in range where long is wider.
  if (*fin || errno == ERANGE || leido < -2147483647L || leido > 2147483647L) return 0;
  if (valor) *valor = static_cast<int>(leido);
  return 1;
}

int CDlgConexionCAD::LeerParametroReal(const char* fichero, const char* clave, double* valor) {
  if (!LeerParametro(fichero, clave) || !g_ValorParametroCAD[0]) return 0;
  char* fin = nullptr;
  const double leido = std::strtod(g_ValorParametroCAD, &fin);
  while (*fin == ' ' || *fin == '\t') ++fin;
  if (*fin || fin == g_ValorParametroCAD || !std::isfinite(leido)) return 0;
  if (valor) *valor = leido;
  return 1;
}

int CDlgConexionCAD::EscribirNuevoPunto(const char* nombre, double x, double y, double z,
                                        const char* codigo) {
  // Tabs separate the five fields of the line. TextoSeguroCAD refuses a tab in the name or the
  // code, so neither can shift the fields after it.
  if (!nombre || !codigo || !TextoSeguroCAD(nombre) || !TextoSeguroCAD(codigo)) return 0;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
  char linea[700];
  std::snprintf(linea, sizeof linea, "%s\t%lf\t%lf\t%lf\t%s", nombre, x, y, z, codigo);
  return platform::AppendToFile(kNuevoPunto, linea, false);
}

void CDlgConexionCAD::FijarLimiteEspera(DWORD milisegundos) { g_LimiteEsperaCAD = milisegundos; }

DWORD CDlgConexionCAD::LimiteEspera() { return g_LimiteEsperaCAD; }

// ---- Commands ----

void CDlgConexionCAD::ReiniciarRespuesta() {
  // Mode "w" empties the file and leaves one entry with another key. Reading "comando" then fails
  // until a new answer is written, so an old answer is not taken for the next command's.
  EscribirParametroEntero(kParametrosSalida, "nulo", 0, "w");
}

void CDlgConexionCAD::PrepararComando() {
  // The window in front is noted before the command is delivered, because EnviarComandoVentana
  // brings ORVCAD forward. TerminarComando uses it to return the user to that screen.
  ventanaAnterior = GetForegroundWindow();
  ReiniciarRespuesta();
}

void CDlgConexionCAD::TerminarComando() {
  platform::ui::PumpMessages(kPausaPrimerPlanoMs);
  if (ventanaAnterior && IsWindow(ventanaAnterior)) ::SetForegroundWindow(ventanaAnterior);
  platform::ui::PumpMessages(kPausaPrimerPlanoMs);
  if (ventanaAnterior && IsWindow(ventanaAnterior)) ::BringWindowToTop(ventanaAnterior);
}

int CDlgConexionCAD::EscribirMacro(const char* comando) const {
  std::string macro;
  // The drawing is opened first, so that the command, added last, runs on it. Without a drawing
  // both lines are left out and only the menu set-up remains.
  if (rutaDibujo[0]) macro += std::string("QOPEN ") + rutaDibujo + "\n";
  macro +=
      "(xload \"orvVEXDRAW\")\n"
      "(setvar \"filedia\" 0)\n"
      "pulldown \\orvcad\\support\\menuest.mnu\n"
      "(setvar \"filedia\" 1)\n";
  if (comando && *comando && rutaDibujo[0]) macro += std::string(comando) + "\n";
  return platform::ReplaceFileContents(kMacro, macro);
}

HWND CDlgConexionCAD::BuscarVentanaCAD() {
  if (EsVentanaCAD(g_VentanaCAD)) return g_VentanaCAD;
  HWND ventana = FindWindow(nullptr, kTituloCAD);
  if (!ventana) ventana = FindWindow(nullptr, kTituloCADDemo);
  return ventana;
}

// Delivers a command by one of two routes: typed into the window of a running ORVCAD, or written
// into the start macro of a new one. True means delivered, not answered; callers look at
// codigoRespuesta for the outcome.
bool CDlgConexionCAD::EjecutarComandoCAD(const char* comando) {
  if (!TextoSeguroCAD(comando) || !TextoSeguroCAD(rutaDibujo)) return false;
  // An ORVCAD that ended since the last wait is no longer running: it is started again.
  DWORD salida = 0;
  if (g_CADEnEjecucion && (!GetExitCodeProcess(&g_ProcesoCAD, &salida) || salida != STILL_ACTIVE)) {
    g_CADEnEjecucion = 0;
    g_VentanaCAD = nullptr;
  }
  if (g_CADEnEjecucion) {
    // A running process whose window cannot be found gets no second copy started; the command
    // simply fails, without any wait.
    HWND ventana = BuscarVentanaCAD();
    if (!ventana) return false;
    EnviarComandoVentana(ventana, comando);
    return true;
  }
  // The message does not stop the start: the program still opens, with a macro that holds neither
  // drawing nor command.
  if (!rutaDibujo[0]) {
    MostrarInformacion(
        "El proyecto no tiene una cartografia asociada\n"
        "Debe crear un dibujo antes de ejecutar algun comando");
  }
  if (!EscribirMacro(comando)) return false;
  char programa[260];
  ObtenerRutaProgramaCAD(programa, sizeof programa);
  g_VentanaCAD = nullptr;
  // The previous process is released before the structure is filled again, as its handles would
  // otherwise be lost.
  ReleaseProcess(&g_ProcesoCAD);
  const char* argumentos[] = {programa, "-m", kMacro};
  if (!CreateProcessWithArguments(programa, argumentos, 3, &g_ProcesoCAD)) return false;
  g_CADEnEjecucion = 1;
  // An empty text still waits for an answer, as AbrirCAD does; only a null command returns
  // straight after the start.
  if (comando) EsperarRespuestaCAD();
  return true;
}

void CDlgConexionCAD::EnviarComandoVentana(HWND ventana, const char* comando) {
  if (!ventana) return;
  // The command goes in one character at a time with a pause after each, so "orv_pto" takes about
  // 0.7 seconds. Messages are dispatched during the pauses, which is why ComandoEnCurso has to
  // guard against a second command. The carriage return, 13, ends the line.
  for (const char* p = comando ? comando : ""; *p; ++p) {
    ::PostMessage(ventana, WM_CHAR, static_cast<unsigned char>(*p), 0);
    platform::ui::PumpMessages(kPausaTeclaMs);
  }
  ::PostMessage(ventana, WM_CHAR, 13, 0);
  ::SetForegroundWindow(ventana);
  EsperarRespuestaCAD();
}

// Polls the answer file every half second until a complete answer arrives, the process ends or the
// time limit passes. codigoRespuesta keeps 0 when there was no answer, which is how callers tell
// the outcomes apart.
void CDlgConexionCAD::EsperarRespuestaCAD() {
  codigoRespuesta = 0;
  terminado = 0;
  const DWORD inicio = GetTickCount();
  bool respondido = false;
  while (!terminado && !respondido) {
    platform::ui::PumpMessages(kCicloEsperaMs);
    DWORD salida = 0;
    // The end of the process does not skip the read below, so an answer written just before it
    // closed is still taken.
    if (!GetExitCodeProcess(&g_ProcesoCAD, &salida) || salida != STILL_ACTIVE) {
      g_CADEnEjecucion = 0;
      terminado = 1;
    }
    int codigo = 0;
    if (LeerParametroEntero(kParametrosSalida, "comando", &codigo)) {
      switch (codigo) {
        // Code 1 marks the program as no longer running, even if its process has not ended yet.
        // The next command then starts a new one.
        case kRespuestaCierre:
          g_CADEnEjecucion = 0;
          respondido = true;
          break;
        case kRespuestaPunto: {
          double x = 0.0, y = 0.0;
          // A picked point counts only with both coordinates.
          if (LeerParametroReal(kParametrosSalida, "x", &x) &&
              LeerParametroReal(kParametrosSalida, "y", &y)) {
            respuestaX = x;
            respuestaY = y;
            respondido = true;
          }
          // With a coordinate missing, the wait goes on and the file is read again in the next
          // cycle, so a half-written answer is not accepted.
          break;
        }
        case kRespuestaFin:
        case kRespuestaInsertar:
        case kRespuestaEje:
          respondido = true;
          break;
        default:
          break;
      }
      if (respondido) codigoRespuesta = codigo;
    }
    // The unsigned subtraction survives the wrap of the tick counter: from 4294967000 to 204 gives
    // 500 ms. The test follows the read, so even a limit of 0 allows one look at the file.
    if (!terminado && !respondido && GetTickCount() - inicio >= g_LimiteEsperaCAD) terminado = 1;
  }
  // The answer is consumed here, so the next wait, such as the one in the loop of
  // InsertarPuntosNavegando, cannot read it a second time.
  ReiniciarRespuesta();
  // ORVCAD's window as it is now: looked up by its title, never the window in front.
  HWND ventana = g_CADEnEjecucion ? FindWindow(nullptr, kTituloCAD) : nullptr;
  if (g_CADEnEjecucion && !ventana) ventana = FindWindow(nullptr, kTituloCADDemo);
  g_VentanaCAD = ventana;
}

void CDlgConexionCAD::AbrirCAD() {
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return;
  PrepararComando();
  EjecutarComandoCAD("");
  TerminarComando();
}

void CDlgConexionCAD::NavegarGPS() {
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return;
  PrepararComando();
  EjecutarComandoCAD("orv_nav_gps");
  TerminarComando();
}

// Returns whether at least one insertion was requested, which also holds when no callback was
// given.
bool CDlgConexionCAD::InsertarPuntosNavegando(CallbackInsercion callback, void* datos) {
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return false;
  PrepararComando();
  bool llamado = false;
  if (EjecutarComandoCAD("orv_puntos_ins_nav_gps")) {
    // Each answer 7 asks for one point: the callback runs, then the next answer is awaited. Any
    // other code, the time limit or the end of the program leaves the loop.
    while (codigoRespuesta == kRespuestaInsertar && g_CADEnEjecucion) {
      if (callback) callback(datos);
      llamado = true;
      EsperarRespuestaCAD();
    }
  }
  TerminarComando();
  return llamado;
}

bool CDlgConexionCAD::InsertarPuntosAutomatico() {
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return false;
  PrepararComando();
  // The result tells that the command was delivered. It stays true when the wait ran out without
  // an answer.
  const bool entregado = EjecutarComandoCAD("orv_puntos_ins_auto_gps");
  TerminarComando();
  return entregado;
}

bool CDlgConexionCAD::LeerPuntoCAD(double* x, double* y, bool mostrar) {
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return false;
  PrepararComando();
  const bool entregado = EjecutarComandoCAD("orv_pto");
  bool leido = false;
  // *x and *y are written only for a complete picked point; on every other outcome the caller's
  // values stay as they were.
  if (entregado && codigoRespuesta == kRespuestaPunto) {
    if (x) *x = respuestaX;
    if (y) *y = respuestaY;
    if (mostrar) {
      char texto[160];
      std::snprintf(texto, sizeof texto, "Coordenada X: %0.3lf\nCoordenada Y: %0.3lf", respuestaX,
                    respuestaY);
      MostrarInformacion(texto);
    }
    leido = true;
  } else if (entregado) {
    MostrarInformacion("No ha seleccionado coordenadas");
  }
  TerminarComando();
  return leido;
}

bool CDlgConexionCAD::ConvertirPolilineaEnEje(const char* rutaEje) {
  if (!rutaEje || !*rutaEje || !TextoSeguroCAD(rutaEje)) return false;
  ComandoEnCurso comando;
  if (!comando.Aceptado()) return false;
  PrepararComando();
  // The axis path is written before the command is sent, so that it is in place when the command
  // runs. Mode "w" drops the parameters of earlier commands.
  EscribirParametroTexto(kParametros, "ficheroEje", rutaEje, "w");
  const bool entregado = EjecutarComandoCAD("orv_poli2eje");
  // Delivery alone is not success: the conversion counts only when answer code 8 came back.
  const bool convertido = entregado && codigoRespuesta == kRespuestaEje;
  if (entregado && !convertido) MostrarInformacion("No ha seleccionado coordenadas");
  TerminarComando();
  return convertido;
}
