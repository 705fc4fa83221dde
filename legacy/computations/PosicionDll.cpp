#include "legacy/computations/PosicionDll.h"

template <typename... Argumentos>
bool CPosicionDll::Llamar(const char* nombre, Argumentos... argumentos) const {
  using Entrada = int (*)(Argumentos...);
  auto entrada = reinterpret_cast<Entrada>(ObtenerFuncion(nombre));
  if (entrada == nullptr) return false;
  // The answer is the low byte of the BOOL.
  return (entrada(argumentos...) & 0xFF) != 0;
}

bool CPosicionDll::Iniciar() const {
  return Llamar("Iniciar");
}
bool CPosicionDll::Terminar() const {
  return Llamar("Terminar");
}
bool CPosicionDll::Conectar(int puerto, int velocidad, int bitsDatos, int paridad, int bitsParada,
                            int controlFlujo, bool nmea, int segundosEspera) const {
  return Llamar("Conectar", puerto, velocidad, bitsDatos, paridad, bitsParada, controlFlujo, nmea,
                segundosEspera);
}
bool CPosicionDll::Desconectar(int puerto) const {
  return Llamar("Desconectar", puerto);
}
bool CPosicionDll::LeerPosicion(double* latitud, double* longitud, double* altura,
                                double* precisionH, double* precisionV, int* calidad,
                                int* satelites, double* rumbo, double* velocidad,
                                unsigned* segundosDia) const {
  return Llamar("LeerPosicion", latitud, longitud, altura, precisionH, precisionV, calidad,
                satelites, rumbo, velocidad, segundosDia);
}
bool CPosicionDll::SetPuertoTerminal(int puerto) const {
  return Llamar("SetPuertoTerminal", puerto);
}
bool CPosicionDll::GetPuertoTerminal(int* puerto) const {
  return GetPuertoTerminal(puerto, nullptr);
}
bool CPosicionDll::GetPuertoTerminal(int* puerto, int* velocidad) const {
  return Llamar("GetPuertoTerminal", puerto, velocidad);
}
bool CPosicionDll::SetModeloActual(int modelo) const {
  return Llamar("SetModeloActual", modelo);
}
bool CPosicionDll::GetModeloActual(int* modelo) const {
  return Llamar("GetModeloActual", modelo);
}
bool CPosicionDll::SegundosSinRecibirDatos(int* segundos) const {
  return Llamar("SegundosSinRecibirDatos", segundos);
}
bool CPosicionDll::GetMarcaModelo(int* marca) const {
  return Llamar("GetMarcaModelo", marca);
}
bool CPosicionDll::EsConfigurable() const {
  return Llamar("EsConfigurable");
}
bool CPosicionDll::InicializarVarGenericas() const {
  return Llamar("InicializarVarGenericas");
}
bool CPosicionDll::SegundosSinRecibirPosicion(int* segundos) const {
  return Llamar("SegundosSinRecibirPosicion", segundos);
}
