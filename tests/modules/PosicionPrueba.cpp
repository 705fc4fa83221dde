// A position-device library for the binding's tests: every entry but SegundosSinRecibirPosicion
// and EsConfigurable, each writing what it was given into its out arguments (so that a
// pointer cut to 32 bits would crash or miss) and answering with a BOOL whose upper
// bytes are set, to show that only the low byte counts.
#define POSICION_PRUEBA extern "C" __attribute__((visibility("default")))

namespace {

int g_puerto = 0;
int g_modelo = 0;
int g_conexion[8] = {};

// True in the low byte, garbage above it.
constexpr int CIERTO = 0x7F000001;
// False in the low byte, garbage above it.
constexpr int FALSO = 0x7F000100;

}  // namespace

POSICION_PRUEBA int Iniciar() {
  return CIERTO;
}
POSICION_PRUEBA int Terminar() {
  return FALSO;
}
POSICION_PRUEBA int Conectar(int a, int b, int c, int d, int e, int f, bool nmea, int g) {
  const int v[8] = {a, b, c, d, e, f, nmea ? 1 : 0, g};
  for (int i = 0; i < 8; ++i) g_conexion[i] = v[i];
  return CIERTO;
}
POSICION_PRUEBA int Desconectar(int puerto) {
  return puerto == g_conexion[0] ? CIERTO : FALSO;
}
POSICION_PRUEBA int LeerPosicion(double* lat, double* lon, double* alt, double* ph, double* pv,
                                 int* calidad, int* satelites, double* rumbo, double* velocidad,
                                 unsigned* segundos) {
  *lat = 40.4168;
  *lon = -3.7038;
  *alt = 667.25;
  *ph = 0.012;
  *pv = 0.021;
  *calidad = 4;
  *satelites = 11;
  *rumbo = 123.5;
  *velocidad = 1.25;
  *segundos = 45296u;
  return CIERTO;
}
POSICION_PRUEBA int SetPuertoTerminal(int puerto) {
  g_puerto = puerto;
  return CIERTO;
}
POSICION_PRUEBA int GetPuertoTerminal(int* puerto, int* velocidad) {
  *puerto = g_puerto;
  if (velocidad) *velocidad = 38400;
  return CIERTO;
}
POSICION_PRUEBA int SetModeloActual(int modelo) {
  g_modelo = modelo;
  return CIERTO;
}
POSICION_PRUEBA int GetModeloActual(int* modelo) {
  *modelo = g_modelo;
  return CIERTO;
}
POSICION_PRUEBA int SegundosSinRecibirDatos(int* segundos) {
  *segundos = 3;
  return CIERTO;
}
POSICION_PRUEBA int GetMarcaModelo(int* marca) {
  *marca = 77;
  return CIERTO;
}
POSICION_PRUEBA int InicializarVarGenericas() {
  g_puerto = g_modelo = 0;
  return CIERTO;
}
