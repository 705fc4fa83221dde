// Choosing a file through the program's file browser. Until the browser screen is
// installed (and in tests) the choice goes to whatever entry is set here; with none
// set, every choice ends as if the user had cancelled.
#pragma once

// What the file browser is given.
struct RegPeticionFichero {
  int modo;                 // 1 open (only an existing file can be chosen), 0 save
  const char* extensiones;  // the extensions listed, separated by ";" ("pun;bse")
  const char* titulo;       // empty: the browser's own title for the mode
  const char* carpeta;      // start folder; empty: the current project's folder, or the
                            // browser's default when no project is open
};

// The browser: shows itself modally and returns 1 when the user chose a file, having
// written its full path into ruta and its file name with extension into nombreFichero
// (256 bytes each); any other result is a cancel.
using NavegadorFicheros = int (*)(const RegPeticionFichero& peticion, char* ruta,
                                  char* nombreFichero);

// Installs the browser; null removes it.
void FijarNavegadorFicheros(NavegadorFicheros navegador);
NavegadorFicheros ObtenerNavegadorFicheros();

// Shows the browser and returns 1 when the user chose a file, with ruta = its full
// path and nombre = its file name without extension (256 bytes each); 0 when the user
// cancelled, with both empty. modo: 1 open, 0 save. descripcion is not used. filtro
// chooses the extensions listed: 1 "pun;bse", 5 "pun;bse;w84", 6 "pun;prn;csv",
// 7 "ecw;jp2;jpg", any other the caller's extensiones.
int SeleccionarFichero(char* nombre, char* ruta, const char* descripcion, const char* extensiones,
                       int modo, const char* titulo, int filtro, const char* carpeta);
