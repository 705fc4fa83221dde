#include "gridlib/framework/TecladoCeldex.h"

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

int EditarConTeclado(CString& texto) {
  CDlgTecladoPantalla teclado(EsquemaTecladoCeldex());
  teclado.FijarTexto(texto);
  if (teclado.Ejecutar() != IDOK) return 2;
  texto = teclado.Texto();
  return 1;
}
