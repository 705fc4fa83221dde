// Id of the CAD link's template (ConexionCAD.rc), shared with its code
// (legacy/screens/DlgConexionCAD) and its test.
#pragma once

#define IDD_CONEXION_CAD 439
