#include "instrument/ajustes/AjustesConfiguracion.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "platform/ui/afxwin.h"

int GuardarCambiosConfiguracion(const CambioConfiguracion& cambio, int grupoError,
                                int indiceError) {
  RegConfiguracion registro;
  if (!CargarConfiguracion(&registro)) return 0;
  if (cambio) cambio(registro);
  if (!GuardarConfiguracion(registro)) {
    MostrarMensajeError(ObtenerMensaje(2, grupoError, indiceError));
    return 0;
  }
  return CargarConfiguracion(&g_Configuracion);
}

int EnteroDeTexto(const char* texto) {
  if (!texto) return 0;
  char* fin = nullptr;
  errno = 0;
  const long valor = std::strtol(texto, &fin, 10);
  if (fin == texto) return 0;
  if (valor > INT_MAX) return INT_MAX;
  if (valor < INT_MIN) return INT_MIN;
  return static_cast<int>(valor);
}

void EstablecerTextos(CWnd* pantalla, std::initializer_list<TextoControl> textos) {
  for (const TextoControl& texto : textos)
    pantalla->SetDlgItemText(texto.id, ObtenerMensaje(texto.fichero, texto.grupo, texto.indice));
}
