#include "tools/ArbolFicheros.h"

#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/ui/afxcmn.h"

namespace {

std::string NombreDeRuta(const std::string& ruta) {
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta.c_str());
  return nombre;
}

}  // namespace

std::string CarpetaDeRuta(const std::string& ruta) {
  char carpeta[TAM_RUTA];
  ObtenerCarpeta(carpeta, ruta.c_str());
  return carpeta;
}

void RellenarArbolFicheros(CTreeCtrl& arbol, const std::vector<std::string>& rutas,
                           const std::string& carpetaActual) {
  CWaitCursor espera;
  arbol.DeleteAllItems();
  HTREEITEM raiz = arbol.InsertItem("\\");
  std::vector<std::string> carpetas;
  for (const std::string& ruta : rutas) {
    const std::string carpeta = CarpetaDeRuta(ruta);
    if (carpeta.empty()) continue;
    bool vista = false;
    for (const std::string& c : carpetas)
      vista = vista || TextosIguales(c.c_str(), carpeta.c_str());
    if (!vista) carpetas.push_back(carpeta);
  }
  HTREEITEM actual = nullptr;
  for (const std::string& carpeta : carpetas) {
    HTREEITEM nodo = arbol.InsertItem(carpeta.c_str(), raiz);
    if (TextosIguales(carpeta.c_str(), carpetaActual.c_str())) actual = nodo;
    for (const std::string& ruta : rutas)
      if (TextosIguales(CarpetaDeRuta(ruta).c_str(), carpeta.c_str()))
        arbol.InsertItem(NombreDeRuta(ruta).c_str(), nodo);
  }
  arbol.Expand(raiz, TVE_EXPAND);
  if (actual) arbol.Expand(actual, TVE_EXPAND);
}

std::string FicheroElegidoEnArbol(CTreeCtrl& arbol) {
  HTREEITEM elegido = arbol.GetSelectedItem();
  if (!elegido) return "";
  HTREEITEM carpeta = arbol.GetParentItem(elegido);
  if (!carpeta || !arbol.GetParentItem(carpeta)) return "";
  // Each part as up to 256 characters, as the paths of the project file are kept.
  const std::string parte1 = static_cast<const char*>(arbol.GetItemText(carpeta));
  const std::string parte2 = static_cast<const char*>(arbol.GetItemText(elegido));
  return parte1.substr(0, TAM_RUTA) + parte2.substr(0, TAM_RUTA);
}
