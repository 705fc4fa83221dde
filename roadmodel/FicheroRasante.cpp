#include "roadmodel/FicheroRasante.h"

#include <cmath>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "project/RegistrosFichero.h"
#include "roadmodel/Rasante.h"

namespace {

// The vertices of a file in a table of ContarRegistros + 1 (the callers' size), freed
// with the object.
class TablaVertices {
 public:
  TablaVertices() = default;
  ~TablaVertices() { LiberarMemoria(tabla); }
  TablaVertices(const TablaVertices&) = delete;
  TablaVertices& operator=(const TablaVertices&) = delete;

  // Room for n vertices and one more; 0 after the allocation's own box.
  int Reservar(int n) {
    tabla = static_cast<RegVerticeRasante*>(ReservarMemoria(n + 1, sizeof(RegVerticeRasante)));
    return tabla ? 1 : 0;
  }

  RegVerticeRasante* tabla = nullptr;
};

}  // namespace

int ObtenerCotaRasanteEnPk(const char* ruta, double pk, double* cota, int avisar) {
  const int n = ContarRegistros(ruta);
  TablaVertices vertices;
  int correcto = 0;
  if (n >= 0) {
    if (!vertices.Reservar(n)) return 0;
    correcto = LeerTablaVerticesRasante(vertices.tabla, ruta) &&
               CalcularCotaRasanteEnPk(n, vertices.tabla, pk, cota);
  }
  if (!correcto && avisar) MostrarMensajeError(ObtenerMensaje(0, 5, 61));
  return correcto;
}

int CalcularPendienteRasanteEnPkFichero(double* pendiente, const char* ruta, double pk) {
  *pendiente = 0.0;
  const int n = ContarRegistros(ruta);
  if (n < 0) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 62));
    return 0;
  }
  TablaVertices vertices;
  if (!vertices.Reservar(n)) return 0;
  for (int i = 0; i < n; ++i) {
    if (!LeerRegistro(ruta, TIPO_FICHERO_RASANTE, &vertices.tabla[i], i)) {
      MostrarMensajeError(ObtenerMensaje(0, 5, 62));
      return 0;
    }
  }
  return CalcularPendienteRasanteEnPk(pendiente, vertices.tabla, n, pk);
}

int LeerPrimerYUltimoVerticeRasante(const char* ruta, double* pkInicial, double* pkFinal) {
  const int n = ContarRegistros(ruta);
  if (n <= 0) return 0;
  RegVerticeRasante primero, ultimo;
  if (!LeerRegistro(ruta, TIPO_FICHERO_RASANTE, &primero, 0) ||
      !LeerRegistro(ruta, TIPO_FICHERO_RASANTE, &ultimo, n - 1))
    return 0;
  *pkInicial = primero.pk;
  *pkFinal = ultimo.pk;
  return 1;
}

int CompararCotaRasante(const char* ruta, double pk, const RegPunto3D& punto) {
  constexpr double kIgualdad = 0.0001;  // metres: heights this close are level
  double cota;
  if (!ObtenerCotaRasanteEnPk(ruta, pk, &cota, 1)) return 0;
  if (std::fabs(punto.Z - cota) <= kIgualdad) return 2;
  return punto.Z < cota ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Vertical-curve type of a vertical alignment file

namespace {

// The file keeps three decimals, so a stored value lies within half a unit of the
// third decimal of the value it was computed as.
constexpr double PRECISION_GUARDADA = 0.0005;

// 1 when a value recomputed from the file reproduces the value stored with three
// decimals (allowing for binary rounding).
bool ReproduceGuardado(double calculado, double guardado) {
  return std::fabs(calculado - guardado) <=
         PRECISION_GUARDADA + 1e-9 * std::fmax(1.0, std::fabs(guardado));
}

// 1 when the curve type `parabolico` gives vertex i the tangent and fifth value stored.
bool TipoReproduceVertice(const RegVerticeRasante* tabla, int n, int i, int parabolico,
                          const RegVerticeRasante& guardado) {
  double tangente, quintoValor;
  return CalcularValoresAcuerdo(tabla, n, i, parabolico, &tangente, &quintoValor) &&
         ReproduceGuardado(tangente, guardado.tangente) &&
         ReproduceGuardado(quintoValor, guardado.quintoValor);
}

}  // namespace

int DetectarTipoAcuerdoRasante(const char* fichero) {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  const int n = ContarRegistros(fichero);
  if (n < 3) return 0;
  int conAcuerdo = -1;
  RegVerticeRasante guardado;
  for (int i = 1; i <= n - 2 && conAcuerdo < 0; ++i) {
    if (!LeerRegistro(fichero, TIPO_FICHERO_RASANTE, &guardado, i)) return 0;
    if (guardado.parametro != 0.0) conAcuerdo = i;
  }
  if (conAcuerdo < 0) return 0;
  auto* tabla = static_cast<RegVerticeRasante*>(ReservarMemoria(n + 1, sizeof(RegVerticeRasante)));
  if (!tabla) return 0;
  int resultado = 0;
  if (LeerTablaVerticesRasante(tabla, fichero)) {
    resultado = 1;
    RegConfiguracion configuracion = g_Configuracion.Copia();
    const int parabolico = configuracion.acuerdoParabolico != 0;
    // The type changes only when the other type explains the stored values and the
    // configured one does not; values that neither reproduces leave the setting.
    if (!TipoReproduceVertice(tabla, n, conAcuerdo, parabolico, guardado) &&
        TipoReproduceVertice(tabla, n, conAcuerdo, !parabolico, guardado)) {
      configuracion.acuerdoParabolico = parabolico ? 0 : 1;
      if (GuardarConfiguracion(configuracion)) {
        g_Configuracion.Fijar(configuracion);
      } else {
        MostrarMensajeError(ObtenerMensaje(0, 5, 60));
        resultado = 0;
      }
    }
  }
  LiberarMemoria(tabla);
  return resultado;
}
