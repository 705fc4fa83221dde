/*
 * Moves the WMS choice between the caller's record and two stores, the configuration record and
 * the registry. One table pairs the text fields, and both directions loop over it, so reading and
 * saving cover the same texts. The bounding box travels only through the configuration record.
 */
#include "cartography/wms/EleccionWMS.h"

#include <cstring>

#include "core/Configuracion.h"
#include "core/Registro.h"
#include "core/Textos.h"

namespace {

constexpr const char* kSeccion = "WMS";

// The whole text of a field: the registry's while the record's field is its cut.
template <std::size_t N>
void LeerTexto(char* destino, const char (&campo)[N], const char* nombre) {
  CopiarTextoAcotado(destino, TAM_TEXTO_ELECCION_WMS, campo);
  // N is 33 for these fields, so a 20-character text is complete, while one of 32 may be a cut and
  // needs the registry.
  if (std::strlen(campo) < N - 1) return;  // it fitted whole: nothing more to find
  RegValorRegistro valor(kSeccion, nombre);
  char entero[TAM_TEXTO_ELECCION_WMS];
  if (valor.LeerTexto(entero, sizeof entero, 0) && std::strncmp(entero, campo, N - 1) == 0)
    CopiarTextoAcotado(destino, TAM_TEXTO_ELECCION_WMS, entero);
}

template <std::size_t N>
void GuardarTexto(char (&campo)[N], const char* texto, const char* nombre) {
  CopiarTextoConfiguracion(campo, texto);
  // Written even when the text fits the field, so that a longer text saved earlier does not stay
  // behind under this name.
  RegValorRegistro valor(kSeccion, nombre);
  valor.EscribirTexto(texto, 0);
}

}  // namespace

// The text fields and their registry values.
struct CampoTexto {
  char (RegConfiguracion::*registro)[33];
  char (RegEleccionWMS::*eleccion)[TAM_TEXTO_ELECCION_WMS];
  const char* nombre;
};
constexpr CampoTexto kCampos[] = {
    {&RegConfiguracion::wmsServidor, &RegEleccionWMS::direccion, "Direccion"},
    {&RegConfiguracion::wmsSrs, &RegEleccionWMS::srs, "SRS"},
    {&RegConfiguracion::wmsCapas, &RegEleccionWMS::capas, "Capas"},
    {&RegConfiguracion::wmsFormato, &RegEleccionWMS::formato, "Formato"},
};

int LeerEleccionWMS(RegEleccionWMS& e) {
  RegConfiguracion c;
  if (!CargarConfiguracion(&c)) return 0;
  for (const CampoTexto& campo : kCampos)
    LeerTexto(e.*campo.eleccion, c.*campo.registro, campo.nombre);
  e.minx = c.wmsExtension[0];
  e.miny = c.wmsExtension[1];
  e.maxx = c.wmsExtension[2];
  e.maxy = c.wmsExtension[3];
  return 1;
}

int GuardarEleccionWMS(const RegEleccionWMS& e) {
  RegConfiguracion c;
  // Loaded first so that the settings outside the WMS choice are written back as they were.
  if (!CargarConfiguracion(&c)) return 0;
  for (const CampoTexto& campo : kCampos)
    GuardarTexto(c.*campo.registro, e.*campo.eleccion, campo.nombre);
  c.wmsExtension[0] = e.minx;
  c.wmsExtension[1] = e.miny;
  c.wmsExtension[2] = e.maxx;
  c.wmsExtension[3] = e.maxy;
  return GuardarConfiguracion(c);
}
