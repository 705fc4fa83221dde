// The link with the maker's CAD program for the handheld, ORVCAD. The link starts ORVCAD
// with a macro that opens the project's drawing, types commands into ORVCAD's window and
// reads its answers back from "\parametrosOut.txt" in the device's root folder:
//
//   "comando"  1 ORVCAD is closing, 2 the command ended, 6 a point was picked ("x", "y"),
//              7 a point is to be inserted, 8 the polyline was converted; others: go on.
//
// ORVCAD's folder is the text value "CAD" of the local-machine key "Software\ORVCAD\path"
// (only read); its program is that folder followed by "\orvcad.exe". Its window is the
// top-level window of the display titled "ORVCAD" or "ORVCAD-Demo": keys go only to such a
// window, never to whatever else is in front.
//
// What ORVCAD is told is checked first: a drawing path, an axis file, a point's name or
// code holding a line end, a double quote or another control character is refused, since
// it would change the macro or the parameter file's entries. Answers are taken only from
// entries "key=value" of the known keys whose values are whole numbers (comando) or finite
// numbers (x, y); anything else is no answer. A wait for an answer ends by itself after
// `LimiteEspera` milliseconds (no answer), and while one wait runs (the screens stay
// responsive during it) every further command is refused.
//
// The class is a dialog (template 439) used as an object; it is never shown.
#pragma once

#include "platform/base/process.h"
#include "platform/ui/afxwin.h"

// Shared state: one ORVCAD per device.
extern int g_CADEnEjecucion;               // 1 while the ORVCAD started by the link runs
extern HWND g_VentanaCAD;                  // ORVCAD's window as last seen; null: none
extern PROCESS_INFORMATION g_ProcesoCAD;   // the ORVCAD started by the link
extern char g_ValorParametroCAD[256];      // the value of the last parameter read

class CDlgConexionCAD : public CDialog {
 public:
  // Called once for every answer 7 of the navigating insertion, with its data.
  using CallbackInsercion = void (*)(void* datos);

  // `rutaDibujo`: the project's drawing that ORVCAD opens (null or "": none); a final ","
  // is dropped.
  explicit CDlgConexionCAD(CWnd* padre, const char* rutaDibujo = nullptr);

  // ORVCAD's program path, or "" when the registry value is missing or the path does
  // not fit; the destination.
  static char* ObtenerRutaProgramaCAD(char* destino, int tamano);
  // True when ORVCAD's program file exists.
  static bool ExisteProgramaCAD();

  // The commands: each resets the answer file, delivers its command (starting ORVCAD
  // when it does not run) and waits for the answer.
  void AbrirCAD();
  void NavegarGPS();
  bool InsertarPuntosNavegando(CallbackInsercion callback, void* datos);
  bool InsertarPuntosAutomatico();
  bool LeerPuntoCAD(double* x, double* y, bool mostrar);
  bool ConvertirPolilineaEnEje(const char* rutaEje);

  // Appends "name\tX\tY\tZ\tcode" (no line end) to "\nuevoPunto.txt"; 0 when a text holds
  // a tab, a line end or another control character, or the file cannot be written.
  static int EscribirNuevoPunto(const char* nombre, double x, double y, double z,
                                const char* codigo);

  // The parameter files' entries: "\n%s=%d", "\n%s=%.3lf", "\n%s=%s", the file opened
  // with `modo` ("w" or "a"); 1 when written (a text with a line end or control
  // character is refused with 0).
  static int EscribirParametroEntero(const char* fichero, const char* clave, int valor,
                                     const char* modo);
  static int EscribirParametroReal(const char* fichero, const char* clave, double valor,
                                   const char* modo);
  static int EscribirParametroTexto(const char* fichero, const char* clave, const char* valor,
                                    const char* modo);
  // The value of the first entry "clave=" of the file into g_ValorParametroCAD; 1 when
  // found. The typed readers take it only when it is wholly a number (finite).
  static int LeerParametro(const char* fichero, const char* clave);
  static int LeerParametroTexto(const char* fichero, const char* clave, char* valor, int tamano);
  static int LeerParametroEntero(const char* fichero, const char* clave, int* valor);
  static int LeerParametroReal(const char* fichero, const char* clave, double* valor);

  // 1 when the text may go into the macro or a parameter file: no line end, double quote
  // or other control character.
  static int TextoSeguroCAD(const char* texto);

  // The wait's limit in milliseconds (10 minutes unless set).
  static void FijarLimiteEspera(DWORD milisegundos);
  static DWORD LimiteEspera();

  // What the last answer was.
  const char* RutaDibujo() const { return rutaDibujo; }
  int CodigoRespuesta() const { return codigoRespuesta; }
  double RespuestaX() const { return respuestaX; }
  double RespuestaY() const { return respuestaY; }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void PrepararComando();
  void TerminarComando();
  // Delivers the command (null: start only); true when delivered.
  bool EjecutarComandoCAD(const char* comando);
  // Writes "\macro.mcr"; 0 when it cannot be written.
  int EscribirMacro(const char* comando) const;
  // ORVCAD's window of the display; null when there is none.
  static HWND BuscarVentanaCAD();
  void EnviarComandoVentana(HWND ventana, const char* comando);
  void EsperarRespuestaCAD();
  static void ReiniciarRespuesta();

  BYTE terminado = 0;              // the wait's done flag
  HWND ventanaAnterior = nullptr;  // the window in front before the command
  char rutaDibujo[500] = "";
  int codigoRespuesta = 0;
  double respuestaX = 0.0;
  double respuestaY = 0.0;
};
