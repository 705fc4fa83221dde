// The program's own full-screen keyboard: big coloured keys laid out for the
// display's orientation and an edit line holding the text being typed. The base
// dialogs run it on an edit or combo box that takes the focus:
//
//   CDlgTecladoPantalla teclado;
//   teclado.FijarTexto(the control's text);
//   if (teclado.Ejecutar() == 1) the control's text = teclado.Texto();
//
// Any other result means the user cancelled.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui/afxwin.h"
#include "resources/dialogos/TecladoPantalla.h"

constexpr int MAX_TECLAS = 100;
constexpr int PRIMER_ID_TECLA = -11000;
constexpr int ANCHO_TECLA = 27;  // pixels of every key of the keyboard
constexpr int ALTO_TECLA = 27;
// The numeric keys are larger, for a finger: four columns of five rows on a 240 x 320
// display, five columns of four rows on a 320 x 240 one.
constexpr int LADO_TECLA_NUMERICA_VERTICAL = 54;
constexpr int LADO_TECLA_NUMERICA_APAISADO = 44;
constexpr int MAX_LARGO_TEXTO_TECLADO = 255;  // characters the keyboard hands back
constexpr int MAX_LETRAS_LEYENDA = 3;         // characters of a key's caption
// A caption of up to three characters in UTF-8 (four bytes each at most).
constexpr int TAM_LEYENDA = MAX_LETRAS_LEYENDA * 4 + 1;

constexpr COLORREF COLOR_FONDO_TECLADO = RGB(255, 234, 170);
constexpr COLORREF COLOR_TECLA_CANCELAR = RGB(255, 0, 0);
constexpr COLORREF COLOR_TECLA_ACEPTAR = RGB(0, 255, 0);
constexpr COLORREF COLOR_TECLA_EDICION = RGB(106, 73, 28);  // cursor, backspace, shift, digits
constexpr COLORREF COLOR_TECLA_LETRA = RGB(186, 117, 14);   // letters and the space bar
constexpr COLORREF COLOR_TECLA_SIMBOLO = RGB(200, 180, 70);

// The look of a kind of key: its background and its caption while released.
struct ColoresTecla {
  COLORREF fondo;
  COLORREF texto;
};

// A keyboard's dialog template and colours. The program's keyboard and the grid library's
// build share the keys, layout and behaviour and differ only in these.
struct EsquemaTeclado {
  UINT plantilla;
  COLORREF superficie;  // the keyboard's background and its gaps
  ColoresTecla cancelar;
  ColoresTecla aceptar;
  ColoresTecla edicion;  // cursor left and right, back-space, shift
  ColoresTecla cifra;    // digits, "." and "-"
  ColoresTecla letra;    // letters and the space bar
  ColoresTecla simbolo;
  ColoresTecla pulsada;  // any key while it is pressed
};

// The program's keyboard (template IDD_TECLADO_PANTALLA).
const EsquemaTeclado& EsquemaTecladoPrograma();

struct RegTecla;
// What pressing a key does: (context, parameter, the key).
using AccionTecla = void (*)(void* contexto, int parametro, RegTecla* tecla);

// One key: a colour key (a filled rectangle) or a picture key (two bitmaps).
struct RegTecla {
  int bmpNormal = 0;  // bitmap resources of a picture key, released and pressed
  int bmpPulsado = 0;
  COLORREF colorNormal = RGB(0, 0, 255);
  COLORREF colorPulsado = RGB(255, 255, 255);
  COLORREF colorTextoNormal = RGB(0, 0, 0);
  COLORREF colorTextoPulsado = RGB(0, 0, 0);
  AccionTecla accion = nullptr;  // none: a gap
  void* contexto = nullptr;
  int parametro = 0;
  RECT rectangulo{0, 0, 0, 0};  // client pixels of the keyboard
  int alto = 0;
  int ancho = 0;
  int id = 0;
  int estado = 0;  // 0 released, 1 pressed, as last drawn
  char leyenda[TAM_LEYENDA] = "";
  char leyendaMayusculas[TAM_LEYENDA] = "";
  BYTE esImagen = 0;

  RegTecla() = default;
  // A colour key of the size given.
  RegTecla(COLORREF normal, COLORREF pulsado, int ancho, int alto, AccionTecla accion,
           void* contexto, int parametro, const char* leyenda, const char* leyendaMayusculas,
           COLORREF textoNormal, COLORREF textoPulsado);
  // A picture key, as large as the larger of its two bitmaps.
  RegTecla(int bmpNormal, int bmpPulsado, AccionTecla accion, void* contexto, int parametro,
           const char* leyenda, const char* leyendaMayusculas, COLORREF textoNormal,
           COLORREF textoPulsado);

  void CalcularTamano();
  void FijarPosicion(int x, int y);
  bool ContienePunto(POINT punto) const;  // left <= x < right and top <= y < bottom
  void Pulsar();
  // Draws the key at its rectangle, pressed or released, with the caption of the shift state.
  void Dibujar(CDC* destino, bool pulsada, bool mayusculas, CFont* letra);
};

// Copies at most three characters of a UTF-8 text into a caption.
void CopiarLeyenda(char (&destino)[TAM_LEYENDA], const char* origen);

class CDlgTecladoPantalla : public CDialog {
 public:
  // Always without a parent; the program's look unless another is given.
  explicit CDlgTecladoPantalla(const EsquemaTeclado& esquema = EsquemaTecladoPrograma());
  ~CDlgTecladoPantalla() override;  // waits for the opening's guard

  // Adds the keys for the display's shape, runs the keyboard modally and returns its result.
  intptr_t Ejecutar();

  // Each adds a key (ignored beyond MAX_TECLAS); its id, or 0 when it was ignored.
  int AnadirTeclaColor(COLORREF normal, COLORREF pulsado, int ancho, int alto, AccionTecla accion,
                       void* contexto, int parametro, const char* leyenda,
                       const char* leyendaMayusculas, COLORREF textoNormal, COLORREF textoPulsado);
  int AnadirTeclaImagen(int bmpNormal, int bmpPulsado, AccionTecla accion, void* contexto,
                        int parametro, const char* leyenda, const char* leyendaMayusculas,
                        COLORREF textoNormal, COLORREF textoPulsado);
  int AnadirHueco();

  // The key actions (the context is the keyboard).
  static void EscribirTecla(void* contexto, int parametro, RegTecla* tecla);
  static void CursorIzquierda(void* contexto, int parametro, RegTecla* tecla);
  static void CursorDerecha(void* contexto, int parametro, RegTecla* tecla);
  static void Retroceso(void* contexto, int parametro, RegTecla* tecla);
  static void CambiarMayusculas(void* contexto, int parametro, RegTecla* tecla);
  static void Aceptar(void* contexto, int parametro, RegTecla* tecla);
  static void Cancelar(void* contexto, int parametro, RegTecla* tecla);

  // The grid: columns and rows from the client size and the largest key, the keys placed in
  // their order; drawn released at the first opening of the run or when redibujar is set.
  void ColocarTeclas(bool redibujar);
  // Covers the whole display; records the client size when asked.
  void PonerPantallaCompleta(bool registrarTamano);

  // The text: the field's text on entry, the edited text after OK.
  void FijarTexto(const char* nuevo) { texto = nuevo; }
  // A field that holds a number gets the numeric keys: digits, sign, point (before Ejecutar).
  void FijarNumerico(bool valor) { numerico = valor; }
  bool Numerico() const { return numerico; }
  const CString& Texto() const { return texto; }

  // ---- What tests read of the state ----
  int NumTeclas() const { return numTeclas; }
  // The keys in the order added; null outside 0..NumTeclas()-1.
  const RegTecla* Tecla(int indice) const {
    return indice >= 0 && indice < numTeclas ? teclas[indice] : nullptr;
  }
  int SiguienteId() const { return siguienteId; }
  int AnchoCliente() const { return anchoCliente; }
  int AltoCliente() const { return altoCliente; }
  int UltimaTecla() const { return ultimaTecla; }
  const EsquemaTeclado& Esquema() const { return esquema; }
  HWND LineaEdicion() const { return lineaEdicion.m_hWnd; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnKillFocus(CWnd* siguiente) override;

 private:
  // Tests lay the keys out for other display sizes (tests/shell/TecladoPrueba.h).
  friend struct AccesoPruebasTeclado;

  EsquemaTeclado esquema;
  CString texto;
  RegTecla* teclas[MAX_TECLAS] = {};
  int numTeclas = 0;
  int siguienteId = PRIMER_ID_TECLA;
  int anchoCliente = 0;
  int altoCliente = 0;
  int ultimaTecla = -1;  // index of the key pressed last
  COLORREF colorFondo = COLOR_FONDO_TECLADO;
  bool numerico = false;
  CEdit lineaEdicion;

  // The guard of the opening: pen input is taken 300 ms after it. Joined by the
  // destructor, so that no thread of the keyboard outlives it (nor the code that holds it).
  void LanzarGuarda(unsigned apertura);
  void TerminarGuarda();
  std::thread guarda;
  std::mutex mutexGuarda;
  std::condition_variable avisoGuarda;
  bool cerrando = false;

  void AnadirTeclasApaisado();
  void AnadirTeclasVertical();
  void AnadirTeclasNumericas(bool apaisado);
  int AnadirTecla(RegTecla* tecla);
  void DibujarTecla(int indice, bool pulsada);
  void MostrarImagen();
  void SeguirPluma(CPoint punto);
  void SeleccionarPrimeraPalabra();

  CFont fuenteLinea;   // the edit line's
  CFont fuenteTeclas;  // the captions'
};

// Shift state of the keyboard, 0 at program start; it carries over from one opening to the next.
extern int g_TecladoMayusculas;
// 0 while pen input on the keys is ignored (the first 300 ms of an opening), 1 after.
extern std::atomic<int> g_TecladoListo;
// The keyboard's off-screen picture, made at the first opening and kept for the program's run.
extern CDC* g_DCTeclado;
extern CBitmap* g_BitmapTeclado;

// Back to the state of a fresh start: unshifted, the off-screen picture released.
void ReiniciarEstadoTeclado();

// The program's keyboard on a text, as the base dialogs run it on a field (the shell installs
// it behind FijarTecladoPantalla): numeric keys when numerico; 1 after OK with the edited
// text in *texto, else 0 with the text as it was.
int EditarConTecladoPantalla(CString* texto, bool numerico);
