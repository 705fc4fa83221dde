#include "cartography/wms/ClienteWMS.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "cartography/wms/EstadoDescargaWMS.h"
#include "cartography/wms/ProfundidadXML.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "platform/base/urlmon.h"

namespace {

// ---- Lists ----

// n zero-filled entries of tam bytes; null (nothing held) when any cannot be had.
char** CrearLista(int n, int tam) {
  if (n <= 0) return nullptr;
  auto** lista = static_cast<char**>(ReservarMemoriaCero(n, static_cast<int>(sizeof(char*))));
  if (!lista) return nullptr;
  for (int i = 0; i < n; ++i) {
    lista[i] = static_cast<char*>(ReservarMemoriaCero(1, tam));
    if (lista[i]) continue;
    for (int k = 0; k < i; ++k) LiberarMemoria(lista[k]);
    LiberarMemoria(lista);
    return nullptr;
  }
  return lista;
}

void LiberarLista(char**& lista, int& n) {
  if (lista)
    for (int i = 0; i < n; ++i) LiberarMemoria(lista[i]);
  LiberarMemoria(lista);
  lista = nullptr;
  n = 0;
}

void LiberarCapacidades(RegClienteWMS& c) {
  LiberarLista(c.formatos, c.numFormatos);
  LiberarLista(c.capas, c.numCapas);
  LiberarLista(c.extensiones, c.numExtensiones);
  c.titulo[0] = '\0';
}

// Entry i of a list into texto (tam bytes): 1; 0 with the status for an absent list
// or a bad index.
int LeerEntrada(RegClienteWMS& c, char* const* lista, int n, int indice, int estadoAusente,
                char* texto, int tam) {
  c.estado = ESTADO_WMS_CORRECTO;
  if (!lista) {
    c.estado = estadoAusente;
    return 0;
  }
  if (indice < 0 || indice >= n) {
    c.estado = ESTADO_WMS_INDICE;
    return 0;
  }
  CopiarTextoAcotado(texto, tam, lista[indice]);
  return 1;
}

void LiberarExcepciones(RegClienteWMS& c) {
  LiberarLista(c.excepciones, c.numExcepciones);
  c.numExcepcionesOmitidas = 0;
}

// Replaces the list by one entry for each child element of the root (each that has a
// child element of its own, with conHijos), the first `maximo` of them: 1, with
// *hijos the number of all of them; 0 with estadoVacio when there is none, or with the
// status of short memory (the list is then absent).
int ListaDeHijos(RegClienteWMS& c, const TiXmlElement* raiz, bool conHijos, int estadoVacio,
                 int tam, int maximo, char**& lista, int& n, int* hijos) {
  LiberarLista(lista, n);
  *hijos = 0;
  for (const TiXmlElement* e = raiz->FirstChildElement(); e; e = e->NextSiblingElement())
    *hijos += !conHijos || e->FirstChildElement() != nullptr;
  if (*hijos == 0) {
    c.estado = estadoVacio;
    return 0;
  }
  const int entradas = std::min(*hijos, maximo);
  lista = CrearLista(entradas, tam);
  if (!lista) {
    c.estado = ESTADO_WMS_MEMORIA;
    return 0;
  }
  n = entradas;
  return 1;
}

// ---- XML ----

// What an outside document may make the parser build (ProfundidadXML.h); past any of it
// the document is refused before it is parsed. Real capabilities documents nest a dozen
// levels and give an element at most ten or so attributes; they take 13 to 40 bytes of
// text a node, so that a million nodes holds any of them up to 13 MB (some 50,000
// layers). A million nodes makes a tree of at most about 230 MB and takes the parser
// about a second and a half; 256 levels keep well within the stack, 64 attributes make
// the parser's check of each new one against the others short.
constexpr CotasXML kCotasXML = {256, 64, 1000000};
// No answer, list or report the client reads is larger than this.
constexpr long kTamanoMaximoRespuesta = 32L << 20;  // 32 MB

// The whole file when it can be read and is not larger than an answer can be.
bool LeerRespuesta(const char* ruta, std::string* contenido) {
  if (!ruta) return false;
  FILE* fichero = platform::OpenFile(ruta, "rb");
  if (!fichero) return false;
  long tamano = -1;
  if (std::fseek(fichero, 0, SEEK_END) == 0) tamano = std::ftell(fichero);
  std::fclose(fichero);
  if (tamano < 0 || tamano > kTamanoMaximoRespuesta) return false;
  // Room for the whole file and the parser's three closing bytes (ParsearXMLAcotado), so
  // that a large answer is not copied again as it grows.
  contenido->reserve(static_cast<size_t>(tamano) + 3);
  return platform::ReadFileContents(ruta, contenido) &&
         contenido->size() <= static_cast<size_t>(kTamanoMaximoRespuesta);
}

bool CargarXML(TiXmlDocument& documento, const char* ruta) {
  std::string contenido;
  return LeerRespuesta(ruta, &contenido) &&
         ParsearXMLAcotado(documento, std::move(contenido), kCotasXML) == 1;
}

// The document as TinyXML prints it, replacing the file atomically.
bool GuardarXML(const TiXmlDocument& documento, const char* ruta) {
  TiXmlPrinter impresion;
  documento.Accept(&impresion);
  return platform::ReplaceFileContents(ruta, impresion.Str()) == 1;
}

const char* TextoElemento(const TiXmlElement* e) {
  const char* texto = e ? e->GetText() : nullptr;
  return texto ? texto : "";
}

bool Nombre(const TiXmlElement* e, const char* nombre) {
  return TextosIguales(e->Value(), nombre) == 1;
}

// The first child element of the root whose first child element's text is `nombre`
// (without case); null when none.
TiXmlElement* BuscarServicio(TiXmlElement* raiz, const char* nombre) {
  for (TiXmlElement* e = raiz->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (TextosIguales(TextoElemento(e->FirstChildElement()), nombre)) return e;
  }
  return nullptr;
}

// ---- Requests ----

// Percent-encodes a parameter value, keeping the characters of SRS codes, layer lists
// and MIME types.
std::string Codificar(const char* valor) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string resultado;
  for (const char* p = valor ? valor : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::strchr("-._~:,/", c)) {
      resultado += static_cast<char>(c);
    } else {
      resultado += '%';
      resultado += kHex[c >> 4];
      resultado += kHex[c & 15];
    }
  }
  return resultado;
}

// The address followed by what joins the parameters to it.
std::string Base(const char* direccion) {
  std::string base = direccion ? direccion : "";
  if (base.find('?') == std::string::npos)
    base += '?';
  else if (base.back() != '?' && base.back() != '&')
    base += '&';
  return base;
}

int Copiar(char* url, const std::string& texto, int maximo) {
  if (static_cast<int>(texto.size()) > maximo) {
    url[0] = '\0';
    return 0;
  }
  std::memcpy(url, texto.c_str(), texto.size() + 1);
  return 1;
}

// Downloads into the file; on failure the HTTP status tells whether the file now holds
// the server's error answer.
bool Descargar(const RegClienteWMS& c, const char* url, const char* fichero, bool* respuestaError) {
  CEstadoDescargaWMS estado(c.cancelar);
  const HRESULT resultado = URLDownloadToFile(nullptr, url, fichero, 0, &estado);
  *respuestaError = FAILED(resultado) && URLDownloadHttpStatus() >= 400;
  return resultado == S_OK;
}

// The service exception report of a downloaded file (ComprobarExcepcionesWMS): 1 when
// its texts were read, the first MAX_EXCEPCIONES_WMS of them and the count of the rest;
// *informe tells whether the file holds a report at all, read or not.
int LeerInformeExcepciones(RegClienteWMS& c, const char* ruta, bool* informe) {
  c.estado = ESTADO_WMS_CORRECTO;
  *informe = false;
  {
    std::string contenido;
    if (!LeerRespuesta(ruta, &contenido)) {
      c.estado = ESTADO_WMS_FICHERO_DESCARGADO;
      return 0;
    }
    if (contenido.find("ServiceExceptionReport") == std::string::npos) return 0;
  }
  *informe = true;
  char rutaInforme[TAM_RUTA + 32];
  ObtenerCarpetaRutaWms(rutaInforme, ruta);
  std::strncat(rutaInforme, "exceptions.txt", sizeof rutaInforme - std::strlen(rutaInforme) - 1);
  if (!CopiarDesdeMarcaWMS(rutaInforme, ruta, "<ServiceExceptionReport")) {
    c.estado = ESTADO_WMS_SIN_DOCUMENTO;
    return 0;
  }
  TiXmlDocument documento;
  const TiXmlElement* raiz = CargarXML(documento, rutaInforme) ? documento.RootElement() : nullptr;
  if (!raiz) return 0;
  int excepciones = 0;
  c.numExcepcionesOmitidas = 0;
  if (!ListaDeHijos(c, raiz, false, ESTADO_WMS_INFORME_VACIO, TAM_EXCEPCION_WMS,
                    MAX_EXCEPCIONES_WMS, c.excepciones, c.numExcepciones, &excepciones))
    return 0;
  c.numExcepcionesOmitidas = excepciones - c.numExcepciones;
  int i = 0;
  for (const TiXmlElement* e = raiz->FirstChildElement(); e && i < c.numExcepciones;
       e = e->NextSiblingElement())
    CopiarTextoAcotado(c.excepciones[i++], TAM_EXCEPCION_WMS, TextoElemento(e));
  return 1;
}

// A failed download: 17 when the server's error answer is an exception report, else the
// failure of the request.
int FalloDescarga(RegClienteWMS& c, bool respuestaError, const char* fichero, int estadoFallo) {
  const bool informe = respuestaError && ComprobarExcepcionesWMS(c, fichero) == 1;
  c.estado = informe ? ESTADO_WMS_EXCEPCION : estadoFallo;
  return 0;
}

}  // namespace

// ---- Record ----

void IniciarClienteWMS(RegClienteWMS& c) {
  c.estado = ESTADO_WMS_CORRECTO;
  c.servicios = c.formatos = c.capas = c.extensiones = c.excepciones = nullptr;
  c.numServicios = c.numFormatos = c.numCapas = c.numExtensiones = c.numExcepciones = 0;
  c.titulo[0] = '\0';
  c.cancelar = nullptr;
  c.numExcepcionesOmitidas = 0;
}

void LiberarClienteWMS(RegClienteWMS& c) {
  LiberarCapacidades(c);
  LiberarLista(c.servicios, c.numServicios);
  LiberarExcepciones(c);
}

int ObtenerEstadoWMS(const RegClienteWMS& c) {
  return c.estado;
}

void FijarCancelacionWMS(RegClienteWMS& c, const std::atomic<bool>* cancelar) {
  c.cancelar = cancelar;
}

// ---- Service list ----

int LeerServiciosWMS(RegClienteWMS& c, const char* ruta) {
  c.estado = ESTADO_WMS_CORRECTO;
  TiXmlDocument documento;
  const TiXmlElement* raiz = CargarXML(documento, ruta) ? documento.RootElement() : nullptr;
  if (!raiz) {
    c.estado = ESTADO_WMS_FICHERO_SERVICIOS;
    return 0;
  }
  int servicios = 0;
  if (!ListaDeHijos(c, raiz, true, ESTADO_WMS_SIN_SERVICIOS, TAM_SERVICIO_WMS,
                    std::numeric_limits<int>::max(), c.servicios, c.numServicios, &servicios))
    return 0;
  int i = 0;
  for (const TiXmlElement* e = raiz->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const TiXmlElement* primero = e->FirstChildElement();
    if (!primero) continue;
    const TiXmlElement* segundo = primero->NextSiblingElement();
    if (segundo)
      std::snprintf(c.servicios[i], TAM_SERVICIO_WMS, "%s#%s", TextoElemento(primero),
                    TextoElemento(segundo));
    ++i;
  }
  return 1;
}

int ObtenerNumServiciosWMS(const RegClienteWMS& c) {
  return c.numServicios;
}

int ObtenerServicioWMS(RegClienteWMS& c, char* nombre, char* direccion, int indice) {
  char entrada[TAM_SERVICIO_WMS];
  if (!LeerEntrada(c, c.servicios, c.numServicios, indice, ESTADO_WMS_SIN_SERVICIOS, entrada,
                   TAM_SERVICIO_WMS))
    return 0;
  const char* inicio = entrada;
  while (*inicio == '#') ++inicio;
  const char* separador = std::strchr(inicio, '#');
  if (!separador || separador == inicio || !separador[1]) {
    c.estado = ESTADO_WMS_SERVICIO_MAL;
    return 0;
  }
  CopiarTextoAcotado(nombre, static_cast<int>(separador - inicio) + 1, inicio);
  CopiarTextoAcotado(direccion, TAM_SERVICIO_WMS, separador + 1);
  return 1;
}

int GuardarServicioWMS(RegClienteWMS& c, const char* ruta, const char* nombreAnterior,
                       const char* nombre, const char* direccion) {
  c.estado = ESTADO_WMS_CORRECTO;
  if (!nombre || !nombre[0] || !direccion || !direccion[0]) return 1;
  if (std::strchr(nombre, '#')) {
    c.estado = ESTADO_WMS_SERVICIO_MAL;
    return 0;
  }
  TiXmlDocument documento;
  TiXmlElement* raiz = CargarXML(documento, ruta) ? documento.RootElement() : nullptr;
  if (!raiz) {
    c.estado = ESTADO_WMS_FICHERO_SERVICIOS;
    return 0;
  }
  if (TiXmlElement* anterior = BuscarServicio(raiz, nombreAnterior ? nombreAnterior : ""))
    raiz->RemoveChild(anterior);
  TiXmlElement servicio("Servicios");
  TiXmlElement elementoNombre("Nombre");
  elementoNombre.InsertEndChild(TiXmlText(nombre));
  TiXmlElement elementoDireccion("Direccion");
  elementoDireccion.InsertEndChild(TiXmlText(direccion));
  servicio.InsertEndChild(elementoNombre);
  servicio.InsertEndChild(elementoDireccion);
  raiz->InsertEndChild(servicio);
  if (!GuardarXML(documento, ruta)) {
    c.estado = ESTADO_WMS_GUARDAR_SERVICIOS;
    return 0;
  }
  return 1;
}

int BorrarServicioWMS(RegClienteWMS& c, const char* ruta, const char* nombre) {
  c.estado = ESTADO_WMS_CORRECTO;
  if (!nombre || !nombre[0]) return 1;
  TiXmlDocument documento;
  TiXmlElement* raiz = CargarXML(documento, ruta) ? documento.RootElement() : nullptr;
  if (!raiz) {
    c.estado = ESTADO_WMS_FICHERO_SERVICIOS;
    return 0;
  }
  if (TiXmlElement* servicio = BuscarServicio(raiz, nombre)) raiz->RemoveChild(servicio);
  if (!GuardarXML(documento, ruta)) {
    c.estado = ESTADO_WMS_GUARDAR_SERVICIOS;
    return 0;
  }
  return 1;
}

int NombreServicioWMSValido(const char* nombre) {
  if (!nombre || !nombre[0]) return 0;
  for (const char* p = nombre; *p; ++p) {
    if (*p == '#' || *p == ' ' || *p == '\t') return 0;
  }
  return 1;
}

// ---- Capabilities ----

namespace {

// What one element of the capabilities gives to the lists (the walk's rules, header).
void VisitarCapacidadWMS(RegClienteWMS& c, const TiXmlElement* elemento, RegRecorridoWMS& r) {
  auto Guardar = [&](char** lista, int& posicion, const char* texto) {
    if (!r.contar) CopiarTextoAcotado(lista[posicion], TAM_TEXTO_WMS, texto);
    ++posicion;
  };
  if (Nombre(elemento, "getmap")) {
    for (const TiXmlElement* e = elemento->FirstChildElement(); e; e = e->NextSiblingElement())
      if (Nombre(e, "format")) Guardar(c.formatos, r.formatos, TextoElemento(e));
  }
  if (!Nombre(elemento, "layer")) return;
  for (const TiXmlElement* e = elemento->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (Nombre(e, "title")) {
      if (!r.contar && TextoElemento(e)[0] && !c.titulo[0])
        CopiarTextoAcotado(c.titulo, TAM_TEXTO_WMS, TextoElemento(e));
    } else if (Nombre(e, "boundingbox")) {
      // The five values by their attributes' names, whatever their order.
      std::string caja;
      for (const char* atributo : {"SRS", "minx", "miny", "maxx", "maxy"}) {
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
          if (TextosIguales(a->Name(), atributo)) {
            caja += a->Value();
            break;
          }
        }
        caja += '#';
      }
      Guardar(c.extensiones, r.extensiones, caja.c_str());
    } else if (Nombre(e, "layer")) {
      for (const TiXmlElement* n = e->FirstChildElement(); n; n = n->NextSiblingElement())
        if (Nombre(n, "name") && TextoElemento(n)[0]) Guardar(c.capas, r.capas, TextoElemento(n));
    }
  }
}

}  // namespace

// Every element from the node down, in document order, without recursion: down to the
// first child, else on to the next sibling of the element or of its nearest ancestor
// below the starting node that has one.
void RecorrerCapacidadesWMS(RegClienteWMS& c, const TiXmlNode* nodo, RegRecorridoWMS& r) {
  const TiXmlElement* inicio = nodo ? nodo->ToElement() : nullptr;
  const TiXmlElement* e = inicio;
  while (e) {
    VisitarCapacidadWMS(c, e, r);
    if (const TiXmlElement* hijo = e->FirstChildElement()) {
      e = hijo;
      continue;
    }
    while (e != inicio && !e->NextSiblingElement()) e = e->Parent()->ToElement();
    e = e == inicio ? nullptr : e->NextSiblingElement();
  }
}

int ComponerUrlCapacidadesWMS(char* url, const char* direccion) {
  return Copiar(url, Base(direccion) + "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetCapabilities&",
                MAX_URL_CAPACIDADES_WMS);
}

int ObtenerCapacidadesWMS(RegClienteWMS& c, const char* direccion, const char* carpeta) {
  c.estado = ESTADO_WMS_CORRECTO;
  char temporal[TAM_RUTA + 32], texto[TAM_RUTA + 32], url[MAX_URL_CAPACIDADES_WMS + 1];
  std::snprintf(temporal, sizeof temporal, "%scapabilities.tmp", carpeta ? carpeta : "");
  std::snprintf(texto, sizeof texto, "%scapabilities.txt", carpeta ? carpeta : "");
  if (!ComponerUrlCapacidadesWMS(url, direccion)) {
    c.estado = ESTADO_WMS_DESCARGA_CAPACIDADES;
    return 0;
  }
  bool respuestaError = false;
  if (!Descargar(c, url, temporal, &respuestaError))
    return FalloDescarga(c, respuestaError, temporal, ESTADO_WMS_DESCARGA_CAPACIDADES);
  if (ComprobarExcepcionesWMS(c, temporal)) {
    c.estado = ESTADO_WMS_EXCEPCION;
    return 0;
  }
  c.estado = ESTADO_WMS_CORRECTO;
  if (!CopiarDesdeMarcaWMS(texto, temporal, "<WMT_MS_Capabilities")) {
    c.estado = ESTADO_WMS_SIN_DOCUMENTO;
    return 0;
  }
  TiXmlDocument documento;
  const TiXmlElement* raiz = CargarXML(documento, texto) ? documento.RootElement() : nullptr;
  if (!raiz) {
    c.estado = ESTADO_WMS_CAPACIDADES_XML;
    return 0;
  }
  LiberarCapacidades(c);
  RegRecorridoWMS cuenta{true, 0, 0, 0};
  RecorrerCapacidadesWMS(c, raiz, cuenta);
  if (cuenta.formatos == 0) {
    c.estado = ESTADO_WMS_SIN_FORMATOS;
    return 0;
  }
  if (cuenta.capas == 0) {
    c.estado = ESTADO_WMS_SIN_CAPAS;
    return 0;
  }
  c.formatos = CrearLista(cuenta.formatos, TAM_TEXTO_WMS);
  c.capas = CrearLista(cuenta.capas, TAM_TEXTO_WMS);
  c.extensiones = CrearLista(cuenta.extensiones, TAM_TEXTO_WMS);
  c.numFormatos = c.formatos ? cuenta.formatos : 0;
  c.numCapas = c.capas ? cuenta.capas : 0;
  c.numExtensiones = c.extensiones ? cuenta.extensiones : 0;
  if (!c.formatos || !c.capas || (cuenta.extensiones > 0 && !c.extensiones)) {
    LiberarCapacidades(c);
    c.estado = ESTADO_WMS_MEMORIA;
    return 0;
  }
  RegRecorridoWMS guardado{false, 0, 0, 0};
  RecorrerCapacidadesWMS(c, raiz, guardado);
  return 1;
}

int ObtenerNumFormatosWMS(const RegClienteWMS& c) {
  return c.numFormatos;
}

int ObtenerFormatoWMS(RegClienteWMS& c, char* formato, int indice) {
  return LeerEntrada(c, c.formatos, c.numFormatos, indice, ESTADO_WMS_SIN_FORMATOS, formato,
                     TAM_TEXTO_WMS);
}

int ObtenerNumCapasWMS(const RegClienteWMS& c) {
  return c.numCapas;
}

int ObtenerCapaWMS(RegClienteWMS& c, char* capa, int indice) {
  return LeerEntrada(c, c.capas, c.numCapas, indice, ESTADO_WMS_SIN_CAPAS, capa, TAM_TEXTO_WMS);
}

void ObtenerTituloWMS(const RegClienteWMS& c, char* titulo) {
  CopiarTextoAcotado(titulo, TAM_TEXTO_WMS, c.titulo);
}

int ObtenerNumExtensionesWMS(const RegClienteWMS& c) {
  return c.numExtensiones;
}

int ObtenerExtensionWMS(RegClienteWMS& c, char* srs, char* minx, char* miny, char* maxx, char* maxy,
                        int indice) {
  char entrada[TAM_TEXTO_WMS];
  if (!LeerEntrada(c, c.extensiones, c.numExtensiones, indice, ESTADO_WMS_SIN_EXTENSIONES, entrada,
                   TAM_TEXTO_WMS))
    return 0;
  char* const salidas[5] = {srs, minx, miny, maxx, maxy};
  const char* p = entrada;
  for (char* salida : salidas) {
    const char* fin = std::strchr(p, '#');
    if (!fin || fin == p) {
      c.estado = ESTADO_WMS_EXTENSION_MAL;
      return 0;
    }
    CopiarTextoAcotado(salida, static_cast<int>(fin - p) + 1, p);
    p = fin + 1;
  }
  // "nan", "inf" or "1e999" would become the extent of the map window.
  for (int k = 1; k < 5; ++k) {
    double valor = 0;
    if (!LeerNumeroDecimal(salidas[k], &valor)) {
      c.estado = ESTADO_WMS_EXTENSION_MAL;
      return 0;
    }
  }
  return 1;
}

// ---- Maps and exception reports ----

int ComponerUrlMapaWMS(char* url, const char* direccion, const char* srs, double minx, double miny,
                       double maxx, double maxy, int ancho, int alto, const char* capas,
                       const char* formato) {
  char caja[256];
  std::snprintf(caja, sizeof caja, "%0.7lf,%0.7lf,%0.7lf,%0.7lf", minx, miny, maxx, maxy);
  const std::string texto = Base(direccion) +
                            "REQUEST=GetMap&VERSION=1.1.1&SERVICE=WMS&SRS=" + Codificar(srs) +
                            "&BBOX=" + caja + "&WIDTH=" + std::to_string(ancho) +
                            "&HEIGHT=" + std::to_string(alto) + "&LAYERS=" + Codificar(capas) +
                            "&STYLES=default&FORMAT=" + Codificar(formato) + "&TRANSPARENT=TRUE";
  return Copiar(url, texto, MAX_URL_MAPA_WMS);
}

int ObtenerMapaWMS(RegClienteWMS& c, const char* fichero, const char* direccion, const char* srs,
                   double minx, double miny, double maxx, double maxy, int ancho, int alto,
                   const char* capas, const char* formato) {
  c.estado = ESTADO_WMS_CORRECTO;
  char url[MAX_URL_MAPA_WMS + 1];
  if (!ComponerUrlMapaWMS(url, direccion, srs, minx, miny, maxx, maxy, ancho, alto, capas,
                          formato)) {
    c.estado = ESTADO_WMS_DESCARGA_MAPA;
    return 0;
  }
  bool respuestaError = false;
  if (!Descargar(c, url, fichero, &respuestaError))
    return FalloDescarga(c, respuestaError, fichero, ESTADO_WMS_DESCARGA_MAPA);
  bool informe = false;
  if (LeerInformeExcepciones(c, fichero, &informe)) {
    c.estado = ESTADO_WMS_EXCEPCION;
    return 0;
  }
  // A report whose texts cannot be read (malformed, or more than the parser may build)
  // is the server's answer all the same, without texts.
  if (informe && c.estado == ESTADO_WMS_CORRECTO) {
    LiberarExcepciones(c);
    c.estado = ESTADO_WMS_EXCEPCION;
  }
  // A file that cannot be read back, or a report that cannot be read, is no map either.
  return c.estado == ESTADO_WMS_CORRECTO ? 1 : 0;
}

int ComprobarExcepcionesWMS(RegClienteWMS& c, const char* ruta) {
  bool informe = false;
  return LeerInformeExcepciones(c, ruta, &informe);
}

int ObtenerNumExcepcionesWMS(const RegClienteWMS& c) {
  return c.numExcepciones;
}

int ObtenerNumExcepcionesOmitidasWMS(const RegClienteWMS& c) {
  return c.numExcepcionesOmitidas;
}

int ObtenerExcepcionWMS(RegClienteWMS& c, char* texto, int indice) {
  return LeerEntrada(c, c.excepciones, c.numExcepciones, indice, ESTADO_WMS_INDICE, texto,
                     TAM_EXCEPCION_WMS);
}

int CopiarDesdeMarcaWMS(const char* destino, const char* origen, const char* marca) {
  std::string contenido;
  if (!origen || !destino || !marca || !LeerRespuesta(origen, &contenido)) return 0;
  const size_t posicion = contenido.find(marca);
  if (posicion == std::string::npos) return 0;
  const size_t linea = contenido.find_last_of("\r\n", posicion);
  const size_t inicio = linea == std::string::npos ? 0 : linea + 1;
  return platform::ReplaceFileContents(destino, contenido.substr(inicio));
}
