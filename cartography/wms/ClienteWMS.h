// The client side of OGC Web Map Service 1.1.1 and the keeper of the user's list of
// services: the service list file "wms.xml" (read, a service saved or deleted), a
// server's capabilities (GetMap formats, layer names, bounding boxes by SRS, title), a
// map image of a window of the plan (GetMap) and a server's service exception report.
//
// RegClienteWMS is a plain record: IniciarClienteWMS before use, LiberarClienteWMS
// after. Every operation returns 1 or 0 and leaves a status code (ESTADO_WMS_...) in the
// record; nothing is shown here and nothing is thrown: the WMS screens and the WMS map
// layer turn codes and exception texts into message boxes ("WMS Error : %d").
//
// Requests: the parameters are joined to the service address with "?" when it holds
// none, with "&" when it holds a "?" and does not already end in "?" or "&", and with
// nothing when it does. SRS, layer names and format are percent-encoded except for
// letters, digits, "-", ".", "_", "~" and the ":", ",", "/" that SRS codes, layer lists
// and MIME types are made of, so that a plain request keeps its bytes. A request longer
// than the limit of its kind (511 characters for GetCapabilities, 1023 for GetMap) is
// refused whole, never cut. Only http and https addresses are fetched, with the
// platform's time-outs; a download is cancelled by the flag the caller gives
// (FijarCancelacionWMS). An answer with an HTTP error status is a failed download unless
// it is a service exception report.
//
// Files: "wms.xml" is replaced atomically when a service is saved or deleted. The
// scratch files "capabilities.tmp", "capabilities.txt" (in the folder given to
// ObtenerCapacidadesWMS), "exceptions.txt" (beside the file that held a report) and the
// GetMap file are overwritten by the next request that writes them. The callers never
// run two requests at once.
//
// Outside documents: a file over 32 MB, or an XML document nested deeper than 256
// element levels, with an element of more than 64 attributes or of more than a million
// nodes (ProfundidadXML.h), is refused before it is parsed (the service list as status
// 10, the capabilities as 5, an exception report as no report, a map answer that holds
// one as 17 without texts); the capabilities are walked without recursion. Of an
// exception report the first MAX_EXCEPCIONES_WMS texts are kept and the rest counted.
#pragma once

#include <atomic>

class TiXmlNode;

// Status codes left in RegClienteWMS::estado.
enum ESTADO_WMS {
  ESTADO_WMS_CORRECTO = 0,
  ESTADO_WMS_SIN_DOCUMENTO = 3,         // the document cannot be cut out of the downloaded file
  ESTADO_WMS_DESCARGA_CAPACIDADES = 4,  // the GetCapabilities download failed
  ESTADO_WMS_CAPACIDADES_XML = 5,       // the capabilities document cannot be parsed
  ESTADO_WMS_MEMORIA = 6,               // a list cannot be allocated
  ESTADO_WMS_SIN_FORMATOS = 8,          // no GetMap format; the format list is absent
  ESTADO_WMS_INDICE = 9,                // index out of range
  ESTADO_WMS_FICHERO_SERVICIOS = 10,    // "wms.xml" missing, malformed or without root
  ESTADO_WMS_SIN_SERVICIOS = 11,        // no service; the service list is absent
  ESTADO_WMS_SERVICIO_MAL = 12,         // an entry that does not split into name and address
  ESTADO_WMS_SIN_CAPAS = 13,            // no layer name; the layer list is absent
  ESTADO_WMS_SIN_EXTENSIONES = 14,      // the bounding-box list is absent
  ESTADO_WMS_EXTENSION_MAL = 15,        // a bounding box lacks a value or a finite coordinate
  ESTADO_WMS_DESCARGA_MAPA = 16,        // the GetMap download failed
  ESTADO_WMS_EXCEPCION = 17,            // the server sent a service exception report
  ESTADO_WMS_FICHERO_DESCARGADO = 18,   // the downloaded file cannot be opened
  ESTADO_WMS_INFORME_VACIO = 19,        // the exception report holds no exception
  ESTADO_WMS_GUARDAR_SERVICIOS = 20,    // "wms.xml" could not be written (left as it was)
};

// Sizes of the entries (and of the buffers the getters fill).
constexpr int TAM_SERVICIO_WMS = 512;
constexpr int TAM_TEXTO_WMS = 256;
constexpr int TAM_EXCEPCION_WMS = 512;
// Exception texts kept of one report: the screens show each in its own box.
constexpr int MAX_EXCEPCIONES_WMS = 5;
// Longest requests, in characters.
constexpr int MAX_URL_CAPACIDADES_WMS = 511;
constexpr int MAX_URL_MAPA_WMS = 1023;

struct RegClienteWMS {
  int estado;
  char** servicios;  // "name#address", TAM_SERVICIO_WMS bytes each
  int numServicios;
  char** formatos;  // TAM_TEXTO_WMS bytes each
  int numFormatos;
  char titulo[TAM_TEXTO_WMS];  // the first non-empty layer title
  char** capas;                // layer names
  int numCapas;
  // One entry per bounding box: "SRS#minx#miny#maxx#maxy#", each value as the server
  // wrote its attribute of that name, empty when the box lacks it.
  char** extensiones;
  int numExtensiones;
  char** excepciones;  // TAM_EXCEPCION_WMS bytes each
  int numExcepciones;
  // Set by another thread to cancel the download under way; null: never.
  const std::atomic<bool>* cancelar;
  // Exception elements of the last report past the MAX_EXCEPCIONES_WMS kept.
  int numExcepcionesOmitidas;
};

void IniciarClienteWMS(RegClienteWMS& cliente);
void LiberarClienteWMS(RegClienteWMS& cliente);
int ObtenerEstadoWMS(const RegClienteWMS& cliente);
// The downloads of the record stop when the flag becomes true (status 4 or 16).
void FijarCancelacionWMS(RegClienteWMS& cliente, const std::atomic<bool>* cancelar);

// ---- Service list ----
// Replaces the service list by the services of the file (each child element of the
// root with a child element: its first child's text, "#", its second child's text).
int LeerServiciosWMS(RegClienteWMS& cliente, const char* ruta);
int ObtenerNumServiciosWMS(const RegClienteWMS& cliente);
// Entry i split into name and address (buffers of TAM_SERVICIO_WMS bytes).
int ObtenerServicioWMS(RegClienteWMS& cliente, char* nombre, char* direccion, int indice);
// Replaces the service named nombreAnterior (without case; none: nothing removed) by a
// service "Servicios" with "Nombre" and "Direccion" appended at the end of the root. An
// empty name or address does nothing (1); a name with "#" is refused (status 12).
int GuardarServicioWMS(RegClienteWMS& cliente, const char* ruta, const char* nombreAnterior,
                       const char* nombre, const char* direccion);
// Removes the first service of that name (without case); an empty name does nothing.
int BorrarServicioWMS(RegClienteWMS& cliente, const char* ruta, const char* nombre);
// 1 when the service editor may accept the name: not empty, without "#" (the separator
// of the entries) and without blanks (the screens read a name up to its first blank).
int NombreServicioWMSValido(const char* nombre);

// ---- Capabilities ----
// Downloads the capabilities of the service into carpeta + "capabilities.tmp", cuts the
// document out into carpeta + "capabilities.txt" and fills the formats, layer names,
// bounding boxes and title.
int ObtenerCapacidadesWMS(RegClienteWMS& cliente, const char* direccion, const char* carpeta);
// The walk of a capabilities node and everything below it (names compared whole,
// without case): the formats of "GetMap", and of each "Layer" its "Title" (the first
// non-empty one is the title), its "BoundingBox" elements and the "Name" of every
// "Layer" nested in it. Counting only counts; storing fills the lists from the
// positions the walk holds, in document order.
struct RegRecorridoWMS {
  bool contar;
  int formatos;
  int capas;
  int extensiones;
};
void RecorrerCapacidadesWMS(RegClienteWMS& cliente, const TiXmlNode* nodo,
                            RegRecorridoWMS& recorrido);
int ObtenerNumFormatosWMS(const RegClienteWMS& cliente);
int ObtenerFormatoWMS(RegClienteWMS& cliente, char* formato, int indice);
int ObtenerNumCapasWMS(const RegClienteWMS& cliente);
int ObtenerCapaWMS(RegClienteWMS& cliente, char* capa, int indice);
void ObtenerTituloWMS(const RegClienteWMS& cliente, char* titulo);
int ObtenerNumExtensionesWMS(const RegClienteWMS& cliente);
// Bounding box i as texts (buffers of TAM_TEXTO_WMS bytes); status 15 when one of the
// five values is empty or missing, or a coordinate is no finite number ("nan", "inf",
// "1e999"): such a box is no extent.
int ObtenerExtensionWMS(RegClienteWMS& cliente, char* srs, char* minx, char* miny, char* maxx,
                        char* maxy, int indice);

// ---- Maps and exception reports ----
// Requests a map of the window (metres of the SRS) at ancho x alto pixels into the file.
// 0 with status 16 when the download fails, 17 when the server answered with an
// exception report (with no texts when they cannot be read), 18 when the downloaded
// file cannot be opened.
int ObtenerMapaWMS(RegClienteWMS& cliente, const char* fichero, const char* direccion,
                   const char* srs, double minx, double miny, double maxx, double maxy, int ancho,
                   int alto, const char* capas, const char* formato);
// 1 when the file is a service exception report whose texts were read into the record:
// the first MAX_EXCEPCIONES_WMS exception elements, the others counted.
int ComprobarExcepcionesWMS(RegClienteWMS& cliente, const char* ruta);
int ObtenerNumExcepcionesWMS(const RegClienteWMS& cliente);
// The exception elements of the last report that were counted and not kept.
int ObtenerNumExcepcionesOmitidasWMS(const RegClienteWMS& cliente);
int ObtenerExcepcionWMS(RegClienteWMS& cliente, char* texto, int indice);
// Copies the source from the start of the first line that holds the marker to its end
// (bytes unchanged, the file replaced atomically); 0 when the source cannot be read,
// holds no marker or the copy cannot be written.
int CopiarDesdeMarcaWMS(const char* destino, const char* origen, const char* marca);

// ---- Request texts ----
// The GetCapabilities and GetMap requests as sent: 1; 0 when longer than their limit
// (url needs MAX_URL_..._WMS + 1 bytes).
int ComponerUrlCapacidadesWMS(char* url, const char* direccion);
int ComponerUrlMapaWMS(char* url, const char* direccion, const char* srs, double minx, double miny,
                       double maxx, double maxy, int ancho, int alto, const char* capas,
                       const char* formato);
