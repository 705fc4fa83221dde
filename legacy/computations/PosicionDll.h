// The binding of a position-device library: a library loaded at run time (no deliverable
// of the system provides one) whose entries start and stop it, connect it to a port,
// read a position and report its model and state. Each operation looks its entry up by
// name at every call and answers false when the entry is missing.
//
// The entries' C declarations (every one returns a BOOL whose low byte is the answer):
//   BOOL Iniciar(void); BOOL Terminar(void);
//   BOOL Conectar(int puerto, int velocidad, int bitsDatos, int paridad, int bitsParada,
//                 int controlFlujo, bool nmea, int segundosEspera);
//   BOOL Desconectar(int puerto);
//   BOOL LeerPosicion(double* latitud, double* longitud, double* altura, double* precisionH,
//                     double* precisionV, int* calidad, int* satelites, double* rumbo,
//                     double* velocidad, unsigned* segundosDia);
//   BOOL SetPuertoTerminal(int puerto); BOOL GetPuertoTerminal(int* puerto, int* velocidad);
//   BOOL SetModeloActual(int modelo); BOOL GetModeloActual(int* modelo);
//   BOOL SegundosSinRecibirDatos(int* segundos); BOOL GetMarcaModelo(int* marca);
//   BOOL EsConfigurable(void); BOOL InicializarVarGenericas(void);
//   BOOL SegundosSinRecibirPosicion(int* segundos);
// Pointers are passed as pointers (whole on a 64-bit system); the library writes through
// the out arguments it is given and ignores a null one.
#pragma once

#include "tools/tablas/BibliotecaDll.h"

class CPosicionDll : public CBibliotecaDll {
 public:
  bool Iniciar() const;
  bool Terminar() const;
  bool Conectar(int puerto, int velocidad, int bitsDatos, int paridad, int bitsParada,
                int controlFlujo, bool nmea, int segundosEspera) const;
  bool Desconectar(int puerto) const;
  bool LeerPosicion(double* latitud, double* longitud, double* altura, double* precisionH,
                    double* precisionV, int* calidad, int* satelites, double* rumbo,
                    double* velocidad, unsigned* segundosDia) const;
  bool SetPuertoTerminal(int puerto) const;
  bool GetPuertoTerminal(int* puerto) const;
  bool GetPuertoTerminal(int* puerto, int* velocidad) const;
  bool SetModeloActual(int modelo) const;
  bool GetModeloActual(int* modelo) const;
  bool SegundosSinRecibirDatos(int* segundos) const;
  bool GetMarcaModelo(int* marca) const;
  bool EsConfigurable() const;
  bool InicializarVarGenericas() const;
  bool SegundosSinRecibirPosicion(int* segundos) const;

 private:
  // The entry cast to its declaration and called; false when it is missing.
  template <typename... Argumentos>
  bool Llamar(const char* nombre, Argumentos... argumentos) const;
};
