// Measuring and storing readings to bases from the current station: the work behind the
// station readings screen's "Medir", "C.Inv.", the offset reading, the two-face and
// averaged readings, the automatic orientation, the comparison of forward and back
// readings, and the storing of measured bases. It holds the screen's field-book list and
// reaches the screen's controls, live reading and code control only through
// CEntornoLecturasBases, so that it runs without a window.
//
// Each stored reading is appended to the field book at once as one E line (and, only when
// that succeeded, added to the list, carrying its record number in the file); a reading the
// surveyor discards is removed from the file at once, in one atomic rewrite that keeps
// every other line. The file is never written again from the list.
//
// Face pairing: a face-1 reading (0 <= V <= 200) is stored at once and waits for its face-2
// reading (205 <= V <= 395), which must match its vertical angle within 0.05 gon; readings
// between those windows store nothing. Angles are gons, lengths metres.
#pragma once

#include <string>

#include "core/Configuracion.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

// The screen's texts the store reads and writes.
enum CampoLecturasBases {
  CAMPO_BASE,     // name of the base to measure (read; written by a rename)
  CAMPO_JALON,    // pole (target) height
  CAMPO_MODO,     // reading mode: "F..." fine, "A..." angles only, anything else normal
  CAMPO_LECTURA,  // the live reading, which also takes short notices in remote-control mode
  CAMPO_D1,
  CAMPO_HZ1,
  CAMPO_V1,
  CAMPO_DZ1,
  CAMPO_D2,
  CAMPO_HZ2,
  CAMPO_V2,
  CAMPO_DZ2,
  CAMPO_X,
  CAMPO_Y,
  CAMPO_Z,
  NUM_CAMPOS_LECTURAS_BASES
};
// The screen's buttons the store shows, hides, enables and focuses.
enum BotonLecturasBases { BOTON_MEDIR, BOTON_INVERSA, BOTON_EDITAR, BOTON_INFO };

// What the station readings screen offers the store.
class CEntornoLecturasBases {
 public:
  virtual ~CEntornoLecturasBases() = default;
  virtual std::string Texto(int campo) = 0;
  virtual void FijarTexto(int campo, const char* texto) = 0;
  virtual void MostrarBoton(int boton, bool visible) = 0;
  virtual void HabilitarBoton(int boton, bool activo) = 0;
  virtual void EnfocarBoton(int boton) = 0;
  // A name added to the list of the base combo box.
  virtual void AnadirNombreBase(const char* nombre) = 0;
  // The screen's live reading: every exchange with the instrument lies between a pause and
  // its resume; tracking is switched on again after an exchange that found it on.
  virtual void PausarLectura() = 0;
  virtual void ReanudarLectura() = 0;
  virtual bool TrackingActivo() = 0;
  virtual void ActivarTracking() = 0;
  // The code control: its normalised text, the check of a code (its own warning; 1
  // accepted) and the refill of its list showing a code.
  virtual std::string CodigoNormalizado() = 0;
  virtual int AceptarCodigo(char* codigo) = 0;
  virtual void RellenarCodigos(const char* codigo) = 0;
};

// The circle reading last set by the automatic orientation (gons); -1.0 when none.
extern double g_AnguloOrientacionAuto;
// 1 when that orientation left a correction above 0.001 gon (and said so).
extern int g_CorreccionAutoAvisada;
// The last base measured while measured bases are stored (name, X, Y, Z, scale factor 1.0,
// the code as its description).
extern RegBase g_UltimaBaseMedida;

// Limits of the face windows and of the face-2 check (gons), and of a face-2 distance that
// counts as a reading (metres).
constexpr double V_MAXIMA_CARA_DIRECTA = 200.0;
constexpr double V_MINIMA_CARA_INVERSA = 205.0;
constexpr double V_MAXIMA_CARA_INVERSA = 395.0;
constexpr double TOLERANCIA_V_CARAS = 0.05;
constexpr double DISTANCIA_MINIMA_INVERSA = 0.01;

class CLecturasBases {
 public:
  explicit CLecturasBases(CEntornoLecturasBases* entorno);

  // ---- Start ----
  // The field book every reading is appended to (given by the opening command) and the one
  // looked up at start, which answers the look-ups of earlier readings.
  void FijarFicheros(const char* ficheroAnexar, const char* ficheroConsulta);
  // The screen's configuration copy.
  void FijarConfiguracion(const RegConfiguracion& configuracion) { config_ = configuracion; }
  const RegConfiguracion& Configuracion() const { return config_; }
  RegConfiguracion& ConfiguracionModificable() { return config_; }
  // Reads the field-book list from the file looked up at start (again after an edit). 1
  // when it holds a record.
  int CargarLecturas();
  // The names of the base combo box: the station and base names of the field book, then
  // those of the bases file (ListarNombresEstacionesYBases).
  void CargarNombres();

  // ---- Measuring and storing ----
  int MedirBase();
  int GrabarLecturaDirecta();
  int GrabarLecturaInversa();
  int GrabarLecturaAngular();
  int OrientarAutomaticamente();
  int MedirBaseNombrada();
  int MedirBaseDesplazada();
  int MedirBaseDosCaras();
  int MedirBasePromediada();
  int ComprobarAlturaPrisma();
  // 1 for a mode text beginning with 'F' (fine), 2 with 'A' (angles only), else 0.
  int ObtenerModoLectura();
  // Stores the measured base in the project's bases file, replacing one of the same name
  // when the surveyor agrees. 1 stored; 0 not (declined, no bases file, or a file that
  // cannot be read or written, each reported).
  int GuardarBaseMedida(const char* nombre, const RegPunto3D& punto, const char* codigo);

  // ---- Forward and back readings ----
  // For the base: the back reading (the mean of the readings taken from the base to the
  // current station) with its station record, and the forward reading just stored (the
  // mean of a face pair when the last record is a face-2 reading; *par then 1). 0 after
  // its error box ((2,6,80) no back reading; (2,6,81) the last records are not readings to
  // the base, "Info" hidden).
  int PrepararIdaVuelta(const char* base, RegLectura* ida, RegLectura* vuelta,
                        RegLectura* estacionVuelta, int* par);
  // The forward reading is not kept: its records (two for a pair) leave the list and the
  // field book at once; no face-1 reading is pending any more. 1 when removed.
  int DescartarIda(int par);
  // Empties the value texts of both faces and the coordinates.
  void LimpiarValores();

  // ---- State ----
  CVectorBloques<RegLectura>& Lecturas() { return lecturas_; }
  CVectorBloques<RegBase>& Nombres() { return nombres_; }
  int CaraDirectaPendiente() const { return caraDirectaPendiente_; }
  int ComprobarAlturaPendiente() const { return comprobarAlturaPendiente_; }
  void FijarComprobarAlturaPendiente(int pendiente) { comprobarAlturaPendiente_ = pendiente; }
  void FijarLecturaDesdeMenu(int desdeMenu) { lecturaDesdeMenu_ = desdeMenu; }
  const char* FicheroAnexar() const { return ficheroAnexar_; }
  const char* FicheroConsulta() const { return ficheroConsulta_; }
  // The records of the field book, or -1 when the file could not be read at the last load
  // (then nothing is ever removed from it).
  int RegistrosEnFichero() const { return registrosEnFichero_; }

 private:
  struct Terna {
    double distancia = 0;
    double hz = 0;
    double v = 0;
  };

  // The two-face (promediada false) or the averaged reading of the title-bar menu.
  int MedirBaseRepetida(bool promediada);
  void Pausar();
  void Reanudar();
  void RestaurarTracking(bool estaba);
  // A notice in the live reading in remote-control mode, an error box otherwise.
  void Avisar(const char* texto);
  // The pole-height text as a number: empty gives the notice (2,6,aviso), a text that is no
  // number the check's warning; 0 in both cases.
  int LeerAlturaJalon(double* altura, int aviso);
  // The base name of the combo box (at most 32 characters, trimmed).
  std::string NombreBase();
  // A name that cannot be stored (empty, with a blank or another separator) or is the
  // station: its error box and false.
  bool NombreBaseValido(const std::string& nombre, const char* errorVacio,
                        const char* errorEstacion);
  bool EsEstacion(const std::string& nombre) const;
  bool HayLecturaDesdeEstacion(const char* estacion, const char* base);
  // The prism search before a reading, when the driver has one and the settings ask for it.
  int BuscarPrismaSiProcede();
  // Appends the line and, when it was written, the record to the list. 0 after error box
  // (2,6,errorAbrir) or (2,6,72).
  int Almacenar(const char* linea, const RegLectura& lectura, int errorAbrir);
  // Removes records of the list (their indexes, ascending) from the file and the list.
  int QuitarDeListaYFichero(const int* indices, int n);
  void MostrarCaraDirecta(const Terna& t);
  void MostrarCaraInversa(const Terna& t);
  void MostrarCoordenadas(const RegPunto3D* punto);
  double DistanciaMostrada(const Terna& t) const;
  void FijarAngulo(int campo, double gons);
  void FijarNumero(int campo, const char* formato, double valor);
  bool FicheroBases(char* ruta);

  CEntornoLecturasBases* entorno_;
  RegConfiguracion config_{};
  CVectorBloques<RegLectura> lecturas_{128};
  CVectorBloques<RegBase> nombres_{128};
  char ficheroAnexar_[256] = "";
  char ficheroConsulta_[256] = "";
  int registrosEnFichero_ = 0;

  Terna ultima_;     // the last full reading of MedirBase
  Terna pendiente_;  // the values that replace a reading
  double alturaPendiente_ = 0;
  int lecturaDesplazadaPendiente_ = 0;
  int lecturaPromediadaPendiente_ = 0;
  int caraDirectaPendiente_ = 0;
  double vCaraDirecta_ = 0;  // V of the face-1 reading last stored
  double ultimoHzInversa_ = 0;
  int orientacionConCoordenadas_ = 0;  // the automatic orientation found the base's coordinates
  double distanciaOrientacion_ = 0;    // plan distance station - base
  double azimutOrientacion_ = 0;       // azimuth from the base to the station
  int comprobarAlturaPendiente_ = 1;
  int lecturaDesdeMenu_ = 0;
};
