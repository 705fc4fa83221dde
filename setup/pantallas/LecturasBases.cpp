/*
 * Takes sights from the current station to a base and keeps the field book, the list in memory and
 * the screen in step with them. MedirBase measures into ultima_ and lets the vertical angle choose
 * between the face-1 and the face-2 store. The offset, two-face and averaged readings put their
 * values in pendiente_ and raise a flag, which makes the face-1 store use those instead. Almacenar
 * appends and QuitarDeListaYFichero removes, and both look after the record numbers that tie list
 * to file. FijarFicheros has to come before CargarLecturas, which reads from both paths.
 */
#include "setup/pantallas/LecturasBases.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/files.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "setup/LecturasEstacion.h"
#include "setup/ResiduoOrientacion.h"
#include "setup/pantallas/PantallasExternas.h"

double g_AnguloOrientacionAuto = -1.0;
int g_CorreccionAutoAvisada = 0;
RegBase g_UltimaBaseMedida{};

namespace {

// A base name holds at most this many characters (the bases file's rule).
constexpr std::size_t MAX_NOMBRE_BASE = 32;
// The pole-height text is read up to this many characters.
constexpr std::size_t MAX_TEXTO_JALON = 255;
// Within this the circle already reads the target (gons).
constexpr double TOLERANCIA_ORIENTACION = TOLERANCIA_RESIDUO_ORIENTACION;
// Binary rounding allowed at the face-2 check, relative to the angles compared.
constexpr double HOLGURA_REDONDEO = 1e-9;

// Fixes the first catalogue key at 2: Mensaje(6, 61) is ObtenerMensaje(2, 6, 61). Texts under
// other first keys are fetched directly.
const char* Mensaje(int grupo, int indice) {
  return ObtenerMensaje(2, grupo, indice);
}

std::string Recortado(std::string texto) {
  // std::isspace is defined only for unsigned char values and EOF, so accented letters that are
  // negative as plain char have to be converted first.
  const auto blanco = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!texto.empty() && blanco(static_cast<unsigned char>(texto.back()))) texto.pop_back();
  std::size_t i = 0;
  while (i < texto.size() && blanco(static_cast<unsigned char>(texto[i]))) ++i;
  return texto.substr(i);
}

RegLectura Referencia(const char* base, double hz, double v, double distancia, double alturaPrisma,
                      const char* codigo) {
  // The record is built by GuardarReferenciaEnLista in a list of its own, so its fields are filled
  // by the same function that fills a real list. It is returned by value because that list ends
  // with the call.
  CVectorBloques<RegLectura> uno(1);
  GuardarReferenciaEnLista(&uno, base, hz, v, distancia, alturaPrisma, codigo, -1);
  return *uno.ObtenerElemento(0);
}

}  // namespace

CLecturasBases::CLecturasBases(CEntornoLecturasBases* entorno) : entorno_(entorno) {
  // The first MedirBase checks the pole height, except on RC2 equipment, where no check is due
  // until FijarComprobarAlturaPendiente asks for one.
  comprobarAlturaPendiente_ = EquipoSoportaRC2() ? 0 : 1;
}

void CLecturasBases::FijarFicheros(const char* ficheroAnexar, const char* ficheroConsulta) {
  // A null path is kept as an empty one. An empty look-up path makes HayLecturaDesdeEstacion and
  // OrientarAutomaticamente give up at once.
  std::snprintf(ficheroAnexar_, sizeof ficheroAnexar_, "%s", ficheroAnexar ? ficheroAnexar : "");
  std::snprintf(ficheroConsulta_, sizeof ficheroConsulta_, "%s",
                ficheroConsulta ? ficheroConsulta : "");
}

int CLecturasBases::CargarLecturas() {
  // Emptied before the path is tested, so without a look-up file the list ends up empty instead of
  // keeping the records of an earlier load.
  lecturas_.Vaciar();
  const int leida = ficheroConsulta_[0] ? LeerListaLecturas(&lecturas_, ficheroConsulta_) : 0;
  // The records of the file the readings go to, by which a discarded reading is found
  // again; unknown (-1) when it cannot be read.
  registrosEnFichero_ = ContarLecturasFichero(ficheroAnexar_);
  return leida;
}

void CLecturasBases::CargarNombres() {
  nombres_.Vaciar();
  ListarNombresEstacionesYBases(&nombres_);
}

// ---------------------------------------------------------------------------------------
// Helpers

void CLecturasBases::Pausar() {
  entorno_->PausarLectura();
}
void CLecturasBases::Reanudar() {
  entorno_->ReanudarLectura();
}

void CLecturasBases::RestaurarTracking(bool estaba) {
  // Only ever switches tracking on. Callers note TrackingActivo before they pause and pass that
  // value here when they finish.
  if (estaba) entorno_->ActivarTracking();
}

void CLecturasBases::Avisar(const char* texto) {
  if (EquipoSoportaRC2())
    entorno_->FijarTexto(CAMPO_LECTURA, texto);
  else
    MostrarMensajeError(texto);
}

// *altura is written only when the result is 1. No limits are given to the number check, so a
// height of 0 passes here; ComprobarAlturaPrisma is the one that questions it.
int CLecturasBases::LeerAlturaJalon(double* altura, int aviso) {
  std::string texto = entorno_->Texto(CAMPO_JALON);
  if (texto.size() > MAX_TEXTO_JALON) texto.resize(MAX_TEXTO_JALON);
  texto = Recortado(texto);
  if (texto.empty()) {
    Avisar(Mensaje(6, aviso));
    return 0;
  }
  // A height that is no number is refused, never taken as 0.
  if (!ValidarValorEdicion(texto.c_str(), VALIDAR_REAL, SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO,
                           SIN_LIMITE_REAL, SIN_LIMITE_ENTERO, SIN_LIMITE_ENTERO, SIN_LIMITE_REAL))
    return 0;
  *altura = TextoAReal(texto.c_str());
  return 1;
}

std::string CLecturasBases::NombreBase() {
  std::string nombre = Recortado(entorno_->Texto(CAMPO_BASE));
  // Cut after trimming, so blanks typed in front of the name do not use up its 32 characters.
  if (nombre.size() > MAX_NOMBRE_BASE) nombre.resize(MAX_NOMBRE_BASE);
  return nombre;
}

bool CLecturasBases::EsEstacion(const std::string& nombre) const {
  return TextosIguales(nombre.c_str(), g_NombreEstacionLecturas) == 1;
}

bool CLecturasBases::NombreBaseValido(const std::string& nombre, const char* errorVacio,
                                      const char* errorEstacion) {
  if (nombre.empty()) {
    MostrarMensajeError(errorVacio);
    return false;
  }
  if (EsEstacion(nombre)) {
    MostrarMensajeError(errorEstacion);
    return false;
  }
  // A name with a blank would come back split from every blank-separated record.
  return ValidarNombreIntroducido(nombre.c_str()) == 1;
}

bool CLecturasBases::HayLecturaDesdeEstacion(const char* estacion, const char* base) {
  if (!ficheroConsulta_[0]) return false;
  int encontrada = 0;
  // The angle returned is dropped; only the found flag matters. The order of the arguments gives
  // the sense of the sight, from the first point to the second.
  LeerAnguloReferencia(estacion, base, ficheroConsulta_, &encontrada);
  return encontrada != 0;
}

int CLecturasBases::BuscarPrismaSiProcede() {
  // A search that is not wanted or not available counts as success, so callers may take 0 as a
  // search that failed.
  if (!EquipoSoportaBusquedaPrisma() || !config_.busquedaPrisma) return 1;
  return EquipoBusquedaPrisma(config_.rangoBusquedaHorizontal, config_.rangoBusquedaVertical) ? 1
                                                                                              : 0;
}

bool CLecturasBases::FicheroBases(char* ruta) {
  // ruta needs room for TAM_RUTA characters. It is emptied first, so without an open project the
  // caller gets an empty path along with false.
  ruta[0] = '\0';
  return g_RutaProyecto[0] &&
         ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) == 1;
}

int CLecturasBases::Almacenar(const char* linea, const RegLectura& lectura, int errorAbrir) {
  const int anadida = AnadirLineaLecturas(ficheroAnexar_, linea);
  if (anadida == LINEA_SIN_ABRIR) {
    MostrarMensajeError(Mensaje(6, errorAbrir));
    return 0;
  }
  if (anadida != LINEA_ANADIDA) {
    MostrarMensajeError(Mensaje(6, 72));
    return 0;
  }
  RegLectura registro = lectura;
  // Records are numbered from 0, so the old count is the new number: with 12 records in the file
  // this one gets 12 and the count becomes 13. With an unknown count the record gets -1 and cannot
  // be removed later.
  registro.numeroRegistro = registrosEnFichero_ >= 0 ? registrosEnFichero_++ : -1;
  // The station data the list's queries use, from the set-up the reading follows.
  for (int i = lecturas_.ObtenerNumElementos() - 1; i >= 0; --i) {
    const RegLectura* s = lecturas_.ObtenerElemento(i);
    if (s->tipo != TIPO_LECTURA_ESTACION) continue;
    // (a station name holds at most 32 characters, as the readers keep it)
    std::snprintf(registro.estacion, sizeof registro.estacion, "%.32s", s->nombre);
    // In a station record the instrument height sits in hz, the field that holds the horizontal
    // angle in a reading.
    registro.alturaInstrumento = s->hz;
    break;
  }
  lecturas_.Anadir(registro);
  const int n = lecturas_.ObtenerNumElementos() - 1;
  // n is the index of the new record, so pairs are looked for from the third record on. The mark
  // goes on the earlier record of the pair, not on the one just added.
  if (n >= 2) {
    RegLectura* anterior = lecturas_.ObtenerElemento(n - 1);
    if (FormanParDeCirculos(anterior, lecturas_.ObtenerElemento(n))) anterior->marcaPar = 1;
  }
  return 1;
}

int CLecturasBases::QuitarDeListaYFichero(const int* indices, int n) {
  int numeros[2];
  RegLectura esperadas[2];
  // The local arrays hold two records, which sets the limit of n. One record without a known
  // number is enough to stop the whole removal.
  bool conocidas = registrosEnFichero_ >= 0 && n > 0 && n <= 2;
  for (int k = 0; conocidas && k < n; ++k) {
    esperadas[k] = *lecturas_.ObtenerElemento(indices[k]);
    numeros[k] = esperadas[k].numeroRegistro;
    if (numeros[k] < 0) conocidas = false;
  }
  // Never a rewrite of a field book that could not be read, nor of records not found.
  if (!conocidas || !QuitarLecturasDeFichero(ficheroAnexar_, numeros, n, esperadas)) {
    MostrarMensajeError(Mensaje(6, 59));
    return 0;
  }
  // From the highest index down, because each removal shifts the records behind it. With indexes 8
  // and 9, removing 8 first would leave the old record 10 at index 9.
  for (int k = n - 1; k >= 0; --k) lecturas_.EliminarElementos(indices[k], 1);
  for (int i = 0; i < lecturas_.ObtenerNumElementos(); ++i) {
    RegLectura* l = lecturas_.ObtenerElemento(i);
    int antes = 0;
    // Each record moves down by the number of removed records that stood before it in the file.
    // After removing 12 and 13, record 15 becomes 13 and record 11 stays. A record numbered -1 is
    // above none of them and keeps its -1.
    for (int k = 0; k < n; ++k)
      if (l->numeroRegistro > numeros[k]) ++antes;
    l->numeroRegistro -= antes;
  }
  registrosEnFichero_ -= n;
  return 1;
}

void CLecturasBases::FijarAngulo(int campo, double gons) {
  FijarNumero(campo, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, gons));
}

// formato must take exactly one double, since that is the only argument passed to it.
void CLecturasBases::FijarNumero(int campo, const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  entorno_->FijarTexto(campo, texto);
}

double CLecturasBases::DistanciaMostrada(const Terna& t) const {
  // t.distancia is a horizontal distance in both cases, shown either reduced and scaled or turned
  // back into a slope distance. With V at 90 gon (81 degrees), 100 m horizontal is shown as 100 /
  // 0.98769 = 101.247 m.
  if (config_.distanciaReducida) {
    // Without a finite height difference the sea-level reduction takes the station's height.
    double desnivel = 0.0;
    DesnivelLectura(t.distancia, t.v, &desnivel);
    return (t.distancia + CorreccionNivelMar(g_CoordenadasEstacionLecturas.Z, desnivel, t.distancia,
                                             g_FactorEscala)) *
           g_FactorEscala;
  }
  // The slope distance of the horizontal one.
  return t.distancia / std::sin(t.v * RADIAN_POR_GON);
}

void CLecturasBases::MostrarCaraDirecta(const Terna& t) {
  FijarAngulo(CAMPO_HZ1, t.hz);
  FijarAngulo(CAMPO_V1, t.v);
  // A direction alone shows no distance and no height difference.
  double desnivel = 0.0;
  if (DesnivelLectura(t.distancia, t.v, &desnivel) == RADIACION_CORRECTA) {
    FijarNumero(CAMPO_DZ1, "%0.3lf", desnivel);
    FijarNumero(CAMPO_D1, "%0.3lf", DistanciaMostrada(t));
  } else {
    entorno_->FijarTexto(CAMPO_DZ1, "");
    entorno_->FijarTexto(CAMPO_D1, "");
  }
  // The face-2 texts still show the previous pair, so a new face-1 reading empties them.
  for (int campo : {CAMPO_D2, CAMPO_HZ2, CAMPO_V2, CAMPO_DZ2}) entorno_->FijarTexto(campo, "");
}

void CLecturasBases::MostrarCaraInversa(const Terna& t) {
  FijarAngulo(CAMPO_HZ2, t.hz);
  FijarAngulo(CAMPO_V2, t.v);
  FijarNumero(CAMPO_D2, "%0.3lf", DistanciaMostrada(t));
  // The height difference comes from the last record of the list, so this has to run after
  // Almacenar has added the face-2 reading.
  FijarNumero(CAMPO_DZ2, "%0.3lf",
              CalcularDesnivelLectura(lecturas_.ObtenerUltimoElemento(), g_AlturaInstrumento, 0));
}

void CLecturasBases::MostrarCoordenadas(const RegPunto3D* p) {
  if (!p) {
    for (int campo : {CAMPO_X, CAMPO_Y, CAMPO_Z}) entorno_->FijarTexto(campo, "");
    return;
  }
  const RegPunto3D& s = g_CoordenadasEstacionLecturas;
  // With relative coordinates the station is the origin: a point at X 1012.5 seen from a station
  // at X 1000 is shown as 12.500.
  const bool absolutas = config_.coordenadasAbsolutas != 0;
  FijarNumero(CAMPO_X, " %0.3lf", absolutas ? p->X : p->X - s.X);
  FijarNumero(CAMPO_Y, " %0.3lf", absolutas ? p->Y : p->Y - s.Y);
  FijarNumero(CAMPO_Z, " %0.3lf", absolutas ? p->Z : p->Z - s.Z);
}

void CLecturasBases::LimpiarValores() {
  for (int campo : {CAMPO_D1, CAMPO_HZ1, CAMPO_V1, CAMPO_DZ1, CAMPO_D2, CAMPO_HZ2, CAMPO_V2,
                    CAMPO_DZ2, CAMPO_X, CAMPO_Y, CAMPO_Z})
    entorno_->FijarTexto(campo, "");
}

int CLecturasBases::ObtenerModoLectura() {
  const std::string modo = entorno_->Texto(CAMPO_MODO);
  if (!modo.empty() && modo[0] == 'F') return 1;
  if (!modo.empty() && modo[0] == 'A') return 2;
  return 0;
}

// ---------------------------------------------------------------------------------------
// Measuring and storing

int CLecturasBases::ComprobarAlturaPrisma() {
  std::string texto = entorno_->Texto(CAMPO_JALON);
  if (texto.size() > MAX_TEXTO_JALON) texto.resize(MAX_TEXTO_JALON);
  texto = Recortado(texto);
  if (texto.empty()) {
    Avisar(Mensaje(6, 83));
    entorno_->HabilitarBoton(BOTON_MEDIR, true);
    return 0;
  }
  double altura = 0;
  if (!LeerAlturaJalon(&altura, 83)) return 0;
  // With conPrisma set, a height of exactly 0 needs a yes before the measurement goes on. Readings
  // started from the menu are not asked.
  if (config_.conPrisma == 1 && altura == 0.0 && !lecturaDesdeMenu_ &&
      !MostrarPregunta(ObtenerMensaje(3, 6, 16)))
    return 0;
  return 1;
}

int CLecturasBases::MedirBase() {
  entorno_->EnfocarBoton(BOTON_INVERSA);
  // The flag is lowered only after the check has passed, so a height that was refused is checked
  // again at the next attempt.
  if (comprobarAlturaPendiente_) {
    if (!ComprobarAlturaPrisma()) return 0;
    comprobarAlturaPendiente_ = 0;
  }
  std::string base = NombreBase();
  if (!NombreBaseValido(base, Mensaje(6, 58), Mensaje(6, 62))) return 0;
  // Cleared before measuring, so that after a failure no earlier reading can be taken for this
  // one.
  ultima_ = Terna{};
  const int modo = ObtenerModoLectura();
  const bool tracking = entorno_->TrackingActivo();
  Pausar();
  Terna t;
  const int leida = MedirDistanciaAngulos(&t.distancia, &t.hz, &t.v, 1, modo);
  Reanudar();
  if (!leida) {
    MostrarMensajeError(Mensaje(6, 61));
    RestaurarTracking(tracking);
    return 0;
  }
  ultima_ = t;
  // V 98.5 goes to the face-1 store and V 301.5 to the face-2 store, while V 202 enters neither
  // branch and ends in the return of 0.
  if (t.v >= 0.0 && t.v <= V_MAXIMA_CARA_DIRECTA) {
    // A base already read from this station needs a yes to go on. A second yes opens the box for
    // another name; if that box is cancelled or left empty, the old name is kept.
    if (HayLecturaDesdeEstacion(g_NombreEstacionLecturas, base.c_str())) {
      if (!MostrarPregunta(Mensaje(9, 87))) {
        RestaurarTracking(tracking);
        return 0;
      }
      if (MostrarPregunta(Mensaje(9, 88))) {
        char valor[TAM_VALOR_INTRODUCIDO] = "";
        if (EjecutarIntroducirValor(Mensaje(9, 89), Mensaje(2, 81), valor) == 1 && valor[0]) {
          // The new name has to be put on the screen, because GrabarLecturaDirecta reads the name
          // from there again and does not receive base.
          entorno_->FijarTexto(CAMPO_BASE, valor);
          base = NombreBase();
          if (!NombreBaseValido(base, Mensaje(6, 58), Mensaje(6, 62))) {
            RestaurarTracking(tracking);
            return 0;
          }
        }
      }
    }
    if (GrabarLecturaDirecta() == 1) {
      // This is the only place that raises the flag. The means stored by MedirBaseRepetida call
      // GrabarLecturaDirecta directly, so they do not start waiting for a face-2 reading.
      caraDirectaPendiente_ = 1;
      int indice = 0;
      // nombres_ mirrors the names of the combo box, so a name goes into both or, when it is
      // already listed, into neither.
      if (!BuscarBaseEnLista(base.c_str(), &nombres_, &indice)) {
        RegBase nombre{};
        std::snprintf(nombre.nombre, sizeof nombre.nombre, "%s", base.c_str());
        nombres_.Anadir(nombre);
        entorno_->AnadirNombreBase(base.c_str());
      }
      RestaurarTracking(tracking);
      return 1;
    }
  } else if (t.v >= V_MINIMA_CARA_INVERSA && t.v <= V_MAXIMA_CARA_INVERSA) {
    if (caraDirectaPendiente_) {
      if (GrabarLecturaInversa() == 1) {
        // Lowered only after a successful store, so a face-2 sight that was refused can be
        // repeated. Once one is stored, the next needs a new face-1 reading first.
        caraDirectaPendiente_ = 0;
        RestaurarTracking(tracking);
        return 1;
      }
    } else {
      MostrarMensajeError(Mensaje(6, 60));
    }
  }
  // Between the face windows nothing is stored and nothing is said.
  RestaurarTracking(tracking);
  return 0;
}

// Works on values that are already measured, apart from the angles-only mode, where
// GrabarLecturaAngular asks the instrument itself. The name, the pole height and the code are read
// from the screen at this moment.
int CLecturasBases::GrabarLecturaDirecta() {
  const bool tracking = entorno_->TrackingActivo();
  // A reading from the graphic view's bar runs inside the caller's pause.
  const bool pausar = !lecturaDesdeMenu_;
  entorno_->MostrarBoton(BOTON_INFO, false);
  entorno_->HabilitarBoton(BOTON_MEDIR, false);
  const std::string base = NombreBase();
  const int modo = ObtenerModoLectura();
  const bool pendiente = lecturaDesplazadaPendiente_ || lecturaPromediadaPendiente_;
  // The call has to stand first, as it sets the two globals tested after it. The result is true
  // only when the circle was set during this very call and no correction was left over.
  const bool orientada = OrientarAutomaticamente() == 1 && g_AnguloOrientacionAuto >= 0.0 &&
                         g_CorreccionAutoAvisada == 0;
  // Medir was disabled above. The refusals further down leave through here, so that the button
  // works again and tracking comes back.
  auto fallo = [&] {
    entorno_->HabilitarBoton(BOTON_MEDIR, true);
    RestaurarTracking(tracking);
    return 0;
  };

  // An offset reading has a distance of its own to store, so it passes over this branch even in
  // the angles-only mode.
  if (!lecturaDesplazadaPendiente_ && modo == 2) {
    if (pausar) Pausar();
    const int guardada = GrabarLecturaAngular();
    if (pausar) Reanudar();
    entorno_->HabilitarBoton(BOTON_MEDIR, true);
    RestaurarTracking(tracking);
    return guardada;
  }
  // Here the base is the point sighted from: Info appears when the look-up file has a reading from
  // the base back to this station, the one a forward reading can be compared with.
  if (!pendiente && HayLecturaDesdeEstacion(base.c_str(), g_NombreEstacionLecturas))
    entorno_->MostrarBoton(BOTON_INFO, true);

  // For an offset reading MedirBase has just filled ultima_ with a new measurement, and the
  // pending values take precedence over it.
  Terna t = pendiente ? pendiente_ : ultima_;
  // A sight straight up or down gives no height: refused before anything is stored. A
  // reading without a distance is stored as a direction and gives no point.
  const int radiacion = ComprobarLectura(t.distancia, t.hz, t.v);
  if (radiacion != RADIACION_CORRECTA && radiacion != RADIACION_SIN_DISTANCIA) {
    AvisarRadiacion(radiacion);
    return fallo();
  }
  if (pausar) Pausar();
  if (!BuscarPrismaSiProcede()) {
    MostrarMensajeError(Mensaje(6, 63));
    if (pausar) Reanudar();
    return fallo();
  }
  if (!pendiente && orientada) {
    // The circle was just set to the base: the reading's direction is the one set.
    t.hz = g_AnguloOrientacionAuto;
    double altura = 0;
    if (!LeerAlturaJalon(&altura, 69)) {
      if (pausar) Reanudar();
      return fallo();
    }
    // Set already here because the trial point below is computed with it. The height is read again
    // further down for the stored line.
    g_AlturaPrisma = altura;
    if (orientacionConCoordenadas_) {
      RegPunto3D p;
      const int radiada = RadiarLectura(&p, t.distancia, t.hz, t.v, g_CoordenadasEstacionLecturas,
                                        g_AlturaInstrumentoLecturas, g_AlturaPrisma,
                                        g_CorreccionOrientacionLecturas, g_FactorEscala);
      char ruta[TAM_RUTA];
      RegBase registro;
      orientacionConCoordenadas_ = 0;
      // A direction alone has no position to compare with the base's.
      if (radiada == RADIACION_CORRECTA && FicheroBases(ruta) &&
          LeerBasePorNombre(&registro, ruta, base.c_str(), 1)) {
        char texto[3 * TAM_BUFFER_MENSAJE + 64];
        // The differences are stored base minus measured point: a base at X 500.000 measured at
        // 499.988 shows 0.012. If the question that follows is refused, nothing is stored.
        std::snprintf(texto, sizeof texto, "%s: %6.3lf\n%s: %6.3lf\n%s: %6.3lf", Mensaje(9, 92),
                      registro.x - p.X, Mensaje(9, 93), registro.y - p.Y, Mensaje(9, 94),
                      registro.z - p.Z);
        MostrarInformacion(texto);
        if (!MostrarPregunta(Mensaje(9, 91))) {
          if (pausar) Reanudar();
          return fallo();
        }
      }
    }
  }
  if (pausar) Reanudar();

  double altura = 0;
  if (!LeerAlturaJalon(&altura, 83)) return fallo();
  // A pending reading carries its own target height (an offset point's is the measured
  // one's less the height increment).
  if (pendiente) altura = alturaPendiente_;
  g_AlturaPrisma = altura;

  char codigo[sizeof(RegLectura::codigo)] = "";
  const std::string textoCodigo = entorno_->CodigoNormalizado();
  // sufijoCodigo is written in front of the typed code. AceptarCodigo gets the buffer itself and
  // may change it, and what it leaves there is what is stored. An empty code is not checked at
  // all.
  if (!textoCodigo.empty()) {
    std::snprintf(codigo, sizeof codigo, "%s%s", config_.sufijoCodigo, textoCodigo.c_str());
    if (!entorno_->AceptarCodigo(codigo)) return fallo();
  }

  char linea[TAM_LINEA_FORMATEADA];
  FormatearLineaReferencia(linea, sizeof linea, base.c_str(), t.hz, t.v, t.distancia, altura,
                           codigo);
  if (!Almacenar(linea, Referencia(base.c_str(), t.hz, t.v, t.distancia, altura, codigo), 71))
    return fallo();
  ReproducirSonido("aviso.wav");

  // A point needs an oriented station, valid station data and a distance. The reading itself is
  // already in the field book at this stage, whatever comes of the coordinates.
  if (g_EstacionOrientada && g_EstacionLecturasValida && radiacion == RADIACION_CORRECTA) {
    RegPunto3D p;
    if (RadiarLectura(&p, t.distancia, t.hz, t.v, g_CoordenadasEstacionLecturas,
                      g_AlturaInstrumentoLecturas, altura, g_CorreccionOrientacionLecturas,
                      g_FactorEscala) != RADIACION_CORRECTA) {
      MostrarMensajeError(Mensaje(6, 66));
      return fallo();
    }
    MostrarCoordenadas(&p);
    // g_UltimaBaseMedida is filled only after the base was written to the bases file, so a refused
    // replacement or a failed write leaves the earlier one in place.
    if (config_.calcularCoordenadasEstaciones && GuardarBaseMedida(base.c_str(), p, codigo)) {
      InicializarRegBase(&g_UltimaBaseMedida);
      std::snprintf(g_UltimaBaseMedida.nombre, sizeof g_UltimaBaseMedida.nombre, "%s",
                    base.c_str());
      g_UltimaBaseMedida.x = p.X;
      g_UltimaBaseMedida.y = p.Y;
      g_UltimaBaseMedida.z = p.Z;
      std::snprintf(g_UltimaBaseMedida.descripcion, sizeof g_UltimaBaseMedida.descripcion, "%s",
                    codigo);
    }
  } else {
    // Without a point the coordinate texts are emptied, otherwise those of an earlier base would
    // stay beside the new reading.
    MostrarCoordenadas(nullptr);
  }
  MostrarCaraDirecta(t);
  entorno_->HabilitarBoton(BOTON_INVERSA, true);
  entorno_->HabilitarBoton(BOTON_EDITAR, true);
  // GrabarLecturaInversa compares the vertical angle of its own sight with this one.
  vCaraDirecta_ = t.v;
  entorno_->RellenarCodigos(textoCodigo.c_str());
  entorno_->HabilitarBoton(BOTON_MEDIR, true);
  RestaurarTracking(tracking);
  return 1;
}

int CLecturasBases::GrabarLecturaInversa() {
  const bool tracking = entorno_->TrackingActivo();
  entorno_->MostrarBoton(BOTON_INFO, false);
  entorno_->HabilitarBoton(BOTON_MEDIR, false);
  auto fallo = [&] {
    entorno_->HabilitarBoton(BOTON_MEDIR, true);
    RestaurarTracking(tracking);
    return 0;
  };
  const std::string base = NombreBase();
  if (!NombreBaseValido(base, Mensaje(6, 58), Mensaje(6, 67))) return fallo();

  Pausar();
  if (HayLecturaDesdeEstacion(base.c_str(), g_NombreEstacionLecturas))
    entorno_->MostrarBoton(BOTON_INFO, true);
  if (!BuscarPrismaSiProcede()) {
    MostrarMensajeError(Mensaje(6, 68));
    Reanudar();
    return fallo();
  }
  const Terna t = ultima_;
  if (t.distancia <= DISTANCIA_MINIMA_INVERSA) {
    // No distance came back: nothing is stored and the face-1 reading stays pending.
    Reanudar();
    ReproducirSonido("error.wav");
    return fallo();
  }
  Reanudar();

  double altura = 0;
  if (!LeerAlturaJalon(&altura, 83)) return fallo();
  g_AlturaPrisma = altura;

  // Brings the face-2 angle to its face-1 value. With V 98.500 on face 1, a face-2 V of 301.530
  // gives 98.470 and passes, being 0.030 away; 301.560 gives 98.440, which is 0.060 away and is
  // refused.
  const double reducida = NormalizarAngulo(400.0 - t.v);
  // For angles near 300 gon this adds about 0.0000003 gon, enough that a difference of exactly
  // 0.05 is not refused because of binary rounding.
  const double holgura = HOLGURA_REDONDEO * std::max(std::fabs(vCaraDirecta_), std::fabs(t.v));
  if (std::fabs(vCaraDirecta_ - reducida) > TOLERANCIA_V_CARAS + holgura) {
    MostrarMensajeError(Mensaje(6, 70));
    return fallo();
  }

  ultimoHzInversa_ = t.hz;
  char linea[TAM_LINEA_FORMATEADA];
  // The code belongs to the face-1 line; the face-2 line and its record are written without one.
  FormatearLineaReferencia(linea, sizeof linea, base.c_str(), t.hz, t.v, t.distancia,
                           g_AlturaPrisma, "");
  if (!Almacenar(linea, Referencia(base.c_str(), t.hz, t.v, t.distancia, g_AlturaPrisma, ""), 64))
    return fallo();
  ReproducirSonido("aviso.wav");
  MostrarCaraInversa(t);
  entorno_->HabilitarBoton(BOTON_MEDIR, true);
  RestaurarTracking(tracking);
  return 1;
}

// Reads the angles afresh and does not use ultima_. It makes no pause of its own, so the caller
// must have paused the live reading, as GrabarLecturaDirecta arranges. The record gets a distance
// of 0.0, which makes it a direction.
int CLecturasBases::GrabarLecturaAngular() {
  const std::string base = NombreBase();
  if (!NombreBaseValido(base, Mensaje(6, 75), Mensaje(6, 74))) return 0;
  double altura = 0;
  if (!LeerAlturaJalon(&altura, 83)) return 0;
  g_AlturaPrisma = altura;
  double hz = 0, v = 0;
  if (!LeerAngulosEquipo(&hz, &v)) {
    MostrarMensajeError(Mensaje(6, 61));
    return 0;
  }
  char linea[TAM_LINEA_FORMATEADA];
  FormatearLineaReferenciaAngular(linea, sizeof linea, base.c_str(), hz, v, g_AlturaPrisma);
  // A field book that cannot be opened is reported like any other store.
  if (!Almacenar(linea, Referencia(base.c_str(), hz, v, 0.0, g_AlturaPrisma, ""), 71)) return 0;
  ReproducirSonido("aviso.wav");
  FijarAngulo(CAMPO_HZ1, hz);
  FijarAngulo(CAMPO_V1, v);
  entorno_->FijarTexto(CAMPO_D1, "");
  entorno_->FijarTexto(CAMPO_DZ1, "");
  return 1;
}

// Sets the circle so that the sight to the base reads its known direction, taken from back
// readings or, when there are none, from coordinates. A result of 1 does not mean that the circle
// was set: it is also returned when the user declines or the circle already agrees. Only
// g_AnguloOrientacionAuto at 0 or above tells that.
int CLecturasBases::OrientarAutomaticamente() {
  orientacionConCoordenadas_ = 0;
  g_AnguloOrientacionAuto = -1.0;
  const std::string base = NombreBase();
  if (!ficheroConsulta_[0]) return 0;

  RegLectura vuelta, estacionVuelta;
  double direccion = PromediarAngulosReferencia(&lecturas_, base.c_str(), g_NombreEstacionLecturas,
                                                &vuelta, &estacionVuelta);
  if (direccion == -1.0) {
    char ruta[TAM_RUTA];
    RegBase estacion, registro;
    if (!FicheroBases(ruta) || !LeerBasePorNombre(&estacion, ruta, g_NombreEstacionLecturas, 1) ||
        !LeerBasePorNombre(&registro, ruta, base.c_str(), 1))
      return 0;
    // The azimuth runs from the base to the station, the same sense as a back reading, so the half
    // turn applied further down suits both sources.
    const RegPunto3D desde{registro.x, registro.y, registro.z};
    const RegPunto3D hasta{estacion.x, estacion.y, estacion.z};
    direccion = CalcularAzimut(desde, hasta);
    orientacionConCoordenadas_ = 1;
    distanciaOrientacion_ = std::hypot(hasta.X - desde.X, hasta.Y - desde.Y);
    azimutOrientacion_ = direccion;
  }
  // With no usable direction, or on RC2 equipment, the circle is left alone and the coordinate
  // comparison is called off.
  if (direccion < 0.0 || EquipoSoportaRC2()) {
    orientacionConCoordenadas_ = 0;
    return 1;
  }
  // Turns the direction from the base into the direction to the base, kept within 0 to 400: 350
  // gives 150, while 120 gives -80 and so 320.
  double objetivo = direccion - 200.0;
  if (objetivo < 0.0) objetivo += 400.0;

  double hz = 0, v = 0;
  const bool puedeLeer = PuedeLeerAparato() != 0;
  // When the circle already agrees, g_AnguloOrientacionAuto stays at -1.0 and the reading keeps
  // the angle it measured.
  if (puedeLeer && LeerAngulosEquipo(&hz, &v) && std::fabs(objetivo - hz) < TOLERANCIA_ORIENTACION)
    return 1;  // already oriented
  if (!MostrarPregunta(Mensaje(9, 95))) {
    orientacionConCoordenadas_ = 0;
    return 1;
  }
  if (!OrientarEquipo(objetivo)) {
    // The circle was not set: the reading keeps its own direction.
    MostrarMensajeError(Mensaje(7, 18));
    orientacionConCoordenadas_ = 0;
    return 0;
  }
  g_AnguloOrientacionAuto = objetivo;
  // Without a read-back the circle reads what was set: no correction.
  double correccion = 0.0;
  if (puedeLeer && LeerAngulosEquipo(&hz, &v)) correccion = ResiduoOrientacion(objetivo, hz);
  // Both corrections are replaced even when the new one is 0, because an older correction belonged
  // to the circle as it stood before this setting.
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = correccion;
  g_CorreccionAutoAvisada = 0;
  // The raised flag makes GrabarLecturaDirecta keep the measured angle in place of the one set;
  // the correction then enters through RadiarLectura.
  if (correccion != 0.0) {
    char texto[TAM_BUFFER_MENSAJE + 32];
    std::snprintf(texto, sizeof texto, "%s %0.3lf", Mensaje(8, 67),
                  ConvertirAnguloDesdeGon(g_UnidadAngular, correccion));
    MostrarInformacion(texto);
    g_CorreccionAutoAvisada = 1;
  }
  return 1;
}

int CLecturasBases::MedirBaseNombrada() {
  const bool tracking = entorno_->TrackingActivo();
  Pausar();
  // While this is 1, the zero-height question is skipped and GrabarLecturaDirecta makes no pause
  // of its own. It must return to 0 once MedirBase is done, or later readings from the screen
  // would run without that pause.
  lecturaDesdeMenu_ = 1;
  char valor[TAM_VALOR_INTRODUCIDO] = "";
  // Cancelling the box or leaving it empty does not stop the reading: the base already named on
  // the screen is measured.
  if (EjecutarIntroducirValor("Nombre base a leer", Mensaje(2, 81), valor) == 1 && valor[0])
    entorno_->FijarTexto(CAMPO_BASE, valor);
  const int medida = MedirBase();
  lecturaDesdeMenu_ = 0;
  Reanudar();
  RestaurarTracking(tracking);
  return medida;
}

int CLecturasBases::MedirBaseDesplazada() {
  // The real sight is measured and stored first, since the offsets are applied to it. If the
  // offset is then cancelled or refused, that reading remains in the field book and the result is
  // 0.
  if (!MedirBase()) return 0;
  Pausar();
  // Noted before the offset reading is stored. That one is added behind it, so this index still
  // points to the measured record when it is removed.
  const int indiceMedida = lecturas_.ObtenerNumElementos() - 1;
  const RegLectura medida = *lecturas_.ObtenerElemento(indiceMedida);
  RegPuntoDesplazado desplazado{};
  int guardada = 0;
  const int aceptado = EjecutarPuntoDesplazado(&medida, &desplazado) == 1;
  // The offset base lies along the sight: at a distance of 0 or less it would be the
  // station or behind it. The measured reading stays as stored.
  const bool delante = medida.distancia + desplazado.incrementoDistancia > 0.0;
  if (aceptado && !delante) MostrarMensajeError(ObtenerMensaje(0, 6, 97));
  if (aceptado && delante) {
    // With 50.00 m measured and an increment of -2.00 the stored distance is 48.00. In the same
    // way a target height of 1.50 with a height increment of 0.30 becomes 1.20.
    pendiente_.distancia = medida.distancia + desplazado.incrementoDistancia;
    pendiente_.hz = desplazado.angulo;
    pendiente_.v = medida.v;
    alturaPendiente_ = medida.alturaPrisma - desplazado.incrementoDesnivel;
    lecturaDesplazadaPendiente_ = 1;
    // This measures once more, and the new sight still has to fall in the face-1 window for the
    // pending values to be used. What GrabarLecturaDirecta then stores is pendiente_ and not the
    // new measurement.
    guardada = MedirBase();
    lecturaDesplazadaPendiente_ = 0;
    // The measured reading gives way to the offset one, once that one is stored.
    if (guardada) QuitarDeListaYFichero(&indiceMedida, 1);
  }
  Reanudar();
  return guardada;
}

int CLecturasBases::MedirBaseRepetida(bool promediada) {
  const bool tracking = entorno_->TrackingActivo();
  Pausar();
  const std::string base = NombreBase();
  if (!NombreBaseValido(base, Mensaje(10, 65), Mensaje(6, 62))) {
    Reanudar();
    return 0;
  }
  Terna t;
  // Either way the result is a single distance with its two angles, so both kinds of reading share
  // the rest of the method.
  const int leida = promediada ? PromediarLecturas(&t.distancia, &t.hz, &t.v,
                                                   g_Configuracion->numLecturasPromedio)
                               : MedirDosCaras(&t.distancia, &t.hz, &t.v);
  int guardada = 0;
  double altura = 0;
  if (leida && LeerAlturaJalon(&altura, 83)) {
    // The mean is stored as one face-1 reading with the pole height typed.
    g_AlturaPrisma = alturaPendiente_ = altura;
    pendiente_ = t;
    lecturaPromediadaPendiente_ = 1;
    // Called without going through MedirBase, so there is no choice of face and no question about
    // an earlier reading of the same base. The flag is lowered right after, so that the next
    // reading is not replaced by this mean.
    guardada = GrabarLecturaDirecta();
    lecturaPromediadaPendiente_ = 0;
  }
  Reanudar();
  if (promediada) RestaurarTracking(tracking);
  return guardada;
}

int CLecturasBases::MedirBaseDosCaras() {
  return MedirBaseRepetida(false);
}

int CLecturasBases::MedirBasePromediada() {
  return MedirBaseRepetida(true);
}

int CLecturasBases::GuardarBaseMedida(const char* nombre, const RegPunto3D& p, const char* codigo) {
  RegBase base;
  InicializarRegBase(&base);
  std::snprintf(base.nombre, sizeof base.nombre, "%s", nombre);
  base.x = p.X;
  base.y = p.Y;
  base.z = p.Z;
  base.factorEscala = 1.0;
  std::snprintf(base.descripcion, sizeof base.descripcion, "%s", codigo ? codigo : "");

  char ruta[TAM_RUTA];
  if (!FicheroBases(ruta)) return 0;
  // The whole file is loaded, changed in memory and written back, so the list must be complete
  // before anything is added to it. A file that does not exist yet simply gives an empty list.
  CVectorBloques<RegBase> bases(128);
  // A bases file that exists but cannot be read is never written over.
  if (platform::FileExists(ruta) && !LeerListaBases(&bases, ruta)) {
    MostrarMensajeError(Mensaje(6, 65));
    return 0;
  }
  COrigenFilas origen;
  // origen is told how many rows were read and, further down, which one was deleted. It has to
  // follow these changes to bases, because the writer receives both together.
  origen.Leidas(bases.ObtenerNumElementos());
  int indice = 0;
  if (BuscarBaseEnLista(nombre, &bases, &indice)) {
    const RegBase* guardada = bases.ObtenerElemento(indice);
    const char* formato = Mensaje(10, 67);
    char pregunta[TAM_BUFFER_MENSAJE + 6 * 32];
    // The catalogue text serves as a printf format only if it takes exactly six floating-point
    // values. Otherwise it is printed as plain text with the numbers behind it. The differences
    // are new minus stored, the reverse of those shown by GrabarLecturaDirecta.
    if (FormatoCatalogoValido(formato, "ffffff"))
      std::snprintf(pregunta, sizeof pregunta, formato, p.X, p.X - guardada->x, p.Y,
                    p.Y - guardada->y, p.Z, p.Z - guardada->z);
    else
      std::snprintf(pregunta, sizeof pregunta, "%s %0.3lf %0.3lf %0.3lf %0.3lf %0.3lf %0.3lf",
                    formato, p.X, p.X - guardada->x, p.Y, p.Y - guardada->y, p.Z,
                    p.Z - guardada->z);
    if (!MostrarPregunta(pregunta)) return 0;
    // The old row goes out and the new one is added at the end, so a replaced base changes its
    // place in the list.
    BorrarBaseDeLista(nombre, &bases);
    origen.Borrar(indice);
  }
  bases.Anadir(base);
  // Only the base changes in the file: every other line stays as it stands.
  if (!GrabarListaBasesEnFichero(ruta, &bases, &origen)) {
    MostrarMensajeError(Mensaje(6, 73));
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------------------
// Forward and back readings

int CLecturasBases::PrepararIdaVuelta(const char* base, RegLectura* ida, RegLectura* vuelta,
                                      RegLectura* estacionVuelta, int* par) {
  *par = 0;
  if (PromediarAngulosReferencia(&lecturas_, base, g_NombreEstacionLecturas, vuelta,
                                 estacionVuelta) < 0.0) {
    MostrarMensajeError(Mensaje(6, 80));
    return 0;
  }
  const int n = lecturas_.ObtenerNumElementos();
  const RegLectura* ultima = n > 0 ? lecturas_.ObtenerElemento(n - 1) : nullptr;
  const RegLectura* anterior = n > 1 ? lecturas_.ObtenerElemento(n - 2) : nullptr;
  // A null record, from a list that is too short, counts as not being a reading to the base.
  auto aLaBase = [base](const RegLectura* l) {
    return l && l->tipo == TIPO_LECTURA_REFERENCIA && TextosIguales(l->nombre, base) == 1;
  };
  // A face-2 reading as this store takes one (the field book's own face-2 test, 205 < V <
  // 295, would miss every sight within 5 gons of level).
  const bool esPar =
      ultima && ultima->v >= V_MINIMA_CARA_INVERSA && ultima->v <= V_MAXIMA_CARA_INVERSA;
  // A face-2 reading is accepted only with a reading to the same base right before it; a single
  // face-1 reading can stand alone.
  if (!aLaBase(ultima) || (esPar && !aLaBase(anterior))) {
    MostrarMensajeError(Mensaje(6, 81));
    entorno_->MostrarBoton(BOTON_INFO, false);
    return 0;
  }
  if (esPar) {
    PromediarDosCirculos(anterior, ultima, ida);
    *par = 1;
  } else {
    *ida = *ultima;
  }
  return 1;
}

int CLecturasBases::DescartarIda(int par) {
  // Lowered even if the removal below fails, so a later face-2 sight cannot attach itself to a
  // reading the user has rejected.
  caraDirectaPendiente_ = 0;
  const int n = lecturas_.ObtenerNumElementos();
  // par must be the value PrepararIdaVuelta gave, with nothing added to the list since, because
  // the records are found by their place at the end. They stand in ascending order, as
  // QuitarDeListaYFichero needs; without a pair the first index is not used.
  int indices[2] = {n - 2, n - 1};
  const int quitadas =
      par ? QuitarDeListaYFichero(indices, 2) : QuitarDeListaYFichero(&indices[1], 1);
  ReproducirSonido("aviso.wav");
  entorno_->MostrarBoton(BOTON_INFO, false);
  LimpiarValores();
  return quitadas;
}
