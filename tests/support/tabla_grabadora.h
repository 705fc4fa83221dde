// A table object for the grid library's tests: it records every call-back the library
// makes (in order, with its arguments) and can run a step of the test's own inside a
// call-back, as a program's table calls the library back. The module binding loads the
// real Celdex.so from the test's program folder and calls its entries by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gridlib/InterfazRejilla.h"
#include "platform/base/modules.h"

namespace testsupport {

class TablaGrabadora : public CTablaRejilla {
 public:
  TablaGrabadora();  // the catalogues of the program folder
  ~TablaGrabadora() = default;

  void BorrarFila(int fila) override;
  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  void EjecutarAccionFila(int fila, int accion) override;
  void SeleccionarFila(int fila) override;
  unsigned char TieneFilas() override;
  void ElegirFila(int fila) override;
  void EjecutarOpcionMenuTitulo() override;

  // The calls so far, as "BorrarFila(1)", "FijarCelda(0,1,2.500)", ..., and forgets them.
  std::vector<std::string> Tomar();
  // The calls so far without the taps (SeleccionarFila) and the questions (TieneFilas).
  std::vector<std::string> TomarCambios();

  bool tieneFilas = true;
  // Run after each call-back is recorded, with its record.
  std::function<void(const std::string&)> alLlamar;

 private:
  void Anotar(const std::string& llamada);
  std::vector<std::string> llamadas_;
};

// The grid library loaded by its plain name, its entries called by name.
class ModuloCeldex {
 public:
  ModuloCeldex() = default;
  ~ModuloCeldex() { Liberar(); }
  ModuloCeldex(const ModuloCeldex&) = delete;
  ModuloCeldex& operator=(const ModuloCeldex&) = delete;

  bool Cargar();
  void Liberar();
  HMODULE Modulo() const { return modulo_; }
  FARPROC Entrada(const char* nombre) const;

  // The entry of that name called with the arguments; the entry must exist.
  template <typename Fn, typename... Args>
  auto Llamar(const char* nombre, Args... args) const {
    auto fn = reinterpret_cast<Fn>(Entrada(nombre));
    return fn(args...);
  }
  void Iniciar(CTablaRejilla* tabla) const;
  void Texto(const char* entrada, const char* texto) const;   // Campos, SetEtiqueta, ...
  void Byte(const char* entrada, unsigned char valor) const;  // the switches, MostrarGrid
  void Entero(const char* entrada, int valor) const;          // CampoBusqueda, ...
  int NumDeFilas(int filas) const;
  void RellenarGrid(int fila, int columna, const char* texto, const char* fuente = "") const;
  void RellenarCombos(int columna, const char* opciones, int estilo) const;
  void ActualizarCelda(int fila, int columna, const char* texto, const char* fuente = "") const;
  void ActivarBoton(int mostrar, const char* titulo) const;
  int TerminarGrid() const;

 private:
  HMODULE modulo_ = nullptr;
};

}  // namespace testsupport
