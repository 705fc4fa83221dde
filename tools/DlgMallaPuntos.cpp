// The grid of points: template resources/dialogos/MallaPuntos.rc.
#include "tools/DlgMallaPuntos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/SeleccionFichero.h"
#include "resources/dialogos/MallaPuntos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"

// Generates a grid of points from a start, an end, a row count and a cell size, and writes it to
// the file given by FijarFicheroMalla. Picks and the optional outline are gathered in members as
// buttons are pressed, while the numbers and the staggered option are read from the controls only
// in OnOK. OnOK validates everything, numbers the points from the file's next name, generates and
// saves, and leaves the dialog open on any failure. ComandoMallaPuntos asks for the file first, so
// the path is set before the dialog runs.
CDlgMallaPuntos::CDlgMallaPuntos(CWnd* padre) : CDlgBase(IDD_MALLA_PUNTOS, padre) {}

// A null path becomes an empty one, and a path longer than the buffer is cut to fit.
void CDlgMallaPuntos::FijarFicheroMalla(const char* ruta) {
  std::snprintf(ficheroMalla_, sizeof ficheroMalla_, "%s", ruta ? ruta : "");
}

BOOL CDlgMallaPuntos::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 24));
  CDlgBase::OnInitDialog();
  // Rows, cell height and width are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_MALLA_FILAS, IDC_MALLA_ALTO, IDC_MALLA_ANCHO});
  // The outline button stays disabled until its check box is ticked; CambiarUsoContorno enables
  // it.
  GetDlgItem(IDC_MALLA_CONTORNO)->EnableWindow(FALSE);
  SetDlgItemText(IDC_MALLA_ETIQUETA_FILAS, ObtenerMensaje(0, 7, 88));
  SetDlgItemText(IDC_MALLA_GRUPO_CELDA, ObtenerMensaje(0, 7, 89));
  SetDlgItemText(IDC_MALLA_ETIQUETA_ANCHO, ObtenerMensaje(0, 7, 90));
  SetDlgItemText(IDC_MALLA_ETIQUETA_ALTO, ObtenerMensaje(0, 7, 91));
  SetDlgItemText(IDC_MALLA_ETIQUETA_INICIO, ObtenerMensaje(0, 7, 92));
  SetDlgItemText(IDC_MALLA_ETIQUETA_FIN, ObtenerMensaje(0, 7, 93));
  SetDlgItemText(IDC_MALLA_CONTORNO, ObtenerMensaje(0, 7, 94));
  SetDlgItemText(IDC_MALLA_TRESBOLILLOS, ObtenerMensaje(0, 7, 95));
  return TRUE;
}

BOOL CDlgMallaPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_MALLA_ELEGIR_INICIO:
        ElegirExtremo(true);
        break;
      case IDC_MALLA_ELEGIR_FIN:
        ElegirExtremo(false);
        break;
      case IDC_MALLA_USAR_CONTORNO:
        CambiarUsoContorno();
        break;
      case IDC_MALLA_CONTORNO:
        AnadirContorno();
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgMallaPuntos::ElegirExtremo(bool inicio) {
  // A reference, so the assignment after the pick updates inicio_ or fin_ itself. A cancelled pick
  // leaves before that point and changes only the name shown.
  RegPunto3D& extremo = inicio ? inicio_ : fin_;
  const int nombre = inicio ? IDC_MALLA_NOMBRE_INICIO : IDC_MALLA_NOMBRE_FIN;
  RegPunto punto{};
  punto.x = extremo.X;
  punto.y = extremo.Y;
  punto.z = extremo.Z;
  if (ElegirPunto(&punto) != 1) {
    SetDlgItemText(nombre, "");
    return;
  }
  extremo = RegPunto3D{punto.x, punto.y, punto.z};
  (inicio ? hayInicio_ : hayFin_) = 1;
  SetDlgItemText(nombre, punto.nombre);
}

void CDlgMallaPuntos::CambiarUsoContorno() {
  const bool usar = IsDlgButtonChecked(IDC_MALLA_USAR_CONTORNO) == BST_CHECKED;
  if (!usar) {
    // Unticking discards the outline rather than just ignoring it, because OnOK passes contorno_
    // to GenerarMalla without looking at the check box. Ticking again starts from an empty list.
    contorno_.Vaciar();
    SetDlgItemText(IDC_MALLA_TEXTO_CONTORNO, "...");
  }
  GetDlgItem(IDC_MALLA_CONTORNO)->EnableWindow(usar ? TRUE : FALSE);
}

void CDlgMallaPuntos::AnadirContorno() {
  // The outcome is not tested; the count shown afterwards is read from the list itself, so it is
  // right in either case.
  ElegirAreaPuntos(&contorno_);
  MostrarContorno();
}

void CDlgMallaPuntos::MostrarContorno() {
  char texto[64];
  // The catalogue text is the format string and must keep one integer placeholder for the count.
  std::snprintf(texto, sizeof texto, ObtenerMensaje(0, 7, 97), contorno_.ObtenerNumElementos());
  SetDlgItemText(IDC_MALLA_TEXTO_CONTORNO, texto);
}

void CDlgMallaPuntos::OnOK() {
  char texto[64] = "";
  ParametrosMalla malla{inicio_, fin_, 0, 0, 0, 0};
  GetDlgItemText(IDC_MALLA_FILAS, texto, sizeof texto);
  // Parsing stops at the first character that is not part of an integer: "3.7" gives 3 rows, while
  // "0.5" gives 0 and is refused below.
  malla.filas = static_cast<int>(std::strtol(texto, nullptr, 10));
  GetDlgItemText(IDC_MALLA_ALTO, texto, sizeof texto);
  malla.altoCelda = std::strtod(texto, nullptr);
  GetDlgItemText(IDC_MALLA_ANCHO, texto, sizeof texto);
  malla.anchoCelda = std::strtod(texto, nullptr);
  malla.tresbolillos = IsDlgButtonChecked(IDC_MALLA_TRESBOLILLOS) == BST_CHECKED;
  if (malla.filas < 1 || !(malla.altoCelda > 0) || !(malla.anchoCelda > 0)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 12));
    return;
  }
  // Ends not chosen, or one on the other, make no line to lay the rows along.
  if (!hayInicio_ || !hayFin_) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 26));
    return;
  }
  if (!MallaValida(malla)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 23));
    return;
  }
  RegPunto primero{};
  // The name obtained from the file is turned into the number of the first new point; a name that
  // does not start with digits counts as 0.
  SiguienteNombrePunto(&primero, ficheroMalla_);
  // After a failed write the dialog stays open with the list filled, so it is emptied here to keep
  // a second OK from adding to the earlier points.
  puntosMalla_.Vaciar();
  const int cuenta = GenerarMalla(malla, contorno_, std::strtol(primero.nombre, nullptr, 10),
                                  ObtenerMensaje(0, 7, 96), &puntosMalla_);
  if (!GrabarListaPuntos(ficheroMalla_, &puntosMalla_)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 85));
    return;
  }
  char informe[128];
  std::snprintf(informe, sizeof informe, "%s%d", ObtenerMensaje(0, 4, 77), cuenta);
  MostrarInformacion(informe);
  CDlgBase::OnOK();
}

// Returns 0 when no file is chosen, without opening the dialog; otherwise the result is the one
// DoModal gives.
int ComandoMallaPuntos(CWnd* padre) {
  char nombre[256] = "", ruta[256] = "";
  if (SeleccionarFichero(nombre, ruta, "Puntos", "pun", 0, "", 0, "") != 1) return 0;
  CDlgMallaPuntos malla(padre);
  malla.FijarFicheroMalla(ruta);
  return static_cast<int>(malla.DoModal());
}
