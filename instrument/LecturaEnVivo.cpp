// The live reading's shared state, its hand-offs, texts and guidance sounds, and the
// cycles both base dialogs' readers share.
#include "instrument/LecturaEnVivo.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"

const char* const TEXTO_ESPERANDO_DATOS = "Esperando Datos...";
const char* const SONIDO_GUIA_OBJETIVO = "mejor.wav";
const char* const SONIDO_GUIA_CERCA = "ori1.wav";
const char* const SONIDO_GUIA_MEDIO = "ori2.wav";
const char* const SONIDO_GUIA_LEJOS = "ori3.wav";

namespace {

// Bounds of the guidance sounds' bands (gons of the angle to the guidance direction).
constexpr double ANGULO_GUIA_CERCA = 0.05;
constexpr double ANGULO_GUIA_MEDIO = 5.0;
// Beyond this angle the telescope points away from the target, whatever the lateral miss.
constexpr double ANGULO_LADO_OBJETIVO = 100.0;
// A comparison with a tolerance allows for binary rounding of the values compared.
constexpr double HOLGURA_RELATIVA = 1e-9;
// How often a pause looks again for the end of the reader's exchange.
constexpr DWORD ESPERA_PAUSA_MS = 10;

bool DentroDe(double valor, double limite) {
  return valor <= limite + std::fabs(limite) * HOLGURA_RELATIVA;
}

bool AngulosEnRango(double hz, double v) {
  return hz >= 0 && v > 0;
}

}  // namespace

// ---- Texts and sounds ---------------------------------------------------------------
double AnguloAReferencia(double hz, double referencia) {
  return DiferenciaAngularReducida(hz - referencia);
}

const char* ElegirSonidoGuia(double hz, double direccionGuia, double distanciaObjetivo,
                             double tolerancia) {
  const double angulo = std::fabs(AnguloAReferencia(hz, direccionGuia));
  bool enObjetivo;
  if (distanciaObjetivo >= 0) {
    enObjetivo = angulo < ANGULO_LADO_OBJETIVO &&
                 DentroDe(DistanciaPerpendicular(distanciaObjetivo, direccionGuia, hz), tolerancia);
  } else {
    enObjetivo = DentroDe(angulo, tolerancia);
  }
  if (enObjetivo) return SONIDO_GUIA_OBJETIVO;
  if (DentroDe(angulo, ANGULO_GUIA_CERCA)) return SONIDO_GUIA_CERCA;
  if (angulo < ANGULO_GUIA_MEDIO) return SONIDO_GUIA_MEDIO;
  return SONIDO_GUIA_LEJOS;
}

void TextoLecturaAngulos(char* texto, std::size_t tam, double hz, double v,
                         const double* aReferencia, bool conPrisma) {
  const char* prisma = conPrisma ? "(P)" : "(NP)";
  if (aReferencia) {
    std::snprintf(texto, tam, "H=%7.4lf V=%7.4lf (%7.4lf) %s", hz, v, *aReferencia, prisma);
  } else {
    std::snprintf(texto, tam, "H=%7.4lf V=%7.4lf %s", hz, v, prisma);
  }
}

bool TextoLecturaTracking(char* texto, std::size_t tam, bool leida, double distancia, double hz,
                          double v) {
  if (leida && distancia > DISTANCIA_MINIMA_LECTURA) {
    std::snprintf(texto, tam, "D=%6.3lf H=%7.3lf V=%7.3lf", distancia, hz, v);
  } else if (leida && AngulosEnRango(hz, v)) {
    std::snprintf(texto, tam, "H=%7.4lf V=%7.4lf", hz, v);
  } else {
    std::snprintf(texto, tam, "%s", TEXTO_ESPERANDO_DATOS);
    return false;
  }
  return true;
}

bool TextoLecturaRemota(char* texto, std::size_t tam, double distancia, double hz, double v,
                        double alturaPrisma, double alturaInstrumento) {
  if (distancia > DISTANCIA_MINIMA_LECTURA) {
    std::snprintf(texto, tam, "D=%6.3lf H=%7.3lf V=%7.3lf\nJ=%0.2lf AP=%0.2lf", distancia, hz, v,
                  alturaPrisma, alturaInstrumento);
  } else if (AngulosEnRango(hz, v)) {
    std::snprintf(texto, tam, "H=%7.4lf V=%7.4lf\nJ=%0.2lf AP=%0.2lf", hz, v, alturaPrisma,
                  alturaInstrumento);
  } else {
    std::snprintf(texto, tam, "%s", TEXTO_ESPERANDO_DATOS);
    return false;
  }
  return true;
}

// ---- State --------------------------------------------------------------------------------
int CLecturaEnVivo::PausasEnCurso() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pausas_;
}

RegReferenciaLectura CLecturaEnVivo::Referencia() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return referencia_;
}

RegLecturaInstantanea CLecturaEnVivo::UltimaLectura() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ultima_;
}

void CLecturaEnVivo::ActualizarPausada() {
  pausada_ = !preparada_ || pausas_ > 0;
}

void CLecturaEnVivo::Reiniciar() {
  std::lock_guard<std::mutex> lock(mutex_);
  terminada_ = false;
  detener_ = false;
  preparada_ = false;
  idControl_ = -1;
  tracking_ = false;
  pausas_ = 0;
  ActualizarPausada();
  ultima_ = RegLecturaInstantanea{};
  referencia_ = RegReferenciaLectura{};
  callback_ = nullptr;
}

void CLecturaEnVivo::Preparar(int idControl, bool conReferencia) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A reader told to end stays told, whatever the screen prepares meanwhile.
  if (!lectorEnCurso_) detener_ = false;
  idControl_ = idControl;
  callback_ = nullptr;
  ultima_ = RegLecturaInstantanea{};
  const unsigned generacion = referencia_.generacionGuia + 1;
  referencia_ = RegReferenciaLectura{};
  referencia_.mostrar = conReferencia;
  referencia_.generacionGuia = generacion;
  preparada_ = true;
  ActualizarPausada();
}

void CLecturaEnVivo::FijarReferencia(double direccion, double distanciaObjetivo) {
  std::lock_guard<std::mutex> lock(mutex_);
  referencia_.direccion = direccion;
  referencia_.distanciaObjetivo = distanciaObjetivo;
}

void CLecturaEnVivo::ActivarGuia(double direccion) {
  std::lock_guard<std::mutex> lock(mutex_);
  referencia_.guiaActiva = true;
  referencia_.direccionGuia = direccion;
  ++referencia_.generacionGuia;
}

void CLecturaEnVivo::ActivarGuiaConfigurada(double direccion) {
  if (g_Configuracion->guiaSonora) ActivarGuia(direccion);
}

void CLecturaEnVivo::DesactivarGuia() {
  std::lock_guard<std::mutex> lock(mutex_);
  referencia_.guiaActiva = false;
  referencia_.direccionGuia = SIN_REFERENCIA;
  ++referencia_.generacionGuia;
}

void CLecturaEnVivo::DesactivarGuiaSiSigue(unsigned generacion) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (referencia_.generacionGuia != generacion) return;
  referencia_.guiaActiva = false;
  referencia_.direccionGuia = SIN_REFERENCIA;
}

void CLecturaEnVivo::EstablecerCallback(AccionPantalla accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  callback_ = std::move(accion);
}

void CLecturaEnVivo::EjecutarCallback(CWnd* pantalla) {
  AccionPantalla accion;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    accion = callback_;
  }
  accion(pantalla);
}

// ---- Pause and resume ---------------------------------------------------------------------
bool CLecturaEnVivo::Pausar(DWORD minimoMs) {
  bool primera;
  DWORD inicio;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    primera = pausas_++ == 0;
    if (primera) inicioPausa_ = GetTickCount();
    inicio = inicioPausa_;
    ActualizarPausada();
  }
  const bool bombear = platform::ui::IsInitialized() && platform::ui::IsUiThread();
  if (bombear) ++esperasPausa_;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!enIntercambio_ && GetTickCount() - inicio >= minimoMs) break;
      if (!bombear) {
        aviso_.wait_for(lock, std::chrono::milliseconds(ESPERA_PAUSA_MS));
        continue;
      }
    }
    // The user-interface thread waits while processing messages: the screen keeps
    // painting, and a timer may pause and resume within this pause.
    platform::ui::PumpMessages(ESPERA_PAUSA_MS);
  }
  if (bombear && --esperasPausa_ == 0 && ventanaCierre_) {
    ::PostMessage(ventanaCierre_, WM_CIERRE_APLAZADO, static_cast<WPARAM>(resultadoCierre_), 0);
    ventanaCierre_ = nullptr;
  }
  return primera;
}

void CLecturaEnVivo::AplazarCierre(HWND ventana, int resultado) {
  ventanaCierre_ = ventana;
  resultadoCierre_ = resultado;
}

bool CLecturaEnVivo::Reanudar() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pausas_ > 0) --pausas_;
  ActualizarPausada();
  return pausas_ == 0;
}

// ---- The reader's start and end -------------------------------------------------------------
void CLecturaEnVivo::ComenzarLector(HWND ventana) {
  std::lock_guard<std::mutex> lock(mutex_);
  ventana_ = ventana;
  lectorEnCurso_ = true;
  terminada_ = false;
}

void CLecturaEnVivo::Detener() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    detener_ = true;
  }
  aviso_.notify_all();
}

void CLecturaEnVivo::DetenerYEsperar() {
  Detener();
  while (!terminada_) platform::ui::PumpMessages(ESPERA_PAUSA_MS);
}

void CLecturaEnVivo::FinLector() {
  std::lock_guard<std::mutex> lock(mutex_);
  lectorEnCurso_ = false;
  terminada_ = true;
}

void CLecturaEnVivo::Cerrar(HWND ventana, int resultado, bool avisar) {
  int esperas = 0;
  while (esperas < ESPERAS_CIERRE && !terminada_) {
    Sleep(ESPERA_CIERRE_MS);
    ++esperas;
  }
  if (esperas == ESPERAS_CIERRE && avisar) MostrarMensajeError("Ventana Finalizada");
  while (!terminada_) Sleep(ESPERA_PAUSA_MS);
  if (EquipoSoportaRC2()) CerrarPuertoEquipo();
  ::PostMessage(ventana, WM_FIN_DIALOGO, static_cast<WPARAM>(resultado), 0);
}

void CLecturaEnVivo::MostrarTextoPendiente(HWND ventana) {
  char texto[TAM_TEXTO_LECTURA];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::memcpy(texto, texto_, sizeof texto);
    textoAvisado_ = false;
  }
  // A text that arrives once the screen is ending is dropped.
  if (!detener_) SetDlgItemText(ventana, idControl_, texto);
}

// ---- The reader -----------------------------------------------------------------------------
bool CLecturaEnVivo::EntrarIntercambio() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pausada_ || detener_) return false;
  enIntercambio_ = true;
  return true;
}

void CLecturaEnVivo::SalirIntercambio() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    enIntercambio_ = false;
  }
  aviso_.notify_all();
}

bool CLecturaEnVivo::Esperar(DWORD milisegundos) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !aviso_.wait_for(lock, std::chrono::milliseconds(milisegundos),
                          [this] { return detener_.load(); });
}

void CLecturaEnVivo::CompletarCiclo(DWORD inicio) {
  const DWORD transcurrido = GetTickCount() - inicio;
  if (transcurrido < CICLO_MINIMO_LECTOR_MS) Esperar(CICLO_MINIMO_LECTOR_MS - transcurrido);
}

void CLecturaEnVivo::MostrarTexto(const char* texto) {
  HWND ventana;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::snprintf(texto_, sizeof texto_, "%s", texto);
    // Not yet started on a window, or the screen has yet to take the last text: it will
    // take this one.
    if (!ventana_ || textoAvisado_) return;
    textoAvisado_ = true;
    ventana = ventana_;
  }
  if (!::PostMessage(ventana, WM_TEXTO_LECTURA, 0, 0)) {
    std::lock_guard<std::mutex> lock(mutex_);
    textoAvisado_ = false;
  }
}

void CLecturaEnVivo::AnotarLectura(double distancia, double hz, double v) {
  std::lock_guard<std::mutex> lock(mutex_);
  ultima_ = {distancia, hz, v, true, GetTickCount()};
}

void CLecturaEnVivo::InvalidarLectura() {
  std::lock_guard<std::mutex> lock(mutex_);
  ultima_.valida = false;
}

ResultadoCiclo CLecturaEnVivo::CicloAngulos(bool conPrisma, int* fallos, double* hz) {
  if (!EntrarIntercambio()) return CICLO_REPETIR;
  double h = -1, v = 0;
  const int leida = LeerAngulosEnVivo(&h, &v);
  SalirIntercambio();
  if (Detenida()) return CICLO_FIN;
  if (!leida || !AngulosEnRango(h, v)) {
    // A dead instrument must not leave its last angles on the screen as if they were live.
    if (++*fallos > FALLOS_LECTURA_TOLERADOS) {
      InvalidarLectura();
      MostrarTexto(TEXTO_ESPERANDO_DATOS);
    }
    return CICLO_SIN_LECTURA;
  }
  *fallos = 0;
  AnotarLectura(0, h, v);
  const RegReferenciaLectura referencia = Referencia();
  char texto[TAM_TEXTO_LECTURA];
  if (referencia.mostrar && referencia.direccion >= 0) {
    const double angulo = AnguloAReferencia(h, referencia.direccion);
    TextoLecturaAngulos(texto, sizeof texto, h, v, &angulo, conPrisma);
  } else {
    TextoLecturaAngulos(texto, sizeof texto, h, v, nullptr, conPrisma);
  }
  if (!Esperar(ESPERA_ANTES_TEXTO_MS)) return CICLO_FIN;
  // A pause that began meanwhile: the screen's own exchange comes first.
  if (Pausada()) return CICLO_REPETIR;
  MostrarTexto(texto);
  *hz = h;
  return CICLO_LECTURA;
}

ResultadoCiclo CLecturaEnVivo::CicloTracking() {
  if (!EntrarIntercambio()) return CICLO_REPETIR;
  double distancia = 0, hz = -1, v = 0;
  const int leida = EquipoLecturaTracking(&distancia, &hz, &v);
  SalirIntercambio();
  if (Detenida()) return CICLO_FIN;
  char texto[TAM_TEXTO_LECTURA];
  if (!TextoLecturaTracking(texto, sizeof texto, leida != 0, distancia, hz, v)) {
    InvalidarLectura();
    MostrarTexto(texto);
    return CICLO_SIN_LECTURA;
  }
  AnotarLectura(distancia > DISTANCIA_MINIMA_LECTURA ? distancia : 0, hz, v);
  if (!Esperar(ESPERA_ANTES_TEXTO_MS)) return CICLO_FIN;
  MostrarTexto(texto);
  return CICLO_LECTURA;
}

void CLecturaEnVivo::BucleRemoto(const std::function<void()>& prepararPrimeraVez, CWnd* pantalla) {
  while (!Detenida()) {
    const DWORD inicio = GetTickCount();
    if (Pausada()) {
      Esperar(ESPERA_LECTOR_PAUSADO_MS);
      continue;
    }
    if (!EntrarIntercambio()) continue;
    double distancia = 0, hz = -1, v = 0;
    if (EquipoSoportaRC2()) {
      prepararPrimeraVez();
      if (!Detenida()) {
        EquipoEjecutaLectura();
        MedirDistanciaAngulos(&distancia, &hz, &v, 0, 0);
      }
    }
    SalirIntercambio();
    if (Detenida()) break;
    char texto[TAM_TEXTO_LECTURA];
    if (TextoLecturaRemota(texto, sizeof texto, distancia, hz, v, g_AlturaPrisma,
                           g_AlturaInstrumento)) {
      AnotarLectura(distancia > DISTANCIA_MINIMA_LECTURA ? distancia : 0, hz, v);
    } else {
      InvalidarLectura();
    }
    if (!Esperar(ESPERA_ANTES_TEXTO_REMOTO_MS)) break;
    MostrarTexto(texto);
    EjecutarCallback(pantalla);
    CompletarCiclo(inicio);
  }
}
