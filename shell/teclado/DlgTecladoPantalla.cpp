// The on-screen keyboard: its keys, the two key sets, the grid layout, the
// off-screen picture and the pen.
#include "shell/teclado/DlgTecladoPantalla.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>

#include "core/CatalogoMensajes.h"
#include "platform/base/system.h"
#include "platform/ui/shell.h"

// Shift state, 0 or 1. Being global it outlasts a keyboard, as the picture below does, so a
// reopened keyboard types what its already drawn captions show.
int g_TecladoMayusculas = 0;
// Gate for the pen: OnInitDialog closes it and the guard thread opens it. It is atomic because
// that thread writes it while the window's thread reads it.
std::atomic<int> g_TecladoListo{0};
// The off-screen picture, shared by successive keyboards. The bitmap stays selected in this DC, so
// the DC must go before the bitmap is deleted.
CDC* g_DCTeclado = nullptr;
CBitmap* g_BitmapTeclado = nullptr;

namespace {

// Asks the keyboard to select the first word of its edit line, as a double tap at the
// line's top-left corner would.
constexpr UINT WM_SELECCIONAR_PRIMERA_PALABRA = WM_APP + 0x105;
// Pixels above the grid, for the edit line.
constexpr int ALTO_ZONA_LINEA = 20;
// Pen input is accepted this long after the keyboard opens, so that the tap that opened
// it cannot press a key.
constexpr DWORD ESPERA_TECLADO_LISTO_MS = 300;

// The key set drawn on the off-screen picture: 0 none yet, 1 the letters, 2 the numeric keys.
int g_JuegoDibujado = 0;

// Each opening's guard; an older guard still sleeping must not free a newer opening early.
std::atomic<unsigned> g_AperturaTeclado{0};

// A UTF-8 byte of the form 10xxxxxx continues a character. In n-tilde, 0xC3 0xB1, the first byte
// masks to 0xC0 and the second to 0x80, so only the second is a continuation.
bool EsContinuacionUtf8(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the first `caracteres` characters of a UTF-8 text.
std::size_t BytesDeCaracteres(const char* texto, int caracteres) {
  std::size_t i = 0;
  int contados = 0;
  while (texto[i]) {
    if (!EsContinuacionUtf8(texto[i])) {
      // The limit is tested only at a byte that starts a character, so the last character counted
      // keeps its continuation bytes. For n-tilde, a, b and a limit of 2, the loop stops at b and
      // the result is 3 bytes: two for n-tilde and one for a.
      if (contados == caracteres) break;
      ++contados;
    }
    ++i;
  }
  return i;
}

// ---- The key sets ----------------------------------------------------------------
enum ClaseTecla {
  // A gap still takes up a cell of the grid, which keeps the keys after it in their columns.
  HUECO,
  LETRA,
  ESPACIO,
  CIFRA,
  SIMBOLO,
  CANCELAR,
  ACEPTAR,
  IZQUIERDA,
  DERECHA,
  RETROCESO,
  MAYUSCULAS
};

// A cell of a key set: its kind and its two captions, either literal or a catalogue index of
// group (0,8); a missing shift caption is the caption itself.
struct CeldaTeclado {
  ClaseTecla clase;
  const char* leyenda;
  // Looked up only when leyenda is null.
  int indice;
  const char* mayusculas;
  // Used only when mayusculas is null; 0 stands for no index and leaves the plain caption for
  // shift too.
  int indiceMayusculas;
};

// The cells of the tables below, one table row per line: a gap, a letter (its two
// catalogue indexes), a digit, "." or "-" (brown), a symbol (khaki), and the special keys.
constexpr CeldaTeclado H = {HUECO, nullptr, 0, nullptr, 0};
constexpr CeldaTeclado L(int indice, int indiceMayusculas) {
  return {LETRA, nullptr, indice, nullptr, indiceMayusculas};
}
constexpr CeldaTeclado C(const char* leyenda) {
  return {CIFRA, leyenda, 0, nullptr, 0};
}
// Without a second argument shift changes nothing: S(";") types ";" either way, while S("(", "¿")
// types "¿" with shift on.
constexpr CeldaTeclado S(const char* leyenda, const char* mayusculas = nullptr) {
  return {SIMBOLO, leyenda, 0, mayusculas, 0};
}
constexpr CeldaTeclado CeldaEspacio() {
  return {ESPACIO, " ", 0, nullptr, 0};
}
constexpr CeldaTeclado CeldaCancelar() {
  return {CANCELAR, nullptr, 154, nullptr, 154};
}
constexpr CeldaTeclado CeldaAceptar() {
  return {ACEPTAR, nullptr, 46, nullptr, 46};
}
constexpr CeldaTeclado CeldaIzquierda() {
  return {IZQUIERDA, "<", 0, nullptr, 0};
}
constexpr CeldaTeclado CeldaDerecha() {
  return {DERECHA, ">", 0, nullptr, 0};
}
constexpr CeldaTeclado CeldaRetroceso() {
  return {RETROCESO, "<-", 0, nullptr, 0};
}
constexpr CeldaTeclado CeldaMayusculas() {
  return {MAYUSCULAS, nullptr, 1, nullptr, 2};
}

// 11 columns by 7 rows on a 320 x 240 display. Letters a ... z with n-tilde after n.
// clang-format off
const CeldaTeclado kTeclasApaisado[] = {
    CeldaCancelar(), H, CeldaIzquierda(), H, CeldaDerecha(), H, CeldaRetroceso(), H,
        CeldaMayusculas(), H, CeldaAceptar(),
    L(3, 4), L(5, 146), L(6, 147), L(7, 8), L(9, 148), L(10, 11), L(12, 13), L(14, 15), L(16, 17),
        L(18, 19), L(20, 21),
    L(22, 23), L(24, 25), L(26, 149), L(27, 28), L(29, 30), L(31, 32), L(33, 34), L(35, 150),
        L(36, 151), L(37, 38), L(39, 40),
    L(41, 152), L(42, 153), L(43, 154), L(44, 155), L(45, 156), CeldaEspacio(), H, H, H, H, H,
    S(";"), S(":"), S(","), S("(", "¿"), S(")", "?"), S("<", "¡"), H, C("1"), C("2"), C("3"),
        C("4"),
    S(">", "!"), S("*", "_"), S("+", "~"), S("/"), S("\\"), S("["), H, C("5"), C("6"), C("7"),
        C("8"),
    S("]"), S("$", "#"), S("%", "^"), S("=", "ç"), S("@"), S("|"), H, C("9"), C("0"), C("."),
        C("-"),
};

// 8 columns by 8 rows on a 240 x 320 display.
const CeldaTeclado kTeclasVertical[] = {
    CeldaCancelar(), H, CeldaIzquierda(), CeldaDerecha(), CeldaRetroceso(), CeldaMayusculas(), H,
        CeldaAceptar(),
    L(3, 4), L(5, 146), L(6, 147), L(7, 8), L(9, 148), L(10, 11), L(12, 13), L(14, 15),
    L(16, 17), L(18, 19), L(20, 21), L(22, 23), L(24, 25), L(26, 149), L(27, 28), L(29, 30),
    L(31, 32), L(33, 34), L(35, 150), L(36, 151), L(37, 38), L(39, 40), L(41, 152), L(42, 153),
    L(43, 154), L(44, 155), L(45, 156), CeldaEspacio(), S(";", "\""), S(":", "'"), S(","),
        S("(", "¿"),
    C("1"), C("2"), C("3"), C("4"), S(")", "?"), S("<", "¡"), S(">", "!"), S("*", "_"),
    C("5"), C("6"), C("7"), C("8"), S("+", "~"), S("/"), S("\\"), S("@", "["),
    C("9"), C("0"), C("."), C("-"), S("|", "]"), S("$", "#"), S("%", "^"), S("=", "ç"),
};

// The numeric keys of a field that holds a number: 4 columns by 5 rows on 240 x 320 ...
const CeldaTeclado kTeclasNumericasVertical[] = {
    CeldaCancelar(), CeldaIzquierda(), CeldaDerecha(), CeldaAceptar(),
    C("7"), C("8"), C("9"), CeldaRetroceso(),
    C("4"), C("5"), C("6"), H,
    C("1"), C("2"), C("3"), H,
    C("-"), C("0"), C("."), H,
};

// ... and 5 columns by 4 rows on 320 x 240.
const CeldaTeclado kTeclasNumericasApaisado[] = {
    CeldaCancelar(), CeldaIzquierda(), CeldaDerecha(), CeldaRetroceso(), CeldaAceptar(),
    C("7"), C("8"), C("9"), H, H,
    C("4"), C("5"), C("6"), C("-"), H,
    C("1"), C("2"), C("3"), C("0"), C("."),
};
// clang-format on

static_assert(std::size(kTeclasApaisado) == 77);
// 64 is 8 by 8, as 77 is 11 by 7. Keys are placed by their order alone, so a cell added or dropped
// would move the keys after it out of their columns.
static_assert(std::size(kTeclasVertical) == 64);

struct EstiloTecla {
  ColoresTecla colores;
  AccionTecla accion;
};

// Turns the kind of a cell into its resting colours and the static method run when the pen lifts
// from it. Letters, the space, digits and symbols share EscribirTecla, which types the key's own
// caption; the pressed colours are the same for the whole scheme and are added by AnadirCeldas.
EstiloTecla EstiloDe(ClaseTecla clase, const EsquemaTeclado& e) {
  switch (clase) {
    case CANCELAR:
      return {e.cancelar, &CDlgTecladoPantalla::Cancelar};
    case ACEPTAR:
      return {e.aceptar, &CDlgTecladoPantalla::Aceptar};
    case IZQUIERDA:
      return {e.edicion, &CDlgTecladoPantalla::CursorIzquierda};
    case DERECHA:
      return {e.edicion, &CDlgTecladoPantalla::CursorDerecha};
    case RETROCESO:
      return {e.edicion, &CDlgTecladoPantalla::Retroceso};
    case MAYUSCULAS:
      return {e.edicion, &CDlgTecladoPantalla::CambiarMayusculas};
    case CIFRA:
      return {e.cifra, &CDlgTecladoPantalla::EscribirTecla};
    case LETRA:
    case ESPACIO:
      return {e.letra, &CDlgTecladoPantalla::EscribirTecla};
    case SIMBOLO:
      return {e.simbolo, &CDlgTecladoPantalla::EscribirTecla};
    case HUECO:
    default:
      return {{e.superficie, e.superficie}, nullptr};
  }
}

}  // namespace

// ---- RegTecla -----------------------------------------------------------------------
void CopiarLeyenda(char (&destino)[TAM_LEYENDA], const char* origen) {
  // A null caption becomes an empty one. The copy is bounded both in characters, by
  // MAX_LETRAS_LEYENDA, and in bytes, leaving one for the terminator.
  if (!origen) origen = "";
  const std::size_t bytes =
      std::min(BytesDeCaracteres(origen, MAX_LETRAS_LEYENDA), sizeof destino - 1);
  std::memcpy(destino, origen, bytes);
  destino[bytes] = '\0';
}

// A key filled with a colour takes its size from the caller. The context and the parameter are
// only stored, to be handed to the action when the key is pressed.
RegTecla::RegTecla(COLORREF normal, COLORREF pulsado, int ancho0, int alto0, AccionTecla accion0,
                   void* contexto0, int parametro0, const char* leyenda0,
                   const char* leyendaMayusculas0, COLORREF textoNormal, COLORREF textoPulsado)
    : colorNormal(normal),
      colorPulsado(pulsado),
      colorTextoNormal(textoNormal),
      colorTextoPulsado(textoPulsado),
      accion(accion0),
      contexto(contexto0),
      parametro(parametro0),
      alto(alto0),
      ancho(ancho0) {
  CopiarLeyenda(leyenda, leyenda0);
  CopiarLeyenda(leyendaMayusculas, leyendaMayusculas0);
}

// A key drawn from bitmaps has no size argument: CalcularTamano derives it, and so has to run
// after the two bitmap ids are set.
RegTecla::RegTecla(int bmpNormal0, int bmpPulsado0, AccionTecla accion0, void* contexto0,
                   int parametro0, const char* leyenda0, const char* leyendaMayusculas0,
                   COLORREF textoNormal, COLORREF textoPulsado)
    : bmpNormal(bmpNormal0),
      bmpPulsado(bmpPulsado0),
      colorTextoNormal(textoNormal),
      colorTextoPulsado(textoPulsado),
      accion(accion0),
      contexto(contexto0),
      parametro(parametro0),
      esImagen(1) {
  CopiarLeyenda(leyenda, leyenda0);
  CopiarLeyenda(leyendaMayusculas, leyendaMayusculas0);
  CalcularTamano();
}

void RegTecla::CalcularTamano() {
  ancho = 0;
  alto = 0;
  // The key takes the larger width and the larger height of its two pictures, so 20 x 30 and 24 x
  // 28 give 24 x 30. An id of 0 or a bitmap that fails to load adds nothing; if both do, the key
  // has no size and is not drawn.
  for (int id : {bmpNormal, bmpPulsado}) {
    CBitmap mapa;
    if (!id || !mapa.LoadBitmap(static_cast<UINT>(id))) continue;
    BITMAP info{};
    mapa.GetBitmap(&info);
    ancho = std::max(ancho, static_cast<int>(info.bmWidth));
    alto = std::max(alto, static_cast<int>(info.bmHeight));
  }
}

// Needs the final ancho and alto, since the right and bottom edges are worked out here and hit
// tests use only this rectangle.
void RegTecla::FijarPosicion(int x, int y) {
  rectangulo = RECT{x, y, x + ancho, y + alto};
}

bool RegTecla::ContienePunto(POINT punto) const {
  // The right and bottom edges lie outside: a key at x 10 with width 30 covers 10 to 39. A gap,
  // with no width, contains no point and so cannot be pressed.
  return punto.x >= rectangulo.left && punto.x < rectangulo.right && punto.y >= rectangulo.top &&
         punto.y < rectangulo.bottom;
}

void RegTecla::Pulsar() {
  // The key passes itself along, which lets one action serve many keys by reading the caption of
  // the one pressed.
  if (accion) accion(contexto, parametro, this);
}

void RegTecla::Dibujar(CDC* destino, bool pulsada, bool mayusculas, CFont* letra) {
  // Recorded before the size test, because SeguirPluma relies on estado to find the keys it has to
  // draw released.
  estado = pulsada ? 1 : 0;
  if (!destino || ancho <= 0 || alto <= 0) return;  // a gap has no size to fill
  CDC imagen;
  imagen.CreateCompatibleDC(destino);
  // The key is composed on a bitmap of its own size and reaches the destination in a single copy,
  // so background and caption arrive together.
  CBitmap lienzo;
  lienzo.CreateCompatibleBitmap(destino, ancho, alto);
  CBitmap* anterior = imagen.SelectObject(&lienzo);
  if (esImagen) {
    CBitmap mapa;
    if (mapa.LoadBitmap(static_cast<UINT>(pulsada ? bmpPulsado : bmpNormal))) {
      CDC origen;
      origen.CreateCompatibleDC(destino);
      CBitmap* previo = origen.SelectObject(&mapa);
      imagen.BitBlt(0, 0, ancho, alto, &origen, 0, 0, SRCCOPY);
      origen.SelectObject(previo);
    }
  } else {
    // A gap keeps its normal colour, the keyboard's background.
    imagen.FillSolidRect(0, 0, ancho, alto, accion && pulsada ? colorPulsado : colorNormal);
  }
  const char* texto = mayusculas ? leyendaMayusculas : leyenda;
  if (texto[0]) {
    CFont* previa = letra ? imagen.SelectObject(letra) : nullptr;
    imagen.SetTextColor(pulsada ? colorTextoPulsado : colorTextoNormal);
    imagen.SetBkMode(TRANSPARENT);
    CRect caja(0, 0, ancho, alto);
    imagen.DrawText(texto, -1, &caja, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previa) imagen.SelectObject(previa);
  }
  destino->BitBlt(rectangulo.left, rectangulo.top, ancho, alto, &imagen, 0, 0, SRCCOPY);
  // The canvas must leave the DC before it is destroyed: lienzo is declared after imagen, so its
  // destructor runs first.
  imagen.SelectObject(anterior);
}

// ---- CDlgTecladoPantalla ------------------------------------------------------------------
const EsquemaTeclado& EsquemaTecladoPrograma() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const EsquemaTeclado esquema{
      .plantilla = IDD_TECLADO_PANTALLA,
      .superficie = COLOR_FONDO_TECLADO,
      .cancelar = {COLOR_TECLA_CANCELAR, RGB(255, 255, 255)},
      .aceptar = {COLOR_TECLA_ACEPTAR, RGB(255, 255, 255)},
      .edicion = {COLOR_TECLA_EDICION, RGB(255, 255, 255)},
      .cifra = {COLOR_TECLA_EDICION, RGB(255, 255, 255)},
      .letra = {COLOR_TECLA_LETRA, RGB(255, 255, 255)},
      .simbolo = {COLOR_TECLA_SIMBOLO, RGB(255, 255, 255)},
      .pulsada = {RGB(255, 255, 255), RGB(0, 0, 0)},
  };
  return esquema;
}

// Drops the shared picture and the shift state, so the next keyboard starts in lower case and
// draws its keys from nothing. It must not run while a keyboard is open, since that keyboard
// paints from the same DC.
void ReiniciarEstadoTeclado() {
  g_TecladoMayusculas = 0;
  if (g_DCTeclado) g_DCTeclado->DeleteDC();
  delete g_DCTeclado;
  delete g_BitmapTeclado;
  g_DCTeclado = nullptr;
  g_BitmapTeclado = nullptr;
  g_JuegoDibujado = 0;
}

// Edits the text in place. After anything but OK the result is 0 and the caller's string keeps its
// value.
int EditarConTecladoPantalla(CString* texto, bool numerico) {
  CDlgTecladoPantalla teclado;
  teclado.FijarTexto(*texto);
  teclado.FijarNumerico(numerico);
  if (teclado.Ejecutar() != IDOK) return 0;
  *texto = teclado.Texto();
  return 1;
}

CDlgTecladoPantalla::CDlgTecladoPantalla(const EsquemaTeclado& esquema0)
    : CDialog(esquema0.plantilla, nullptr), esquema(esquema0), colorFondo(esquema0.superficie) {
  fuenteTeclas.Create({.height = 19, .weight = FW_BOLD, .face = "Arial"});
}

// Starts the wait that opens the pen gate. An earlier guard is joined first, because assigning to
// a std::thread that is still joinable ends the program; cerrando is then cleared, or the new wait
// would be cut at once.
void CDlgTecladoPantalla::LanzarGuarda(unsigned apertura) {
  TerminarGuarda();
  {
    std::lock_guard<std::mutex> lock(mutexGuarda);
    cerrando = false;
  }
  platform::BeginStartGuard();
  guarda = std::thread([this, apertura] {
    // wait_for releases the mutex while it sleeps and returns true only when cerrando is set, that
    // is, when the keyboard closes before the delay has passed.
    std::unique_lock<std::mutex> lock(mutexGuarda);
    // Counted with the screens' starts, never held: a test waits for its end to type.
    const bool cortada = avisoGuarda.wait_for(
        lock, std::chrono::milliseconds(ESPERA_TECLADO_LISTO_MS), [this] { return cerrando; });
    // The opening number must still be the current one. If guard 4 ends its wait after opening 5
    // has begun, 4 differs from 5 and the gate stays closed until guard 5 opens it.
    if (!cortada && g_AperturaTeclado.load() == apertura) g_TecladoListo = 1;
    // Reached whether the wait ran out or was cut, so each BeginStartGuard gets its end.
    platform::EndStartGuard(this, nullptr);
  });
}

void CDlgTecladoPantalla::TerminarGuarda() {
  {
    std::lock_guard<std::mutex> lock(mutexGuarda);
    // Set under the mutex so that the guard cannot test the flag, miss the change and then sleep
    // through the notification.
    cerrando = true;
  }
  avisoGuarda.notify_all();
  // Joined outside the lock: the guard needs the mutex to come back from its wait, and holding it
  // here would block both threads. With no guard running, joinable is false and nothing happens.
  if (guarda.joinable()) guarda.join();
}

CDlgTecladoPantalla::~CDlgTecladoPantalla() {
  // The guard thread uses this object's mutex and flag, so it has to end before any member goes.
  TerminarGuarda();
  for (int i = 0; i < numTeclas; ++i) delete teclas[i];
  numTeclas = 0;
  if (lineaEdicion.m_hWnd) lineaEdicion.DestroyWindow();
}

int CDlgTecladoPantalla::AnadirTecla(RegTecla* tecla) {
  // Every key added takes an id, the ones beyond the table too.
  const int id = siguienteId++;
  // Takes ownership of the key in either case: a key that does not fit is deleted here and
  // answered with 0, so the caller must not use its pointer afterwards. Keys that fit are deleted
  // by the destructor.
  if (numTeclas >= MAX_TECLAS) {
    delete tecla;
    return 0;
  }
  tecla->id = id;
  teclas[numTeclas++] = tecla;
  return id;
}

int CDlgTecladoPantalla::AnadirTeclaColor(COLORREF normal, COLORREF pulsado, int ancho, int alto,
                                          AccionTecla accion, void* contexto, int parametro,
                                          const char* leyenda, const char* leyendaMayusculas,
                                          COLORREF textoNormal, COLORREF textoPulsado) {
  return AnadirTecla(new RegTecla(normal, pulsado, ancho, alto, accion, contexto, parametro,
                                  leyenda, leyendaMayusculas, textoNormal, textoPulsado));
}

int CDlgTecladoPantalla::AnadirTeclaImagen(int bmpNormal, int bmpPulsado, AccionTecla accion,
                                           void* contexto, int parametro, const char* leyenda,
                                           const char* leyendaMayusculas, COLORREF textoNormal,
                                           COLORREF textoPulsado) {
  return AnadirTecla(new RegTecla(bmpNormal, bmpPulsado, accion, contexto, parametro, leyenda,
                                  leyendaMayusculas, textoNormal, textoPulsado));
}

int CDlgTecladoPantalla::AnadirHueco() {
  // Zero size and no action: the key is neither drawn nor hit, yet it counts in numTeclas and so
  // fills a cell.
  return AnadirTeclaColor(esquema.superficie, esquema.superficie, 0, 0, nullptr, nullptr, 0, "", "",
                          RGB(0, 0, 0), RGB(0, 0, 0));
}

namespace {

// Turns a table into keys in table order, which later becomes their place in the grid. The
// keyboard itself is passed as each key's context, because the actions are static and reach their
// object only through it.
void AnadirCeldas(CDlgTecladoPantalla* teclado, const CeldaTeclado* celdas, int n,
                  int lado = ANCHO_TECLA) {
  const EsquemaTeclado& esquema = teclado->Esquema();
  for (int i = 0; i < n; ++i) {
    const CeldaTeclado& celda = celdas[i];
    if (celda.clase == HUECO) {
      teclado->AnadirHueco();
      continue;
    }
    // Catalogue texts live in rotating buffers: each is copied before the next look-up.
    char leyenda[TAM_LEYENDA];
    char mayusculas[TAM_LEYENDA];
    CopiarLeyenda(leyenda, celda.leyenda ? celda.leyenda : ObtenerMensaje(0, 8, celda.indice));
    // The shift caption is chosen in three steps: the literal, then the catalogue index, then a
    // copy of the plain caption. C("1") has neither of the first two, so it shows and types "1"
    // with shift on as well.
    if (celda.mayusculas) {
      CopiarLeyenda(mayusculas, celda.mayusculas);
    } else if (celda.indiceMayusculas) {
      CopiarLeyenda(mayusculas, ObtenerMensaje(0, 8, celda.indiceMayusculas));
    } else {
      CopiarLeyenda(mayusculas, leyenda);
    }
    const EstiloTecla estilo = EstiloDe(celda.clase, esquema);
    teclado->AnadirTeclaColor(estilo.colores.fondo, esquema.pulsada.fondo, lado, lado,
                              estilo.accion, teclado, 0, leyenda, mayusculas, estilo.colores.texto,
                              esquema.pulsada.texto);
  }
}

}  // namespace

void CDlgTecladoPantalla::AnadirTeclasApaisado() {
  AnadirCeldas(this, kTeclasApaisado, static_cast<int>(std::size(kTeclasApaisado)));
}

void CDlgTecladoPantalla::AnadirTeclasVertical() {
  AnadirCeldas(this, kTeclasVertical, static_cast<int>(std::size(kTeclasVertical)));
}

void CDlgTecladoPantalla::AnadirTeclasNumericas(bool apaisado) {
  if (apaisado) {
    AnadirCeldas(this, kTeclasNumericasApaisado,
                 static_cast<int>(std::size(kTeclasNumericasApaisado)),
                 LADO_TECLA_NUMERICA_APAISADO);
  } else {
    AnadirCeldas(this, kTeclasNumericasVertical,
                 static_cast<int>(std::size(kTeclasNumericasVertical)),
                 LADO_TECLA_NUMERICA_VERTICAL);
  }
}

// The keys must exist before DoModal, because OnInitDialog places them. They are added on each
// call and not removed until destruction, so an object is meant for one run. A square display
// takes the upright layout.
intptr_t CDlgTecladoPantalla::Ejecutar() {
  const bool apaisado = GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN);
  if (numerico) {
    AnadirTeclasNumericas(apaisado);
  } else if (apaisado) {
    AnadirTeclasApaisado();
  } else {
    AnadirTeclasVertical();
  }
  return DoModal();
}

// Called with true once at opening, and with false on each repaint to claim the display again.
// With false the window keeps its place in the stacking order and the measured client size is left
// alone.
void CDlgTecladoPantalla::PonerPantallaCompleta(bool registrarTamano) {
  const int ancho = GetSystemMetrics(SM_CXSCREEN);
  const int alto = GetSystemMetrics(SM_CYSCREEN);
  // No frame: the client area is the whole display.
  ModifyStyle(WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME, 0);
  SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, SHIDIF_FULLSCREENNOMENUBAR};
  SHInitDialog(&info);
  if (HWND barraMenu = SHFindMenuBar(m_hWnd)) ::ShowWindow(barraMenu, SW_HIDE);
  SetForegroundWindow();
  SHFullScreen(m_hWnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
  SetWindowPos(nullptr, 0, 0, ancho, alto,
               registrarTamano ? SWP_SHOWWINDOW : SWP_SHOWWINDOW | SWP_NOZORDER);
  if (!registrarTamano) return;
  CRect cliente;
  // Measured only after the window has its full size, since the grid and the off-screen picture
  // are both built from these numbers.
  GetClientRect(&cliente);
  anchoCliente = cliente.Width();
  altoCliente = cliente.Height();
}

// Shares the area below the edit line among the keys in a grid and draws them if the picture needs
// it. Cells are as large as the widest and the tallest key, so gaps and smaller keys do not
// disturb the columns. Needs anchoCliente and altoCliente already measured.
void CDlgTecladoPantalla::ColocarTeclas(bool redibujar) {
  bool primeraVez = false;
  BITMAP info{};
  if (g_BitmapTeclado) g_BitmapTeclado->GetBitmap(&info);
  // Made once for the run; made again only if the display changed its size.
  if (!g_DCTeclado || info.bmWidth != anchoCliente || info.bmHeight != altoCliente) {
    // The old DC goes first, as it still has the old bitmap selected. On the first opening both
    // pointers are null and the deletes do nothing.
    if (g_DCTeclado) g_DCTeclado->DeleteDC();
    delete g_DCTeclado;
    delete g_BitmapTeclado;
    CClientDC ventana(this);
    g_DCTeclado = new CDC;
    g_DCTeclado->CreateCompatibleDC(&ventana);
    g_BitmapTeclado = new CBitmap;
    g_BitmapTeclado->CreateCompatibleBitmap(&ventana, std::max(anchoCliente, 1),
                                            std::max(altoCliente, 1));
    g_DCTeclado->SelectObject(g_BitmapTeclado);
    g_DCTeclado->FillSolidRect(0, 0, anchoCliente, altoCliente, colorFondo);
    primeraVez = true;
  } else if (g_JuegoDibujado != (numerico ? 2 : 1)) {
    // The picture holds the other key set: drawn anew.
    g_DCTeclado->FillSolidRect(0, 0, anchoCliente, altoCliente, colorFondo);
    primeraVez = true;
  }
  g_JuegoDibujado = numerico ? 2 : 1;
  const int ancho = anchoCliente;
  const int alto = altoCliente - ALTO_ZONA_LINEA;
  int anchoMaximo = 0;
  int altoMaximo = 0;
  for (int i = 0; i < numTeclas; ++i) {
    anchoMaximo = std::max(anchoMaximo, teclas[i]->ancho);
    altoMaximo = std::max(altoMaximo, teclas[i]->alto);
  }
  if (anchoMaximo == 0 || altoMaximo == 0) return;  // only gaps: nothing to place
  // Each cell keeps at least 2 pixels between keys.
  int columnas = ancho / (anchoMaximo + 2);
  int filas = alto / (altoMaximo + 2);
  const int n = numTeclas;
  // With more room than keys, the grid is reduced to the rows needed. If the display has no room
  // for a column, the product is 0 and this block, with its division by columnas, is skipped.
  if (n < columnas * filas) {
    if (n < columnas) {
      columnas = n;
      filas = 1;
    } else {
      filas = n / columnas + (n % columnas ? 1 : 0);
      // An even number of keys may also give up columns to fill its rows. With 20 keys and room
      // for 6 columns, filas is 20 / 6 + 1 = 4 and c is 20 / 4 = 5; as 5 * 4 holds all 20, the
      // grid becomes 5 by 4.
      if (n % 2 == 0) {
        const int c = n / filas;
        if (c < columnas && c * filas >= n) columnas = c;
      }
    }
  }
  if (columnas <= 0 || filas <= 0) return;
  // What the keys leave over is split evenly, with a space before, between and after them. Five
  // keys of 50 pixels across 320 leave 70, and 70 / 6 gives 11 pixels each.
  const int huecoX = (ancho - columnas * anchoMaximo) / (columnas + 1);
  const int huecoY = (alto - filas * altoMaximo) / (filas + 1);
  int x = huecoX;
  int y = huecoY + ALTO_ZONA_LINEA;
  for (int i = 0; i < n && i < columnas * filas; ++i) {
    // Positions are set on every opening, because the keys are new objects even when the picture
    // from the last keyboard is reused and nothing needs drawing. Keys beyond the grid are neither
    // placed nor drawn.
    teclas[i]->FijarPosicion(x, y);
    if (primeraVez || redibujar) DibujarTecla(i, false);
    if ((i + 1) % columnas == 0) {
      x = huecoX;
      y += altoMaximo + huecoY;
    } else {
      x += anchoMaximo + huecoX;
    }
  }
}

// Changes only the off-screen picture; MostrarImagen must follow for the user to see it. That
// split lets a caller redraw many keys and copy once.
void CDlgTecladoPantalla::DibujarTecla(int indice, bool pulsada) {
  if (indice < 0 || indice >= numTeclas || !g_DCTeclado) return;
  teclas[indice]->Dibujar(g_DCTeclado, pulsada, g_TecladoMayusculas != 0, &fuenteTeclas);
}

void CDlgTecladoPantalla::MostrarImagen() {
  if (!m_hWnd || !g_DCTeclado) return;
  CClientDC ventana(this);
  ventana.BitBlt(0, 0, anchoCliente, altoCliente, g_DCTeclado, 0, 0, SRCCOPY);
}

BOOL CDlgTecladoPantalla::OnInitDialog() {
  // The gate closes and the opening gets its number before the window is set up, so a guard left
  // from an earlier keyboard can no longer open it.
  g_TecladoListo = 0;
  const unsigned apertura = ++g_AperturaTeclado;
  CDialog::OnInitDialog();
  PonerPantallaCompleta(true);
  ColocarTeclas(false);
  CenterWindow();
  lineaEdicion.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                        CRect(10, 1, 10 + anchoCliente - 20, 1 + 25), this, 0);
  lineaEdicion.ShowWindow(SW_SHOW);
  lineaEdicion.SetFocus();
  if (!texto.IsEmpty()) lineaEdicion.SetWindowText(texto);
  // Posted, not called, so the selection is made when the message loop reaches it, after this
  // set-up has finished.
  PostMessage(WM_SELECCIONAR_PRIMERA_PALABRA);
  fuenteLinea.Create({.height = 19, .weight = FW_BOLD, .face = "Arial"});
  lineaEdicion.SetFont(&fuenteLinea);
  LanzarGuarda(apertura);
  return TRUE;
}

void CDlgTecladoPantalla::SeleccionarPrimeraPalabra() {
  if (!lineaEdicion.m_hWnd) return;
  CString linea;
  lineaEdicion.GetWindowText(linea);
  // The word under the line's first character: a run of non-blanks, or of blanks. The edit
  // counts positions in characters.
  const char* c = linea;
  // The first character decides which kind of run is taken. "12 45" selects 0 to 2; two blanks
  // before a word select just the blanks; an empty line selects nothing.
  const bool blanco = *c == ' ' || *c == '\t';
  int caracteres = 0;
  for (; *c; ++c) {
    if (((*c == ' ' || *c == '\t') != blanco)) break;
    if (!EsContinuacionUtf8(*c)) ++caracteres;
  }
  lineaEdicion.SetSel(0, caracteres);
}

LRESULT CDlgTecladoPantalla::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SELECCIONAR_PRIMERA_PALABRA) {
    SeleccionarPrimeraPalabra();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CDlgTecladoPantalla::OnOK() {
  CString linea;
  lineaEdicion.GetWindowText(linea);
  // The text is cut to MAX_LARGO_TEXTO_TECLADO characters, not bytes, so accented letters count as
  // one. It must be stored before the dialog ends, since EditarConTecladoPantalla reads it
  // afterwards.
  texto = CString(linea.GetString(),
                  static_cast<int>(BytesDeCaracteres(linea, MAX_LARGO_TEXTO_TECLADO)));
  EndDialog(IDOK);
}

void CDlgTecladoPantalla::OnPaint() {
  CPaintDC dc(this);
  PonerPantallaCompleta(false);
  if (g_DCTeclado) dc.BitBlt(0, 0, anchoCliente, altoCliente, g_DCTeclado, 0, 0, SRCCOPY);
}

// Shows the key under the pen as pressed and releases the one it slid off, found by its estado. No
// action runs here, so the user can slide to another key, or off the keys, before lifting the pen.
void CDlgTecladoPantalla::SeguirPluma(CPoint punto) {
  for (int i = 0; i < numTeclas; ++i) {
    if (teclas[i]->ContienePunto(punto)) {
      DibujarTecla(i, true);
    } else if (teclas[i]->estado == 1) {
      DibujarTecla(i, false);
    }
  }
  MostrarImagen();
}

void CDlgTecladoPantalla::OnLButtonDown(UINT flags, CPoint punto) {
  if (g_TecladoListo) SeguirPluma(punto);
  CDialog::OnLButtonDown(flags, punto);
}

void CDlgTecladoPantalla::OnMouseMove(UINT flags, CPoint punto) {
  // A pen only moves on the screen while it touches it.
  if (g_TecladoListo && (flags & MK_LBUTTON)) SeguirPluma(punto);
  CDialog::OnMouseMove(flags, punto);
}

void CDlgTecladoPantalla::OnLButtonUp(UINT flags, CPoint punto) {
  // The key runs when the pen lifts, and only the one under it at that moment. With the gate
  // closed the loop does not start, so the lift of the tap that opened the keyboard is ignored.
  for (int i = 0; g_TecladoListo && i < numTeclas; ++i) {
    if (!teclas[i]->ContienePunto(punto)) continue;
    ultimaTecla = i;
    DibujarTecla(i, true);
    MostrarImagen();
    teclas[i]->Pulsar();
    // Needed even after accept or cancel: the picture outlives this keyboard, and the next one may
    // show it without redrawing, with this key still pressed.
    DibujarTecla(i, false);
    MostrarImagen();
    break;
  }
  CDialog::OnLButtonUp(flags, punto);
}

void CDlgTecladoPantalla::OnKillFocus(CWnd* siguiente) {
  // Gives back the task bar that PonerPantallaCompleta hid.
  SHFullScreen(m_hWnd, SHFS_SHOWTASKBAR);
  CDialog::OnKillFocus(siguiente);
}

// ---- Key actions --------------------------------------------------------------------
void CDlgTecladoPantalla::EscribirTecla(void* contexto, int, RegTecla* tecla) {
  auto* teclado = static_cast<CDlgTecladoPantalla*>(contexto);
  // Replaces the selection, or inserts at the caret when there is none. After opening, the first
  // word is selected, so the first key typed takes its place.
  teclado->lineaEdicion.ReplaceSel(g_TecladoMayusculas ? tecla->leyendaMayusculas : tecla->leyenda,
                                   FALSE);
}

void CDlgTecladoPantalla::CursorIzquierda(void* contexto, int, RegTecla*) {
  CEdit& linea = static_cast<CDlgTecladoPantalla*>(contexto)->lineaEdicion;
  int inicio = 0;
  int fin = 0;
  linea.GetSel(inicio, fin);
  // A caret moves one character: 3,3 becomes 2,2. A selection keeps its end and grows to the left:
  // 1,4 becomes 0,4. At the start of the line nothing moves.
  if (inicio > 0) {
    if (inicio == fin) --fin;
    --inicio;
  }
  linea.SetSel(inicio, fin);
  linea.SetFocus();
}

void CDlgTecladoPantalla::CursorDerecha(void* contexto, int, RegTecla*) {
  CEdit& linea = static_cast<CDlgTecladoPantalla*>(contexto)->lineaEdicion;
  int inicio = 0;
  int fin = 0;
  linea.GetSel(inicio, fin);
  CString texto;
  linea.GetWindowText(texto);
  int largo = 0;  // in characters, as the edit counts
  for (const char* c = texto; *c; ++c) {
    if (!EsContinuacionUtf8(*c)) ++largo;
  }
  // The mirror of CursorIzquierda: a caret at 3,3 becomes 4,4 and a selection 1,4 becomes 1,5. The
  // test against largo keeps a caret at the end of the text where it is.
  if (inicio < largo) {
    if (inicio == fin) ++inicio;
    ++fin;
  }
  linea.SetSel(inicio, fin);
  linea.SetFocus();
}

void CDlgTecladoPantalla::Retroceso(void* contexto, int, RegTecla*) {
  CEdit& linea = static_cast<CDlgTecladoPantalla*>(contexto)->lineaEdicion;
  int inicio = 0;
  int fin = 0;
  linea.GetSel(inicio, fin);
  // Takes in the character before the caret, which is then replaced by nothing: a caret at 3
  // selects 2 to 3. At the start of the line the selection stays empty and no text is lost.
  if (inicio > 0) --inicio;
  linea.SetSel(inicio, fin);
  linea.ReplaceSel("", FALSE);
  linea.SetFocus();
}

void CDlgTecladoPantalla::CambiarMayusculas(void* contexto, int, RegTecla*) {
  auto* teclado = static_cast<CDlgTecladoPantalla*>(contexto);
  g_TecladoMayusculas = g_TecladoMayusculas ? 0 : 1;
  for (int i = 0; i < teclado->numTeclas; ++i) {
    // All captions may change, so every key is redrawn, each in its present state. The shift key
    // itself is still down at this point and is released by OnLButtonUp afterwards.
    teclado->DibujarTecla(i, teclado->teclas[i]->estado == 1);
  }
  teclado->MostrarImagen();
}

void CDlgTecladoPantalla::Aceptar(void* contexto, int, RegTecla*) {
  // Ends the modal loop but not the object, so OnLButtonUp can still use the key after this
  // returns.
  static_cast<CDlgTecladoPantalla*>(contexto)->OnOK();
}

void CDlgTecladoPantalla::Cancelar(void* contexto, int, RegTecla*) {
  static_cast<CDlgTecladoPantalla*>(contexto)->OnCancel();
}
