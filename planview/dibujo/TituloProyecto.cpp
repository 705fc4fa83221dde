/*
 * Paints the project title once, through a temporary plan view that holds a single text element
 * and is gone when the function returns.
 */
#include "planview/dibujo/TituloProyecto.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "planview/plano/VistaPlano.h"

void DibujarTituloProyecto(CWnd* ventana) {
  if (!ventana || !ventana->m_hWnd) return;
  char nombre[TAM_RUTA] = "                                   ";  // 35 blanks
  // With no project open, the blanks set above stay as the name.
  if (g_RutaProyecto[0] != '\0') {
    ObtenerNombreFichero(nombre, g_RutaProyecto);
    QuitarExtension(nombre);
  }
  char texto[2 * TAM_RUTA];
  std::snprintf(texto, sizeof texto, "%s%s", ObtenerMensaje(3, 9, 65), nombre);
  CVistaPlano vista(ventana, VISTA_DIRECTA);
  // Pixel mode: the element's position is the client pixel itself.
  vista.modoPixel = 1;
  // A client area 600 pixels high puts the text at y = 550.
  const RegPunto3D posicion{0.0, static_cast<double>(vista.altoCliente - ALTURA_TITULO_PROYECTO),
                            0.0};
  vista.elementos.Anadir(
      new CTextoDibujo(posicion, texto, 0, 1, 0, TAMANO_TEXTO_TITULO_PROYECTO, 0, 0.0, 0));
  vista.Redibujar(0);
}
