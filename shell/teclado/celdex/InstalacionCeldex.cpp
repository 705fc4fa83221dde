// The grid library's build of the program's on-screen keyboard: the same keys, layout and
// behaviour on the library's template and with its colours, installed behind the library's
// keyboard entry when the module Celdex (or a test program of the library) is loaded. The
// module has its own copy of the keyboard: its shift state and off-screen picture never
// mix with the program's.
#include "gridlib/framework/TecladoCeldex.h"
#include "shell/teclado/DlgTecladoPantalla.h"

namespace {

const EsquemaTeclado& EsquemaTecladoCeldex() {
  static const EsquemaTeclado esquema{
      .plantilla = IDD_TECLADO_CELDEX,
      .superficie = RGB(255, 255, 255),
      .cancelar = {RGB(242, 13, 0), RGB(255, 255, 255)},
      .aceptar = {RGB(102, 169, 0), RGB(255, 255, 255)},
      .edicion = {RGB(253, 216, 66), RGB(255, 255, 255)},
      .cifra = {RGB(102, 197, 255), RGB(0, 0, 0)},
      .letra = {RGB(189, 189, 189), RGB(0, 0, 0)},
      .simbolo = {RGB(174, 174, 174), RGB(0, 0, 0)},
      .pulsada = {RGB(255, 255, 255), RGB(0, 0, 0)},
  };
  return esquema;
}

int EditarConTecladoCeldex(CString& texto) {
  CDlgTecladoPantalla teclado(EsquemaTecladoCeldex());
  teclado.FijarTexto(texto);
  if (teclado.Ejecutar() != IDOK) return 2;
  texto = teclado.Texto();
  return 1;
}

const bool kTecladoInstalado = [] {
  FijarTecladoCeldex(&EditarConTecladoCeldex, &ReiniciarEstadoTeclado);
  return true;
}();

}  // namespace
