// What the grid library's screen tests share: the module loaded as the program loads it,
// a recording table, a display filled in the program's order, and the scripted user's
// reach into the window's grid.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/gridctrl.h"
#include "resources/celdex/Rejilla.h"
#include "tests/support/tabla_grabadora.h"
#include "tests/support/ui/ScriptedUser.h"

namespace pruebas_celdex {

using Filas = std::vector<std::vector<std::string>>;

// Points, as a table of the program shows them: a name that must be there and not repeat,
// X and Y with 3 decimals (X must be there), a free code text that may stay empty.
constexpr const char* kColumnasPuntos =
    "Nombre;0;0;0;1;0;0;0;X;0;1;3;1;0;1;0;Y;0;1;3;1;1;1;0;Codigo;0;0;0;1;1;1;1;";

inline Filas PuntosEjemplo() {
  return {{"P1", "100.000", "200.000", "EJE"},
          {"P2", "110.000", "210.000", "BORDE"},
          {"P3", "120.000", "220.000", ""},
          {"P4", "130.000", "230.000", "EJE"}};
}

class CeldexTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program's sequence up to MostrarGrid: Iniciar, SetEtiqueta, the keyboard state,
  // CampoBusqueda 0, Campos, NumDeFilas, NombreFichero and every cell in order.
  void Llenar(const char* columnas, const Filas& filas, int teclado = 0,
              const char* etiqueta = "PUNTOS_ZQ", const char* fichero = "obra1.pun");
  void Mostrar(bool soloVer = false) { modulo.Byte("MostrarGrid", soloVer ? 1 : 0); }

  testsupport::ModuloCeldex modulo;
  testsupport::TablaGrabadora tabla;
};

// ---- Steps of the scripted user ----
HWND EsperarVentana(testsupport::ScriptedUser& u);
HWND Rejilla(testsupport::ScriptedUser& u);
CGridCtrl* Grid(HWND rejilla);
std::string TextoCelda(testsupport::ScriptedUser& u, int fila, int columna);
void TocarCelda(testsupport::ScriptedUser& u, int fila, int columna);
// Two taps: the focus, then the editor (keyboard off); the text typed over the cell's (an
// empty text empties the cell), then Enter.
void EditarCelda(testsupport::ScriptedUser& u, int fila, int columna, const std::string& texto);
void Seleccionar(testsupport::ScriptedUser& u, int fila1, int columna1, int fila2, int columna2);
void Aceptar(testsupport::ScriptedUser& u);
void Cancelar(testsupport::ScriptedUser& u);
void MenuTitulo(testsupport::ScriptedUser& u);
// On the library's keyboard (portrait, 8 keys a row): waits for it to take the pen, then
// taps the keys of the text (digits, ".", "-" and letters a to z) and its OK key.
void EscribirEnTeclado(testsupport::ScriptedUser& u, const std::string& texto);
// The catalogue's text, as the library shows it.
std::string Mensaje(int grupo, int indice);

}  // namespace pruebas_celdex
