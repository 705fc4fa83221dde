// Ids of the reference elevation dialog (CotaReferencia.rc).
#pragma once

#define IDD_COTA_REFERENCIA 425

#define IDC_CR_CANCELAR 1432
#define IDC_CR_ESPESOR 1433
#define IDC_CR_SIGUIENTE 1434
#define IDC_CR_TIPOS 1435
#define IDC_CR_CODIGO 1436
