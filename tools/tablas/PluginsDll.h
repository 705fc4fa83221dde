// The program's side of the import and export plug-ins: one binding per plug-in library,
// loaded from the formats folder (g_CarpetaFormatos, the program folder at start-up) when
// the binding is built and freed when it is destroyed, so that a binding lives for one
// conversion. Every entry has the shape int (const char* origen, const char* destino):
// non-zero when the conversion was done. Each wrapper looks its entry up by name at every
// call and gives 0, calling nothing, when the entry is missing or nothing is loaded.
#pragma once

#include "tools/tablas/BibliotecaDll.h"

class CPluginDll : public CBibliotecaDll {
 protected:
  // formato holds one "%s", replaced by the formats folder. A library that cannot be
  // loaded, or whose path would not fit in 256 bytes, gives the error box (0,8,94) and
  // leaves the binding empty.
  explicit CPluginDll(const char* formato);
  // The entry of that name called with the two paths in that order; its result unchanged.
  int Llamar(const char* entrada, const char* origen, const char* destino) const;
};

// What made the Mapex library's last conversion on this thread fail (its entry
// ObtenerFalloMapex; the library keeps the same numbers).
constexpr int FALLO_MAPEX_NINGUNO = 0;       // nothing more than that it failed
constexpr int FALLO_MAPEX_DANADO = 1;        // the shapefile is damaged
constexpr int FALLO_MAPEX_CODIGO_LARGO = 2;  // a code the table cannot hold, in texto

class CMapexDll : public CPluginDll {
 public:
  CMapexDll() : CPluginDll("%sMapex.dll") {}
  // The kind of the last failure (FALLO_MAPEX_NINGUNO when the entry is missing), and the
  // code that failed in texto (tamano bytes).
  int ObtenerFallo(char* texto, int tamano) const;
  int ImportarPuntosDeMapex(const char* o, const char* d) { return Llamar("ImportarPuntosDeMapex", o, d); }
  int ExportarPuntosToMapex(const char* o, const char* d) { return Llamar("ExportarPuntosToMapex", o, d); }
};

class CClipDll : public CPluginDll {
 public:
  CClipDll() : CPluginDll("%sClip.dll") {}
  int ImportarEjeDeClipPLT(const char* o, const char* d) { return Llamar("ImportarEjeDeClipPLT", o, d); }
  int ImportarRasDeClipALZ(const char* o, const char* d) { return Llamar("ImportarRasDeClipALZ", o, d); }
  int ImportarTraDeClipTRV(const char* o, const char* d) { return Llamar("ImportarTraDeClipTRV", o, d); }
  int ImportarTraDeClipPRNPlataforma(const char* o, const char* d) {
    return Llamar("ImportarTraDeClipPRNPlataforma", o, d);
  }
  int ImportarTraDeClipPRNSubrasante(const char* o, const char* d) {
    return Llamar("ImportarTraDeClipPRNSubrasante", o, d);
  }
  int ImportarPerDeClip(const char* o, const char* d) { return Llamar("ImportarPerDeClip", o, d); }
};

class CInroadsDll : public CPluginDll {
 public:
  CInroadsDll() : CPluginDll("%sInroads.dll") {}
  int ImportarEjeDeInroads(const char* o, const char* d) { return Llamar("ImportarEjeDeInroads", o, d); }
  int ImportarRasDeInroads(const char* o, const char* d) { return Llamar("ImportarRasDeInroads", o, d); }
  int ImportarTraDeInroads(const char* o, const char* d) { return Llamar("ImportarTraDeInroads", o, d); }
};

class CPerfexDll : public CPluginDll {
 public:
  CPerfexDll() : CPluginDll("%sPerfex.dll") {}
  int ImportarEjeDePerfexAli(const char* o, const char* d) { return Llamar("ImportarEjeDePerfexAli", o, d); }
  int ImportarRasDePerfexLsr(const char* o, const char* d) { return Llamar("ImportarRasDePerfexLsr", o, d); }
  int ImportarPerDePerfex(const char* o, const char* d) { return Llamar("ImportarPerDePerfex", o, d); }
};

class CTxtDll : public CPluginDll {
 public:
  CTxtDll() : CPluginDll("%sTxt.dll") {}
  int ExportaPuntosConComas(const char* o, const char* d) { return Llamar("ExportaPuntosConComas", o, d); }
  int ExportaPuntosConEspacios(const char* o, const char* d) {
    return Llamar("ExportaPuntosConEspacios", o, d);
  }
  int ExportaPuntosConTabulador(const char* o, const char* d) {
    return Llamar("ExportaPuntosConTabulador", o, d);
  }
  // Moves the text file origen to the path destino.
  int ImportarPuntos(const char* o, const char* d) { return Llamar("ImportarPuntos", o, d); }
};

// A LandXML import library; not one of the program's plug-ins, so it is normally missing.
class CLandXMLDll : public CPluginDll {
 public:
  CLandXMLDll() : CPluginDll("%sLandXML.dll") {}
  int ImportarEjeDeLandXML(const char* o, const char* d) { return Llamar("ImportarEjeDeLandXML", o, d); }
  int ImportarRasDeLandXML(const char* o, const char* d) { return Llamar("ImportarRasDeLandXML", o, d); }
  int ImportarTraDeLandXML(const char* o, const char* d) { return Llamar("ImportarTraDeLandXML", o, d); }
  int ImportarSupDeLandXML(const char* o, const char* d) { return Llamar("ImportarSupDeLandXML", o, d); }
};
