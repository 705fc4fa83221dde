// Ids of the prism and pole heights screen "Configuración Prisma" (Prisma.rc,
// instrument/ajustes/DlgPrisma.cpp and its test).
#pragma once

#define IDD_PRISMA 263

#define IDC_PRI_GRUPO_JALON 1532
#define IDC_PRI_ALTURAS 1427
#define IDC_PRI_NUEVA 1426
#define IDC_PRI_INSERTAR 1612
#define IDC_PRI_BORRAR 1428
#define IDC_PRI_ETIQUETA_CONSTANTE 1533
#define IDC_PRI_CONSTANTE 1430
#define IDC_PRI_METROS 1788
#define IDC_PRI_NOTA_TOPCON 1362
