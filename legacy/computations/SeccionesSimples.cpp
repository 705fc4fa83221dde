#include "legacy/computations/SeccionesSimples.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alignment/CalculosPk.h"
#include "core/AccesoFicheros.h"
#include "core/Textos.h"
#include "legacy/computations/Utilidades.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

constexpr double TOL_SECCION = 0.0001;  // metres: the same chainage, the same offset

// A typed value as the file would hold it.
double ComoFloat(double v) {
  return std::fabs(v) <= FLT_MAX ? static_cast<double>(static_cast<float>(v)) : v;
}

bool Iguales(double a, double b) {
  return std::fabs(a - b) < TOL_SECCION;
}

// A record test: passed, failed, or the record could not be read.
constexpr int PRUEBA_FALLA = 0;
constexpr int PRUEBA_PASA = 1;
constexpr int PRUEBA_ILEGIBLE = -1;

// One file read for one operation: its record lines, parsed when asked for.
class CFicheroSecciones {
 public:
  explicit CFicheroSecciones(const char* fichero) {
    abierto = fichero != nullptr && platform::ReadFileContents(fichero, &texto);
    if (!abierto) return;
    // A record line as EsLineaRegistro has it: 5 characters or more before its end (or a
    // zero byte), not beginning with "*"; told from the text itself, without a copy.
    RecorrerLineasTexto(texto, [&](const TrozoLinea& trozo) {
      const char* inicio = texto.data() + trozo.inicio;
      if (strnlen(inicio, trozo.finTexto - trozo.inicio) >= 5 && inicio[0] != '*')
        lineas.push_back(trozo);
    });
  }
  int NumRegistros() const { return static_cast<int>(lineas.size()); }
  // 1 with record n; 0 when there is none or its line does not parse.
  int Leer(int n, RegPuntoSeccionSimple* r) const {
    if (n < 0 || n >= NumRegistros()) return 0;
    char linea[TAM_LINEA_REGISTRO];
    CopiarLineaLeida(linea, texto, lineas[n]);
    return LeerLineaPuntoSeccionSimple(r, linea);
  }
  // 1 with the chainage of record n.
  int Pk(int n, double* pk) const {
    RegPuntoSeccionSimple r;
    if (!Leer(n, &r)) return 0;
    *pk = r.pk;
    return 1;
  }

 private:
  bool abierto = false;
  std::string texto;
  std::vector<TrozoLinea> lineas;
};

int PruebaPk(const CFicheroSecciones& f, double pk, RegPuntoSeccionSimple* r, int indice) {
  if (!f.Leer(indice, r)) return PRUEBA_ILEGIBLE;
  return Iguales(ComoFloat(pk), r->pk) ? PRUEBA_PASA : PRUEBA_FALLA;
}

// The shared shape of the three binary searches; `prueba` tests record *indice (and may
// move *indice to the record that passes).
template <class Prueba>
int Biseccion(const CFicheroSecciones& f, double pk, int* indice, int desde, int hasta,
              Prueba prueba) {
  const double pkf = ComoFloat(pk);
  for (;;) {
    if (hasta < desde) return 0;
    if (desde == hasta) {
      *indice = hasta;
      return prueba(indice) == PRUEBA_PASA ? 1 : 0;
    }
    if (hasta == desde + 1) {
      *indice = desde;
      const int primera = prueba(indice);
      if (primera == PRUEBA_PASA) return 1;
      if (primera == PRUEBA_ILEGIBLE) return 0;
      *indice = hasta;
      return prueba(indice) == PRUEBA_PASA ? 1 : 0;
    }
    *indice = (desde + hasta) / 2;
    const int medio = *indice;
    const int resultado = prueba(indice);
    if (resultado == PRUEBA_PASA) return 1;
    double pkMedio;
    if (resultado == PRUEBA_ILEGIBLE || !f.Pk(medio, &pkMedio)) return 0;
    if (pkf > pkMedio) {
      desde = medio;
    } else if (pkf < pkMedio) {
      hasta = medio;
    } else {
      return 0;
    }
  }
}

int BinariaPk(const CFicheroSecciones& f, double pk, int* indice, int desde, int hasta) {
  return Biseccion(f, pk, indice, desde, hasta, [&](int* i) {
    RegPuntoSeccionSimple r;
    return PruebaPk(f, pk, &r, *i);
  });
}

int CodigoEnGrupo(const CFicheroSecciones& f, double pk, const char* codigo, int* indice) {
  const double pkf = ComoFloat(pk);
  RegPuntoSeccionSimple r;
  for (int paso : {-1, 1}) {
    for (int k = *indice + paso; f.Leer(k, &r) && Iguales(pkf, r.pk); k += paso) {
      if (TextosIguales(r.codigo, codigo)) {
        *indice = k;
        return 1;
      }
    }
  }
  return 0;
}

int PruebaPkCodigo(const CFicheroSecciones& f, double pk, const char* codigo,
                   RegPuntoSeccionSimple* r, int* indice) {
  const int prueba = PruebaPk(f, pk, r, *indice);
  if (prueba != PRUEBA_PASA) return prueba;
  if (TextosIguales(r->codigo, codigo)) return PRUEBA_PASA;
  return CodigoEnGrupo(f, pk, codigo, indice) ? PRUEBA_PASA : PRUEBA_FALLA;
}

int GrupoPkDesplazamiento(const CFicheroSecciones& f, double pk, double desplazamiento,
                          int* indice) {
  const double pkf = ComoFloat(pk);
  const double df = ComoFloat(desplazamiento);
  RegPuntoSeccionSimple r;
  if (!f.Leer(*indice, &r)) return 0;
  // The run is sorted by offset: the way to the offset is known from the first record.
  const int paso = df < r.desplazamiento ? -1 : 1;
  for (int k = *indice + paso; f.Leer(k, &r) && Iguales(pkf, r.pk); k += paso) {
    if (Iguales(df, r.desplazamiento)) {
      *indice = k;
      return 1;
    }
  }
  return 0;
}

int PruebaPkDesplazamiento(const CFicheroSecciones& f, double pk, double desplazamiento,
                           RegPuntoSeccionSimple* r, int* indice) {
  const int prueba = PruebaPk(f, pk, r, *indice);
  if (prueba != PRUEBA_PASA) return prueba;
  if (Iguales(ComoFloat(desplazamiento), r->desplazamiento)) return PRUEBA_PASA;
  return GrupoPkDesplazamiento(f, pk, desplazamiento, indice) ? PRUEBA_PASA : PRUEBA_FALLA;
}

// The first record from indice + paso on (paso -1 or 1) whose chainage differs from record
// indice's by more than 0.0001.
int PkDistinto(const CFicheroSecciones& f, int indice, int paso, int* encontrado, double* pk) {
  double propio;
  if (!f.Pk(indice, &propio)) return 0;
  double otro;
  for (int k = indice + paso; f.Pk(k, &otro); k += paso) {
    if (std::fabs(otro - propio) > TOL_SECCION) {
      *encontrado = k;
      *pk = otro;
      return 1;
    }
  }
  return 0;
}

int RangoGrupo(const CFicheroSecciones& f, int indice, int* primero, int* ultimo) {
  double pk;
  if (!f.Pk(indice, &pk)) return 0;
  double vecino, actual = pk;
  int k = indice;
  while (f.Pk(k - 1, &vecino) && Iguales(vecino, actual)) {
    actual = vecino;
    --k;
  }
  *primero = k;
  actual = pk;
  k = indice;
  while (f.Pk(k + 1, &vecino) && Iguales(vecino, actual)) {
    actual = vecino;
    ++k;
  }
  *ultimo = k;
  return 1;
}

bool EnLado(double desplazamiento, int lado) {
  switch (lado) {
    case LADO_IZQUIERDO:
      return desplazamiento < 0.0;
    case LADO_DERECHO:
      return desplazamiento > 0.0;
    case LADO_EJE:
      return desplazamiento == 0.0;
    default:
      return false;
  }
}

int RegistroPkCodigoLado(const CFicheroSecciones& f, double pk, const char* codigo, int lado,
                         RegPuntoSeccionSimple* encontrado, int* indice) {
  int k = 0;
  int primero, ultimo;
  if (!BinariaPk(f, pk, &k, 0, f.NumRegistros() - 1) || !RangoGrupo(f, k, &primero, &ultimo))
    return 0;
  for (int j = primero; j <= ultimo; ++j) {
    if (!f.Leer(j, encontrado)) return 0;
    if (TextosIguales(encontrado->codigo, codigo) && EnLado(encontrado->desplazamiento, lado)) {
      *indice = j;
      return 1;
    }
  }
  return 0;
}

// The next token of the line from *p: its start, ended in place; null when none.
char* Token(char** p, const char* separadores) {
  char* s = *p + std::strspn(*p, separadores);
  if (*s == '\0') {
    *p = s;
    return nullptr;
  }
  char* fin = s + std::strcspn(s, separadores);
  if (*fin != '\0') *fin++ = '\0';
  *p = fin;
  return s;
}

int LeerFloat(const char* texto, float* valor) {
  double v;
  if (texto == nullptr || !LeerNumeroDecimal(texto, &v) || std::fabs(v) > FLT_MAX) return 0;
  *valor = static_cast<float>(v);
  return 1;
}

}  // namespace

int LeerLineaPuntoSeccionSimple(RegPuntoSeccionSimple* registro, char* linea) {
  char* p = linea;
  const char* kBlancos = " \t";
  const char* kConFinal = " \t\r\n";
  char* pk = Token(&p, kBlancos);
  char* desplazamiento = Token(&p, kBlancos);
  char* cota = Token(&p, kConFinal);
  if (!LeerFloat(pk, &registro->pk) || !LeerFloat(desplazamiento, &registro->desplazamiento) ||
      !LeerFloat(cota, &registro->cota))
    return 0;
  char* codigo = Token(&p, kConFinal);
  legado::CopiarAcotado(registro->codigo, MAX_CODIGO_SECCION_SIMPLE + 1, codigo);
  return 1;
}

int FormatearPuntoSeccionSimple(char* linea, const RegPuntoSeccionSimple* registro) {
  char codigo[MAX_CODIGO_SECCION_SIMPLE + 1];
  legado::CopiarAcotado(codigo, sizeof codigo, registro->codigo);
  std::snprintf(linea, TAM_LINEA_SECCION_SIMPLE, "%0.3f %0.3f %0.3f %s",
                static_cast<double>(registro->pk), static_cast<double>(registro->desplazamiento),
                static_cast<double>(registro->cota), codigo);
  return 1;
}

int CompararPuntoSeccionSimple(const void* a, const void* b) {
  const auto& x = *static_cast<const RegPuntoSeccionSimple*>(a);
  const auto& y = *static_cast<const RegPuntoSeccionSimple*>(b);
  if (x.pk != y.pk) return x.pk < y.pk ? -1 : 1;
  if (x.desplazamiento != y.desplazamiento) return x.desplazamiento < y.desplazamiento ? -1 : 1;
  return 0;
}

void IniciarPuntoSeccionSimple(RegPuntoSeccionSimple* registro) {
  registro->pk = registro->desplazamiento = registro->cota = SIN_VALOR_SECCION_SIMPLE;
  registro->codigo[0] = '\0';
}

int LeerPkRegistro(double* pk, const char* fichero, int n) {
  return CFicheroSecciones(fichero).Pk(n, pk);
}

int LeerPrimerYUltimoPk(double* pkFinal, double* pkInicial, const char* fichero) {
  const CFicheroSecciones f(fichero);
  double primero, ultimo;
  if (!f.Pk(0, &primero) || !f.Pk(f.NumRegistros() - 1, &ultimo)) return 0;
  *pkInicial = primero;
  *pkFinal = ultimo;
  return 1;
}

int ComprobarRegistroPk(double pk, const char* fichero, RegPuntoSeccionSimple* registro,
                        int* indice) {
  return PruebaPk(CFicheroSecciones(fichero), pk, registro, *indice) == PRUEBA_PASA ? 1 : 0;
}

int BuscarBinariaPk(double pk, const char* fichero, int* indice, int desde, int hasta) {
  return BinariaPk(CFicheroSecciones(fichero), pk, indice, desde, hasta);
}

int BuscarBinariaPkCodigo(double pk, const char* codigo, const char* fichero, int* indice,
                          int desde, int hasta) {
  const CFicheroSecciones f(fichero);
  return Biseccion(f, pk, indice, desde, hasta, [&](int* i) {
    RegPuntoSeccionSimple r;
    return PruebaPkCodigo(f, pk, codigo, &r, i);
  });
}

int ComprobarRegistroPkCodigo(double pk, const char* codigo, const char* fichero,
                              RegPuntoSeccionSimple* registro, int* indice) {
  return PruebaPkCodigo(CFicheroSecciones(fichero), pk, codigo, registro, indice) == PRUEBA_PASA
             ? 1
             : 0;
}

int BuscarCodigoEnGrupoPk(double pk, const char* codigo, const char* fichero, int* indice) {
  return CodigoEnGrupo(CFicheroSecciones(fichero), pk, codigo, indice);
}

int BuscarBinariaPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                  int* indice, int desde, int hasta) {
  const CFicheroSecciones f(fichero);
  return Biseccion(f, pk, indice, desde, hasta, [&](int* i) {
    RegPuntoSeccionSimple r;
    return PruebaPkDesplazamiento(f, pk, desplazamiento, &r, i);
  });
}

int ComprobarRegistroPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                      RegPuntoSeccionSimple* registro, int* indice) {
  return PruebaPkDesplazamiento(CFicheroSecciones(fichero), pk, desplazamiento, registro, indice) ==
                 PRUEBA_PASA
             ? 1
             : 0;
}

int RecorrerGrupoPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                  int* indice) {
  return GrupoPkDesplazamiento(CFicheroSecciones(fichero), pk, desplazamiento, indice);
}

int BuscarPkAnteriorDistinto(const char* fichero, int indice, int* indiceAnterior,
                             double* pkAnterior) {
  return PkDistinto(CFicheroSecciones(fichero), indice, -1, indiceAnterior, pkAnterior);
}

int BuscarPkSiguienteDistinto(const char* fichero, int indice, int* indiceSiguiente,
                              double* pkSiguiente) {
  return PkDistinto(CFicheroSecciones(fichero), indice, 1, indiceSiguiente, pkSiguiente);
}

int BuscarPksVecinos(const char* fichero, double pk, double* pkAnterior, double* pkSiguiente) {
  *pkAnterior = *pkSiguiente = SIN_PK_VECINO;
  const CFicheroSecciones f(fichero);
  int k = -1;
  if (BinariaPk(f, pk, &k, 0, f.NumRegistros() - 1)) {
    int otro;
    const int anterior = PkDistinto(f, k, -1, &otro, pkAnterior);
    const int siguiente = PkDistinto(f, k, 1, &otro, pkSiguiente);
    return anterior && siguiente;
  }
  double probado;
  if (!f.Pk(k, &probado)) return 0;
  // From the last record tested, walk towards pk's other side.
  const double pkf = ComoFloat(pk);
  const int paso = probado > pkf ? -1 : 1;
  double visitado = probado, otro;
  for (int j = k + paso; f.Pk(j, &otro); j += paso) {
    if (paso < 0 ? otro < pkf : otro > pkf) {
      *pkAnterior = paso < 0 ? otro : visitado;
      *pkSiguiente = paso < 0 ? visitado : otro;
      return 1;
    }
    visitado = otro;
  }
  return 0;
}

int ObtenerRangoGrupoPk(const char* fichero, int indice, int* primero, int* ultimo) {
  return RangoGrupo(CFicheroSecciones(fichero), indice, primero, ultimo);
}

int BuscarRegistroPkCodigoLado(double pk, const char* codigo, int lado, const char* fichero,
                               int* indice) {
  RegPuntoSeccionSimple r;
  return RegistroPkCodigoLado(CFicheroSecciones(fichero), pk, codigo, lado, &r, indice);
}

int ObtenerDesplazamientoYCotaCodigo(double* desplazamiento, double* cota, const char* fichero,
                                     double pk, const char* codigo, int lado) {
  if (!ExisteFichero(fichero)) return 0;
  RegPuntoSeccionSimple r;
  int k;
  if (!RegistroPkCodigoLado(CFicheroSecciones(fichero), pk, codigo, lado, &r, &k)) return 0;
  *desplazamiento = r.desplazamiento;
  *cota = r.cota;
  return 1;
}

int CalcularPuntoCodigoSeccion(RegPunto3D* punto, double* desplazamiento, const char* fichero,
                               const char* ficheroEje, double pk, int lado, const char* codigo,
                               double desplazamientoExtra) {
  RegPuntoSeccionSimple r;
  int k;
  if (!RegistroPkCodigoLado(CFicheroSecciones(fichero), pk, codigo, lado, &r, &k)) return 0;
  const double d = r.desplazamiento + desplazamientoExtra;
  RegPunto3D p{};
  if (!CalcularPuntoEnPkFicheroEje(&p, ficheroEje, pk, d)) return 0;
  p.Z = r.cota;
  *punto = p;
  *desplazamiento = d;
  return 1;
}
