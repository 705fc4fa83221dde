// Ids of the start-up project screen (Proyecto.rc), shared with its code (shell/DlgProyecto).
#pragma once

#define IDD_PROYECTO 356

#define IDC_ULTIMO_PROYECTO 1558
#define IDC_SELECCIONAR_PROYECTO 1559
#define IDC_NUEVO_PROYECTO 1353
#define IDC_ETIQUETA_ULTIMO 1560
#define IDC_RUTA_ULTIMO 1570
#define IDC_OCULTO_1 1205
#define IDC_OCULTO_2 1206
