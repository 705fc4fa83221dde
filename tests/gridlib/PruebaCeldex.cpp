#include "tests/gridlib/PruebaCeldex.h"

#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/ui/automation.h"

namespace pruebas_celdex {

using testsupport::ScriptedUser;

void CeldexTest::SetUp() {
  ScreenTest::SetUp();
  std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
  ASSERT_TRUE(modulo.Cargar());
}

void CeldexTest::TearDown() {
  modulo.Liberar();
  ScreenTest::TearDown();
}

void CeldexTest::Llenar(const char* columnas, const Filas& filas, int teclado, const char* etiqueta,
                        const char* fichero) {
  modulo.Iniciar(&tabla);
  modulo.Texto("SetEtiqueta", etiqueta);
  modulo.Entero("SetEstadoTeclado", teclado);
  modulo.Entero("CampoBusqueda", 0);
  modulo.Texto("Campos", columnas);
  modulo.NumDeFilas(static_cast<int>(filas.size()) + 1);
  modulo.Texto("NombreFichero", fichero);
  for (std::size_t i = 0; i < filas.size(); ++i) {
    for (std::size_t j = 0; j < filas[i].size(); ++j) {
      modulo.RellenarGrid(static_cast<int>(i) + 1, static_cast<int>(j), filas[i][j].c_str());
    }
  }
}

HWND EsperarVentana(ScriptedUser& u) {
  return u.WaitForTemplate(IDD_REJILLA);
}

HWND Rejilla(ScriptedUser& u) {
  HWND ventana = EsperarVentana(u);
  return ventana ? GetDlgItem(ventana, IDC_REJILLA) : nullptr;
}

CGridCtrl* Grid(HWND rejilla) {
  return GridFromHandle(rejilla);
}

std::string TextoCelda(ScriptedUser& u, int fila, int columna) {
  HWND r = Rejilla(u);
  std::string texto;
  u.OnUi([&] {
    if (CGridCtrl* g = Grid(r)) texto = std::string(g->GetItemText(fila, columna));
  });
  return texto;
}

void TocarCelda(ScriptedUser& u, int fila, int columna) {
  HWND r = Rejilla(u);
  RECT celda{};
  bool visible = false;
  u.OnUi([&] {
    if (CGridCtrl* g = Grid(r)) {
      g->EnsureVisible(fila, columna);
      visible = g->GetCellRect(fila, columna, &celda) != FALSE;
    }
  });
  if (!visible) {
    u.Fail("cell " + std::to_string(fila) + "," + std::to_string(columna) + " not shown");
    return;
  }
  u.TapClient(r, (celda.left + celda.right) / 2, (celda.top + celda.bottom) / 2);
}

void EditarCelda(ScriptedUser& u, int fila, int columna, const std::string& texto) {
  TocarCelda(u, fila, columna);
  TocarCelda(u, fila, columna);
  HWND r = Rejilla(u);
  u.WaitFor([&] { return Grid(r) && Grid(r)->IsEditing(); }, "the cell's editor");
  // The editor opens with its text selected: typing replaces it, back-space empties it.
  if (texto.empty()) {
    u.PressKey(VK_BACK);
  } else {
    u.Type(texto);
  }
  u.PressKey(VK_RETURN);
  u.WaitFor([&] { return Grid(r) && !Grid(r)->IsEditing(); }, "the end of the edit");
}

void Seleccionar(ScriptedUser& u, int fila1, int columna1, int fila2, int columna2) {
  HWND r = Rejilla(u);
  u.OnUi([&] {
    Grid(r)->SetFocusCell(fila1, columna1);
    Grid(r)->SetSelectedRange(fila1, columna1, fila2, columna2);
  });
}

void Aceptar(ScriptedUser& u) {
  RECT r{};
  GetWindowRect(EsperarVentana(u), &r);
  u.TapAt(r.right - 18, r.top + 10);
}

void Cancelar(ScriptedUser& u) {
  RECT r{};
  GetWindowRect(EsperarVentana(u), &r);
  u.TapAt(r.left + 18, r.top + 10);
}

void MenuTitulo(ScriptedUser& u) {
  RECT r{};
  GetWindowRect(EsperarVentana(u), &r);
  u.TapAt(r.left + 39 + 18, r.top + 10);
}

void EscribirEnTeclado(ScriptedUser& u, const std::string& texto) {
  HWND teclado = u.WaitForTemplate(546);
  // Taps in the first 300 ms of the keyboard are ignored.
  u.EndStartGuards();
  // The portrait key set: the index of each key, 8 to a row of 29 pixels, 36 between rows.
  auto indice = [](char c) -> int {
    if (c >= '1' && c <= '4') return 40 + (c - '1');
    if (c >= '5' && c <= '8') return 48 + (c - '5');
    if (c == '9') return 56;
    if (c == '0') return 57;
    if (c == '.') return 58;
    if (c == '-') return 59;
    if (c >= 'a' && c <= 'n') return 8 + (c - 'a');
    if (c >= 'o' && c <= 'z') return 8 + (c - 'a') + 1;  // after the n-tilde
    return -1;
  };
  auto tocar = [&](int i) { u.TapClient(teclado, 2 + (i % 8) * 29 + 13, 29 + (i / 8) * 36 + 13); };
  for (char c : texto) {
    const int i = indice(c);
    if (i < 0) {
      u.Fail(std::string("no key for ") + c);
      return;
    }
    tocar(i);
  }
  tocar(7);  // OK
}

std::string Mensaje(int grupo, int indice) {
  return ObtenerMensaje(0, grupo, indice);
}

}  // namespace pruebas_celdex
