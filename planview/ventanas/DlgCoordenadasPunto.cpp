// "Coordenadas del Punto": template resources/dialogos/CoordenadasPunto.rc.
#include "planview/ventanas/DlgCoordenadasPunto.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/DibujoPuntos.h"

namespace {

std::string Coordenada(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return texto;
}

}  // namespace

CDlgCoordenadasPunto::CDlgCoordenadasPunto(CWnd* padre) : CDlgBase(IDD_COORDENADAS_PUNTO, padre) {}

void CDlgCoordenadasPunto::FijarPunto(const RegPunto& punto) {
  Fijar(0, punto.nombre, punto.codigo, punto.x, punto.y, punto.z);
}

void CDlgCoordenadasPunto::FijarBase(const RegBase& base) {
  Fijar(1, base.nombre, base.descripcion, base.x, base.y, base.z);
}

void CDlgCoordenadasPunto::Fijar(int nuevoModo, const char* nombre, const char* texto, double cx,
                                 double cy, double cz) {
  modo = nuevoModo;
  char* destino = modo == 1 ? nombreBase : nombrePunto;
  std::snprintf(destino, 256, "%s", nombre);
  std::snprintf(codigo, sizeof codigo, "%s", texto);
  x = cx;
  y = cy;
  z = cz;
}

BOOL CDlgCoordenadasPunto::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(modo == 1 ? "Información de la Base" : "Información del Punto");
  CDlgBase::OnInitDialog();
  const char* nombre = modo == 1 ? nombreBase : nombrePunto;
  if (nombre[0] != '\0') {
    textos[0] = nombre;
    textos[1] = Coordenada(x);
    textos[2] = Coordenada(y);
    textos[3] = Coordenada(z);
    textos[4] = codigo;
  }
  SetWindowText(ObtenerMensaje(0, 2, 6));
  SetDlgItemText(IDC_ETIQUETA_COORD_X, ObtenerMensaje(0, 2, 7));
  SetDlgItemText(IDC_ETIQUETA_COORD_Y, ObtenerMensaje(0, 2, 8));
  SetDlgItemText(IDC_ETIQUETA_COORD_Z, ObtenerMensaje(0, 2, 9));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 71));
  SetDlgItemText(IDC_ETIQUETA_NUMERO, ObtenerMensaje(0, 1, 85));
  const int valores[] = {IDC_VALOR_NOMBRE, IDC_VALOR_X, IDC_VALOR_Y, IDC_VALOR_Z, IDC_VALOR_CODIGO};
  for (int i = 0; i < 5; ++i) SetDlgItemText(valores[i], textos[i].c_str());
  return TRUE;
}
