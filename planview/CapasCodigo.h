// The line layers of the point codes (one RegCapaCodigo per code of the code database)
// and of surveyed cross sections (one per section of a cross-section file), built from
// points for the points map, the project drawing and the survey screens. The layers a
// list holds share nothing with the caller's code list; the caller calls Liberar on each
// layer it drops.
#pragma once

#include "core/VectorBloques.h"
#include "planview/CapaCodigo.h"
#include "project/BaseCodigos.h"
#include "project/RegistrosPuntos.h"

// Appends one layer per code of the list, in list order (code, layer, colour), and feeds
// every point to the layers of its line codes (kind line with a symbol; codigoTransversal
// excepted), each code with its line marker. descartarAlTerminar is passed on to
// RegCapaCodigo::AnadirPunto. Nothing happens when the configuration cannot be read.
void ConstruirCapasLineasPorCodigo(const CVectorBloques<RegCodigo>& codigos,
                                   CVectorBloques<RegPunto>* puntos,
                                   CVectorBloques<RegCapaCodigo>* capas, bool descartarAlTerminar);
// A newly measured point: first appends a layer for each code that has none (the layers
// are then sorted by OrdenarCapasCodigo), then feeds the point, keeping only the ends of
// each open line, to the layer of each of its line codes, found by the layer's code.
void AnadirPuntoACapasLineas(const CVectorBloques<RegCodigo>& codigos, const RegPunto& punto,
                             CVectorBloques<RegCapaCodigo>* capas);
// Sorts the layers by the first character of their code (CompararCapasPorInicial).
void OrdenarCapasCodigo(CVectorBloques<RegCapaCodigo>* capas);
// The first characters of the two layers' codes compared as signed bytes.
int CompararCapasPorInicial(const void* a, const void* b);

// One layer per section of the cross-section file (code: the chainage "%0.3lf", text:
// the file's name, colour: the first code's), and each surveyed point in the layer of its
// section: code 1 the file's name, code 2 the section's label ((0,10,40) and the whole
// chainage). Nothing when the file holds no vertex.
void ConstruirCapasTransversales(const CVectorBloques<RegCodigo>& codigos,
                                 CVectorBloques<RegPunto>* puntos,
                                 CVectorBloques<RegCapaCodigo>* capas, const char* fichero);
// The layer of that section label and file (made when missing) and the point in it.
void AnadirPuntoACapaTransversal(const CVectorBloques<RegCodigo>& codigos, const RegPunto& punto,
                                 CVectorBloques<RegCapaCodigo>* capas, const char* fichero,
                                 const char* etiqueta);
