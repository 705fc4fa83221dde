/*
 * Wraps dialogs in plain functions, so that the older screens can open them through function
 * pointers without knowing their classes. Each wrapper builds its dialog, hands over the data and
 * runs it modally, and most pass its result back as an int. InstalarPantallasLegado registers them
 * all and must run before an older screen uses its entries. The point selection and the point
 * tools cooperate through a mark kept in the points themselves: one wrapper writes it and the
 * other reads it later.
 */
#include "legacy/screens/EntradasLegado.h"

#include "instrument/ajustes/DlgConfiguracion.h"
#include "legacy/screens/DlgBaseDatosCodigos.h"
#include "legacy/screens/DlgConexionCAD.h"
#include "legacy/screens/DlgDibujoLongitudinal.h"
#include "legacy/screens/DlgDibujoRasante.h"
#include "legacy/screens/PantallaCalculoEstaciones.h"
#include "legacy/screens/PantallasGestores.h"
#include "tools/DlgCalculoEstaciones.h"
#include "tools/DlgCalculoPuntos.h"
#include "tools/DlgHerramientasPuntos.h"
#include "tools/DlgSeleccionarPuntos.h"

namespace {

// The selection's mark of a point travels with it in the list, in the first byte of the
// fields the points file does not carry.
constexpr int MARCA_ELEGIDO = 0;

int Calculos(CWnd* padre) {
  CDlgCalculos calculos(padre);
  return static_cast<int>(calculos.DoModal());
}

// The option is set before DoModal so that the screen already opens with it.
int CalculoPuntosEje(CWnd* padre) {
  CDlgCalculoPuntos calculo(padre);
  calculo.FijarSinRasante(1);
  return static_cast<int>(calculo.DoModal());
}

// elegidos runs parallel to the points, one entry per index. The marks are written only when the
// selection returns 1; otherwise the points keep their earlier marks and the caller gets 0.
int SeleccionPuntos(CWnd* /*padre*/, CVectorBloques<RegPunto>* puntos) {
  CVectorBloques<int> elegidos(128);
  if (SeleccionarPuntosConDialogo(puntos, &elegidos) != 1) return 0;
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i)
    puntos->ObtenerElemento(i)->reservado[MARCA_ELEGIDO] = *elegidos.ObtenerElemento(i) ? 1 : 0;
  return 1;
}

// One body for every point tool: the class needs a constructor taking the parent, FijarPuntos and
// DoModal. It rebuilds the parallel list from the marks left by SeleccionPuntos. The result is 0
// when the tool refuses the points and 1 once it has been shown, however the user closed it.
template <typename Herramienta>
int HerramientaSobreElegidos(CWnd* padre, CVectorBloques<RegPunto>* puntos) {
  CVectorBloques<int> elegidos(128);
  for (int i = 0; i < puntos->ObtenerNumElementos(); ++i)
    elegidos.Anadir(puntos->ObtenerElemento(i)->reservado[MARCA_ELEGIDO] ? 1 : 0);
  Herramienta herramienta(padre);
  if (!herramienta.FijarPuntos(*puntos, elegidos)) return 0;
  herramienta.DoModal();
  return 1;
}

int DibujoRasante(CWnd* padre, const char* fichero) {
  CDlgDibujoRasante vista(padre);
  vista.FijarFichero(fichero);
  return static_cast<int>(vista.DoModal());
}

int DibujoLongitudinal(CWnd* padre) {
  CDlgDibujoLongitudinal vista(padre);
  // The data is loaded before the window opens, so with no records the function returns 0 and
  // shows nothing.
  vista.CargarLongitudinal(nullptr);
  if (vista.NumRegistros() < 1) return 0;
  return static_cast<int>(vista.DoModal());
}

int ExisteProgramaCAD() {
  return CDlgConexionCAD::ExisteProgramaCAD() ? 1 : 0;
}

// The three lists are copied element by element into the dialog's own lists before it runs, and
// nothing is copied back here. The two paths and a parent window are not used.
int CalculoEstaciones(const char* /*rutaBases*/, CVectorBloques<RegBase>* bases,
                      const char* /*rutaLecturas*/, CVectorBloques<RegLectura>* lecturas,
                      CVectorBloques<RegLectura>* estacionesConBase) {
  CDlgCalculoEstaciones pantalla(nullptr);
  for (int i = 0; i < bases->ObtenerNumElementos(); ++i)
    pantalla.Bases().Anadir(*bases->ObtenerElemento(i));
  for (int i = 0; i < lecturas->ObtenerNumElementos(); ++i)
    pantalla.Lecturas().Anadir(*lecturas->ObtenerElemento(i));
  for (int i = 0; i < estacionesConBase->ObtenerNumElementos(); ++i)
    pantalla.Estaciones().Anadir(*estacionesConBase->ObtenerElemento(i));
  return static_cast<int>(pantalla.DoModal());
}

// The older settings hub's code database button: the code database editor, without parent.
void BaseDatosCodigos() {
  CDlgBaseDatosCodigos pantalla(nullptr);
  pantalla.DoModal();
}

}  // namespace

void InstalarPantallasLegado() {
  // The table is filled completely and then handed over in one call. Each instance of the template
  // is a separate function, so the two point tools need no extra argument to tell them apart.
  RegPantallasGestores pantallas;
  pantallas.calculos = &Calculos;
  pantallas.calculoPuntosEje = &CalculoPuntosEje;
  pantallas.seleccionPuntos = &SeleccionPuntos;
  pantallas.trasladarPuntos = &HerramientaSobreElegidos<CDlgTrasladarPuntos>;
  pantallas.girarPuntos = &HerramientaSobreElegidos<CDlgGirarPuntos>;
  pantallas.existeProgramaCAD = &ExisteProgramaCAD;
  pantallas.dibujoRasante = &DibujoRasante;
  pantallas.dibujoLongitudinal = &DibujoLongitudinal;
  FijarPantallasGestores(pantallas);
  FijarPantallaCalculoEstaciones(&CalculoEstaciones);
  FijarPantallaBaseDatosCodigos(&BaseDatosCodigos);
}
