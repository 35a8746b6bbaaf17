#pragma once
// Ids of the correspondence dialog of one address.
#define IDD_WORDDOCS 426
#define IDC_WD_ADRESSE 151
#define IDC_WD_DOKUMENTE 1485
#define IDC_WD_HINZUFUEGEN 231
#define IDC_WD_BEARBEITEN 183
#define IDC_WD_LOESCHEN 178
#define IDC_WD_PDF 1435
#define IDC_WD_PDF_HINZUFUEGEN 1569
#define IDC_WD_PDF_BEARBEITEN 1568
#define IDC_WD_PDF_LOESCHEN 1567
