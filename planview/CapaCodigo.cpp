/*
 * Joins coded points into polylines as they arrive one at a time. Each code text is split into
 * code and keyword; the code decides whether the point belongs here, and the keyword opens,
 * extends or ends the line held in lineaAbierta. That pointer is the state carried from one call
 * to the next, so the order of the points is the order of the vertices.
 */
#include "planview/CapaCodigo.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

MarcaLinea SepararMarcaLinea(char* texto, const char* inicio, const char* fin, const char* cierre) {
  char* separador = std::strchr(texto, ' ');
  // The underscore counts only when there is no blank: "MURO_A I" splits at the blank into
  // "MURO_A" and "I", while "MURO I X" yields "I X", no keyword, and stays whole.
  if (!separador) separador = std::strchr(texto, '_');
  if (!separador) return MarcaLinea::ninguna;
  const char* clave = separador + 1;
  MarcaLinea marca = MarcaLinea::ninguna;
  if (strcasecmp(clave, inicio) == 0) {
    marca = MarcaLinea::inicio;
  } else if (strcasecmp(clave, fin) == 0) {
    marca = MarcaLinea::fin;
  } else if (strcasecmp(clave, cierre) == 0) {
    marca = MarcaLinea::cierre;
  }
  if (marca != MarcaLinea::ninguna) *separador = '\0';
  return marca;
}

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
  const MarcaLinea marca = SepararMarcaLinea(copia, claveInicio, claveFin, claveCierre);
  if (strcasecmp(copia, codigoCapa ? codigoCapa : "") != 0) return;
  if (marca == MarcaLinea::inicio) {
    // A start while another line is open just moves lineaAbierta on; the earlier line stays in the
    // list as it was, not closed.
    int i = lineas->Anadir(CPolilinea(0, 0, 5));
    if (i < 0) return;
    lineaAbierta = lineas->ObtenerElemento(i);
  }
  if (!lineaAbierta) return;
  RegVertice vertice;
  vertice.DesdePunto(punto);
  if (soloExtremos) lineaAbierta->DejarExtremos();
  lineaAbierta->AnadirVertice(vertice);
  if (marca == MarcaLinea::cierre) lineaAbierta->Cerrar();
  if (marca == MarcaLinea::fin || marca == MarcaLinea::cierre) {
    // Only the vertices go; the emptied polyline stays in lineas, so TieneLineas still answers
    // true.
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
