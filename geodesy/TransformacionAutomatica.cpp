#include "geodesy/TransformacionAutomatica.h"

namespace {

// The automatic choice covers up to this many pairs.
constexpr int kMaxParesAutomatica = 100;
// The block size the chosen kinds are built with.
constexpr int kTamBloqueElegida = 100;

}  // namespace

CTransformacionAutomatica::~CTransformacionAutomatica() {
  delete traslacion;
  delete helmert2D;
  delete sieteParametros;
}

int CTransformacionAutomatica::ElegirTipo() const {
  const int c = ObtenerNumElementos();
  if (c < 1 || c > kMaxParesAutomatica) return -1;
  if (c == 1) return TIPO_TRASLACION;
  if (c == 2) return TIPO_HELMERT_2D;
  return Par(0).origen.Z > 0.0 ? TIPO_SIETE_PARAMETROS : TIPO_HELMERT_2D;
}

int CTransformacionAutomatica::Calcular() {
  const int tipo = ElegirTipo();
  if (tipo < 0) {
    // No kind for these pairs: an earlier fit must not be applied in their place.
    elegida = nullptr;
    return 0;
  }
  CTransformacionPares* nueva = nullptr;
  switch (tipo) {
    case TIPO_TRASLACION:
      delete traslacion;
      traslacion = new CTransformacionTraslacion();
      nueva = traslacion;
      break;
    case TIPO_HELMERT_2D:
      delete helmert2D;
      helmert2D = new CTransformacionHelmert2D(kTamBloqueElegida);
      nueva = helmert2D;
      break;
    default:
      delete sieteParametros;
      sieteParametros = new CTransformacionSieteParametros(kTamBloqueElegida);
      nueva = sieteParametros;
      break;
  }
  for (int i = 0; i < ObtenerNumElementos(); ++i) nueva->Anadir(Par(i));
  elegida = nueva;
  return nueva->Calcular();
}

int CTransformacionAutomatica::Aplicar(const RegPunto3D* origen, RegPunto3D* destino) {
  if (elegida == nullptr || !elegida->calculada) return 0;
  return elegida->Aplicar(origen, destino);
}

CTransformacionAutomatica& g_TransformacionAutomatica() {
  static CTransformacionAutomatica automatica;
  return automatica;
}

int AjustarTransformacionAutomatica(double* errorMedio,
                                    CVectorBloques<CParTransformacion3D> pares) {
  CTransformacionAutomatica& automatica = g_TransformacionAutomatica();
  automatica.VaciarPares();
  for (int i = 0; i < pares.ObtenerNumElementos(); ++i) {
    automatica.Anadir(*pares.ObtenerElementoExistente(i));
  }
  if (!automatica.Calcular()) return 0;
  *errorMedio = automatica.elegida->errorMedioCuadratico;
  return 1;
}

int AplicarTransformacionAutomatica(const RegPunto3D* origen, RegPunto3D* destino) {
  return g_TransformacionAutomatica().Aplicar(origen, destino);
}
