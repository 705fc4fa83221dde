// A tree of a project's list of files grouped by folder, as the image and cross-section
// screens show it: a root "\", one item per distinct folder (compared without case, in the
// order of first appearance; a folder text ends with "\") and under each the file names in
// list order. The folder named like the current one is expanded with the root.
#pragma once

#include <string>
#include <vector>

class CTreeCtrl;

// Refills the tree with the paths, with the wait cursor shown. Each file item's data is
// its path's index in `rutas` plus one.
void RellenarArbolFicheros(CTreeCtrl& arbol, const std::vector<std::string>& rutas,
                           const std::string& carpetaActual);
// The index in the filling's `rutas` of the selected file item; -1 when no item, the root
// or a folder is selected.
int IndiceElegidoEnArbol(CTreeCtrl& arbol);
// The path of the selected file item (its parent's text and its own); empty when no item,
// the root or a folder is selected.
std::string FicheroElegidoEnArbol(CTreeCtrl& arbol);
// The folder of a path (up to and including its last "\").
std::string CarpetaDeRuta(const std::string& ruta);
