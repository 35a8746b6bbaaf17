#pragma once
// Ids of the pane that copies a unit.
#define IDD_IMCOPYDLG 584

#define IDC_IMC_TITEL 1246
#define IDC_IMC_ANZAHL_LABEL 2079
#define IDC_IMC_ANZAHL 2220
#define IDC_IMC_ERSTE_LABEL 2080
#define IDC_IMC_ERSTE 1549
#define IDC_IMC_ANLEGEN 2119
#define IDC_IMC_SCHLIESSEN 158
