#include "core/ventanas/ArbolFicheros.h"

#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/ui/afxcmn.h"

namespace {

std::string NombreDeRuta(const std::string& ruta) {
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta.c_str());
  return nombre;
}

// The selected item when it is a file's (under a folder under the root); null otherwise.
HTREEITEM FicheroSeleccionado(CTreeCtrl& arbol, HTREEITEM* carpeta) {
  HTREEITEM elegido = arbol.GetSelectedItem();
  if (!elegido) return nullptr;
  *carpeta = arbol.GetParentItem(elegido);
  if (!*carpeta || !arbol.GetParentItem(*carpeta)) return nullptr;
  return elegido;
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
    for (std::size_t i = 0; i < rutas.size(); ++i) {
      if (!TextosIguales(CarpetaDeRuta(rutas[i]).c_str(), carpeta.c_str())) continue;
      HTREEITEM fichero = arbol.InsertItem(NombreDeRuta(rutas[i]).c_str(), nodo);
      arbol.SetItemData(fichero, i + 1);
    }
  }
  arbol.Expand(raiz, TVE_EXPAND);
  if (actual) arbol.Expand(actual, TVE_EXPAND);
}

int IndiceElegidoEnArbol(CTreeCtrl& arbol) {
  HTREEITEM carpeta = nullptr;
  HTREEITEM elegido = FicheroSeleccionado(arbol, &carpeta);
  if (!elegido) return -1;
  return static_cast<int>(arbol.GetItemData(elegido)) - 1;
}

std::string FicheroElegidoEnArbol(CTreeCtrl& arbol) {
  HTREEITEM carpeta = nullptr;
  HTREEITEM elegido = FicheroSeleccionado(arbol, &carpeta);
  if (!elegido) return "";
  // Each part as up to 256 characters, as the paths of the project file are kept.
  const std::string parte1 = static_cast<const char*>(arbol.GetItemText(carpeta));
  const std::string parte2 = static_cast<const char*>(arbol.GetItemText(elegido));
  return parte1.substr(0, TAM_RUTA) + parte2.substr(0, TAM_RUTA);
}
