// The results file manager: template resources/dialogos/FicherosComponentes.rc.
#include "legacy/screens/DlgFicheroResultados.h"

#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "legacy/screens/PantallasGestores.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/FicherosComponentes.h"
#include "tools/NombresGuardados.h"

namespace {

const RegTipoGestor kTipoResultados{
    .plantilla = IDD_FICHERO_RESULTADOS,
    .componente = COMPONENTE_RESULTADOS,
    .extension = "res",
    .titulo = {0, 1, 11},
    .errorCrear = {0, 4, 16},
    .errorBorrar = {0, 4, 15},
};

}  // namespace

// Keeps the measured position. With n = 3, name "P7" and comment "roca", the point is named "3"
// and its code is "P7(roca)", if the field has room for it.
void PuntoDeResultado(const RegResultado& resultado, int n, RegPunto* punto) {
  *punto = RegPunto{};
  std::snprintf(punto->nombre, sizeof punto->nombre, "%d", n);
  punto->x = resultado.puntoMedido.X;
  punto->y = resultado.puntoMedido.Y;
  punto->z = resultado.puntoMedido.Z;
  // Name and comment may each fill their field: composed whole, then cut to the code's.
  const std::string codigo =
      std::string(resultado.nombre) + "(" + std::string(resultado.comentario) + ")";
  CopiarTextoAcotado(punto->codigo, sizeof punto->codigo, codigo.c_str());
}

// Reads all the results, builds the whole list of points and writes it in one call to the file the
// user chose. Nothing here binds that file to the project.
int ConvertirResultadosEnPuntos() {
  char resultados[260] = "";
  const int componente = ObtenerComponenteProyecto(resultados, COMPONENTE_RESULTADOS, g_RutaProyecto);
  // A negative value ends without a message here, while 0, no results component, is explained to
  // the user.
  if (componente < 0) return 0;
  if (componente == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 17));
    return 0;
  }
  char nombre[256] = "", destino[256] = "";
  if (!SeleccionarFichero(nombre, destino, "", "pun", 0, "", 0, "")) return 0;
  CVectorBloques<RegResultado> lista(128);
  CVectorBloques<RegPunto> puntos(128);
  // These flags carry the outcome out of the wait-cursor block, so messages appear once the cursor
  // is restored.
  int leido = 0, escrito = 0;
  char corto[TAM_BUFFER_MENSAJE] = "", largo[TAM_BUFFER_MENSAJE] = "";
  {
    CWaitCursor espera;
    leido = LeerFicheroResultados(&lista, resultados, corto, largo);
    if (leido && lista.ObtenerNumElementos() > 0) {
      for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
        RegPunto punto;
        // Points are numbered from 1 in the order the results were read.
        PuntoDeResultado(*lista.ObtenerElemento(i), i + 1, &punto);
        puntos.Anadir(punto);
      }
      escrito = GrabarListaPuntos(destino, &puntos);
    }
  }
  // The checks must keep this order: escrito is also 0 after a failed reading or an empty list,
  // and testing it first would show the wrong message.
  if (!leido) {
    MostrarMensajeError(largo);
    return 0;
  }
  if (lista.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 18));
    return 0;
  }
  if (!escrito) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 19));
    return 0;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 71));
  return 1;
}

CDlgFicheroResultados::CDlgFicheroResultados(CWnd* padre)
    : CDlgFicheroComponente(padre, kTipoResultados) {}

void CDlgFicheroResultados::PrepararBotones() {
  PonerTextosComunes();
  // Set after PonerTextosComunes, which also writes an "Editar" text, so that this manager's own
  // text is the one that stays.
  SetDlgItemText(IDC_EDITAR, ObtenerMensaje(0, 2, 76));
  SetDlgItemText(IDC_DIBUJAR, ObtenerMensaje(0, 2, 95));
}

// Keeps the global results path in step with the file just chosen or created, cut to the global's
// size.
void CDlgFicheroResultados::TrasVincular() {
  CopiarTextoAcotado(g_RutaResultados, sizeof g_RutaResultados, Fichero());
}

bool CDlgFicheroResultados::OnBoton(int id) {
  switch (id) {
    case IDC_EDITAR:
      // Each condition guards the next: records are counted only in a bound file, and the list
      // opens only if there is at least one. A count below 1 covers both an empty file and a
      // negative, failed count.
      if (!Vinculado()) {
        MostrarAviso(ObtenerMensaje(0, 4, 57));
      } else if (ContarRegistros(Fichero()) < 1) {
        MostrarAviso(ObtenerMensaje(0, 4, 61));
      } else if (PantallaResultadosReplanteo lista = PantallasGestores().resultadosReplanteo) {
        lista(this);
      }
      return true;
    // In this manager the drawing button runs the conversion into points; its return value is not
    // needed because the function reports its own outcome.
    case IDC_DIBUJAR:
      ConvertirResultadosEnPuntos();
      return true;
    default:
      return false;
  }
}
