// Ids of the project file trees of the images and cross-section files screens (dialog 880,
// the template of FicherosShape.rc), shared with their code (tools/DlgFicherosImagenes,
// tools/DlgFicherosTransversales) and tests.
#pragma once

#define IDD_FICHEROS_ARBOL 880

#define IDC_FICHEROS_ARBOL 1102
