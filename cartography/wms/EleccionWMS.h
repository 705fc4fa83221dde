// The stored WMS choice (service address, SRS, layer names, image format and the SRS's
// bounding box): what the WMS screen stores on OK, what its preview puts in place for a
// while and what the project drawing's WMS layer is made of.
//
// The configuration record keeps each text in 32 characters; a longer address, layer
// list or format would be cut there and ask a server for something else. The whole
// texts are therefore kept in the registry settings (section "WMS", up to 255
// characters each) beside the record, which keeps those that fit. Reading takes a
// registry text only while the record's field is exactly its first 32 characters, so a
// record changed by other means is never overruled by an older registry text.
#pragma once

constexpr int TAM_TEXTO_ELECCION_WMS = 256;

struct RegEleccionWMS {
  char direccion[TAM_TEXTO_ELECCION_WMS];
  char srs[TAM_TEXTO_ELECCION_WMS];
  char capas[TAM_TEXTO_ELECCION_WMS];  // names joined with ","
  char formato[TAM_TEXTO_ELECCION_WMS];
  double minx, miny, maxx, maxy;  // metres of the SRS
};

// From the configuration file (its own error box when it cannot be read: 0).
int LeerEleccionWMS(RegEleccionWMS& eleccion);
// Into the configuration file and the registry settings: 1 when the record was written.
int GuardarEleccionWMS(const RegEleccionWMS& eleccion);
