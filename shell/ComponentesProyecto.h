// Choosing, creating and deleting the file of one project component (the kinds of
// project/Proyecto.h), the shared steps of the projects and data menu. The browser shows
// the kind's title and extension; every result is 1 when the step was done, 0 otherwise
// (a cancelled browser ends silently).
#pragma once

// The browser title and the file extension of each component kind (0 to 14).
const char* TituloComponente(int componente);
const char* ExtensionComponente(int componente);

// Browses an existing file of the kind and makes it the project's component: a different
// file replaces the one set (paths compared without case), with none set it is set, the
// same file changes nothing. 1 after a choice; 0 when nothing was chosen, the project
// file cannot be read or the choice was refused (after its box; the project as it was).
// anterior (TAM_RUTA bytes, may be null) receives the component set
// before (empty: none); elegido (TAM_RUTA bytes, may be null) the file chosen.
int SeleccionarComponente(int componente, char* anterior = nullptr, char* elegido = nullptr);
// Browses a new file name, creates the file empty ((0,4,19) when it cannot be written),
// tells (0,4,71) and makes it the component (0 when the project refuses it, after its box).
// ruta (TAM_RUTA bytes, may be null) receives the new file.
int NuevoComponente(int componente, char* ruta = nullptr);
// Browses an existing file, asks (2,9,202) and deletes it ((0,2,96) when it cannot be
// deleted, (0,4,72) when it was); when it was the project's component, the component is
// cleared. borrado (TAM_RUTA bytes, may be null) receives the deleted file. rechazar, when
// given, sees the chosen file first: 1 there (after its own message) deletes nothing. 1
// when deleted.
using RechazoBorrado = int (*)(const char* ruta);
int BorrarComponente(int componente, char* borrado = nullptr, RechazoBorrado rechazar = nullptr);
// Makes ruta the project's component, replacing another or setting it when none is; the
// same file (without case) changes nothing (FijarComponenteProyecto: a refused path leaves
// the component as it was). 1 when it replaced another; *fijado (may be null) 1 when ruta is
// the component afterwards.
int FijarComponente(int componente, const char* ruta, int* fijado = nullptr);
