// Registry settings: a few settings of the alignment computations kept in the
// registry under "Software\ORV-Q.Z.\ORVGPS" (local machine, falling back to the
// current user), one subkey per section. A setting is an object built where its
// value is needed: the constructor reads the registry and, when the value is
// missing or of another type, keeps the default and writes it, so every setting
// ever used is present in the registry. Nothing is cached between objects.
//
// Integers are REG_DWORD values; reals and texts REG_SZ texts (reals with
// "%0.3lf", or "%0.10lf" when that would read back as 0).
#pragma once

#include "platform/base/types.h"

constexpr int TAM_SECCION_REGISTRO = 100;     // bytes of a section or value name, NUL included
constexpr int TAM_TEXTO_PARAMETRO = 1000;     // bytes of a text setting, NUL included
constexpr int MAX_CARACTERES_REGISTRO = 255;  // characters of a text written to the registry

// One registry value: where it lives and its raw data as last read.
struct RegValorRegistro {
  char seccion[TAM_SECCION_REGISTRO];  // subkey
  char nombre[TAM_SECCION_REGISTRO];   // value name
  DWORD tipo;                          // registry type of the value last read (0 before any read)
  DWORD tamano;                        // size of `datos` as last told by the registry
  BYTE* datos;                         // data of the value last read

  RegValorRegistro(const char* seccion, const char* nombre);
  ~RegValorRegistro();
  RegValorRegistro(const RegValorRegistro&) = delete;
  RegValorRegistro& operator=(const RegValorRegistro&) = delete;

  // clave2 = 1 goes through the mirror copy of the key text. All give 1 or 0.
  int Leer(int clave2);
  int LeerEntero(int* valor, int clave2);
  // The text (quotes removed) into texto of tamTexto bytes, cut to fit.
  int LeerTexto(char* texto, int tamTexto, int clave2);
  // 1 whenever the text was read; valor is unchanged when it holds no number.
  int LeerReal(double* valor, int clave2);
  // dosVeces = 1 writes through the main copy of the key text and then the mirror copy.
  int Escribir(DWORD tipo, const void* datos, int bytes, int dosVeces);
  int EscribirEntero(int valor, int dosVeces);
  int EscribirReal(double valor, int dosVeces);
  int EscribirTexto(const char* texto, int dosVeces);

 private:
  DWORD capacidad;  // bytes allocated for `datos`
};

// The text a real setting is written as: "%0.3lf", or "%0.10lf" when the value is
// not 0 and its "%0.3lf" text reads back as 0.
void FormatearRealRegistro(char* texto, int tamTexto, double valor);

// The table entry of a setting: section, name, default and limits (no limits when
// minimo equals maximo).
struct RegDefinicionEntero {
  const char* seccion;
  const char* nombre;
  int defecto, minimo, maximo;
};
struct RegDefinicionReal {
  const char* seccion;
  const char* nombre;
  double defecto, minimo, maximo;
};
struct RegDefinicionTexto {
  const char* seccion;
  const char* nombre;
  const char* defecto;
};

struct RegParametroEntero {
  int valor;
  int defecto;
  int minimo;
  int maximo;
  RegValorRegistro registro;

  RegParametroEntero(const char* seccion, const char* nombre, int defecto, int minimo, int maximo);
  explicit RegParametroEntero(const RegDefinicionEntero& definicion);
  // Keeps v within the limits and always writes it.
  void FijarValor(int v);
  int ObtenerValor() const { return ObtenerValorAcotado(); }
  int ObtenerValorAcotado() const;
};

struct RegParametroReal {
  double valor;
  double defecto;
  double minimo;
  double maximo;
  RegValorRegistro registro;

  RegParametroReal(const char* seccion, const char* nombre, double defecto, double minimo,
                   double maximo);
  explicit RegParametroReal(const RegDefinicionReal& definicion);
  void FijarValor(double v);
  double ObtenerValor() const { return ObtenerValorAcotado(); }
  double ObtenerValorAcotado() const;
};

class CParametroTexto {
 public:
  CParametroTexto(const char* seccion, const char* nombre, const char* defecto);
  explicit CParametroTexto(const RegDefinicionTexto& definicion);
  virtual ~CParametroTexto();
  CParametroTexto(const CParametroTexto&) = delete;
  CParametroTexto& operator=(const CParametroTexto&) = delete;

  // The buffer (TAM_TEXTO_PARAMETRO bytes) for the caller to change; it is written
  // back at the next ObtenerTexto or when the object is destroyed.
  char* ObtenerTextoParaEscribir();
  const char* ObtenerTexto() { return ObtenerTextoGuardado(); }
  const char* ObtenerTextoGuardado();

 protected:
  char texto[TAM_TEXTO_PARAMETRO];
  const char* defecto;
  int modificado;
  RegValorRegistro registro;
};

// A text setting holding a path relative to the base folder of section "General"
// (value named by catalogue text (0,8,89)): the object holds the absolute form.
class CParametroRutaRelativa : public CParametroTexto {
 public:
  CParametroRutaRelativa(const char* seccion, const char* nombre, const char* defecto);
  explicit CParametroRutaRelativa(const RegDefinicionTexto& definicion);
  ~CParametroRutaRelativa() override;

 private:
  void AnteponerBase();
};

// The settings of the program (all in section "Eje").
inline constexpr const char* SECCION_EJE = "Eje";
inline constexpr const char* SECCION_GENERAL = "General";
inline constexpr RegDefinicionReal PARAM_TOLERANCIA_DISTANCIA = {"Eje", "ToleranciaDistancia",
                                                                 0.001, 0.0, 0.0};
inline constexpr RegDefinicionReal PARAM_TOLERANCIA_ANGULAR = {"Eje", "ToleranciaAngular", 0.0001,
                                                               0.0, 0.0};  // gons
inline constexpr RegDefinicionReal PARAM_TOLERANCIA_RADIOS = {"Eje", "ToleranciaRadios", 0.001, 0.0,
                                                              0.0};
inline constexpr RegDefinicionEntero PARAM_ITERACIONES_ENCAJE = {"Eje", "IteracionesEncaje", 256, 0,
                                                                 0};
inline constexpr RegDefinicionReal PARAM_DIST_CLOTOIDE = {"Eje", "DistClotoide", 1.0, 0.001,
                                                          100000.0};
inline constexpr RegDefinicionEntero PARAM_FINAL_RECTA_FIJO = {"Eje", "FinalRectaFijo", 1, 0, 0};
inline constexpr RegDefinicionTexto PARAM_FICHERO_NORMA = {"Eje", "FicheroNorma", "ES-LRM3.DAT"};
inline constexpr RegDefinicionReal PARAM_VELOCIDAD = {"Eje", "Velocidad", 80.0, 0.0, 1000.0};
inline constexpr RegDefinicionEntero PARAM_CRITERIO_EJE = {"Eje", "CriterioEje", 0, 0, 0};
inline constexpr RegDefinicionTexto PARAM_EJE_PREFIJO = {"Eje", "Eje_Prefijo", ""};
inline constexpr RegDefinicionEntero PARAM_CURVAS_200 = {"Eje", "Curvas200", 1, 0, 0};
inline constexpr RegDefinicionEntero PARAM_COLOR_ERROR_EJE = {"Eje", "ColorErrorEje", 1, 1, 255};
inline constexpr RegDefinicionTexto PARAM_CAPA_ERROR_EJE = {"Eje", "CapaErrorEje", ""};
