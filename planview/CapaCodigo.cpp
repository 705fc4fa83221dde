#include "planview/CapaCodigo.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

enum class Marca { ninguna, inicio, fin, cierre };

}  // namespace

RegCapaCodigo::RegCapaCodigo()
    : lineas(nullptr), codigo(), texto(), capa(), color(0), lineaAbierta(nullptr) {
  std::strcpy(claveInicio, "I");
  std::strcpy(claveFin, "F");
  std::strcpy(claveCierre, "C");
}

void RegCapaCodigo::AnadirPunto(const RegPunto3D& punto, const char* codigoCapa,
                                const char* textoCodigo, bool soloExtremos,
                                bool descartarAlTerminar) {
  if (!lineas) {
    lineas = new (std::nothrow) CVectorBloques<CPolilinea>(128);
    if (!lineas) return;
  }
  char copia[TAM_TEXTO_CAPA];
  std::snprintf(copia, sizeof copia, "%s", textoCodigo ? textoCodigo : "");
  Marca marca = Marca::ninguna;
  char* separador = std::strchr(copia, ' ');
  if (!separador) separador = std::strchr(copia, '_');
  if (separador) {
    const char* clave = separador + 1;
    if (strcasecmp(clave, claveInicio) == 0)
      marca = Marca::inicio;
    else if (strcasecmp(clave, claveFin) == 0)
      marca = Marca::fin;
    else if (strcasecmp(clave, claveCierre) == 0)
      marca = Marca::cierre;
    if (marca != Marca::ninguna) *separador = '\0';
  }
  if (strcasecmp(copia, codigoCapa ? codigoCapa : "") != 0) return;
  if (marca == Marca::inicio) {
    int i = lineas->Anadir(CPolilinea(0, 0, 5));
    if (i < 0) return;
    lineaAbierta = lineas->ObtenerElemento(i);
  }
  if (!lineaAbierta) return;
  RegVertice vertice;
  vertice.DesdePunto(punto);
  if (soloExtremos) lineaAbierta->DejarExtremos();
  lineaAbierta->AnadirVertice(vertice);
  if (marca == Marca::cierre) lineaAbierta->Cerrar();
  if (marca == Marca::fin || marca == Marca::cierre) {
    if (descartarAlTerminar) lineaAbierta->EliminarTodos();
    lineaAbierta = nullptr;
  }
}

bool RegCapaCodigo::TieneLineas() const {
  return lineas && lineas->ObtenerNumElementos() > 0;
}

bool RegCapaCodigo::UltimaLineaCerrada() const {
  if (!lineas || lineas->ObtenerNumElementos() == 0) return false;
  return lineas->ConsultarElementoExistente(lineas->ObtenerNumElementos() - 1)->EstaCerrada();
}

void RegCapaCodigo::Liberar() {
  delete lineas;
  lineas = nullptr;
  lineaAbierta = nullptr;
}
