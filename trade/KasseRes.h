#pragma once
// Ids of the till's dialogs: the till with scale, its article editor, the statistics and the
// big-text print.

#define IDD_WAAGE 420
#define IDD_KASSENARTIKELEDIT 489
#define IDD_KASSENSTATISTIK 490
#define IDD_BIGTEXT 394

// The till (420).
#define IDC_WAAGE_EINGABE 1341
#define IDC_WAAGE_SCHLIESSEN 158
#define IDC_WAAGE_REPARIEREN 1896
#define IDC_WAAGE_STATISTIK 1888
#define IDC_WAAGE_TEXT_DRUCKEN 1594
#define IDC_WAAGE_BELEGE 1433
#define IDC_WAAGE_POSITIONEN 1483
#define IDC_WAAGE_SUMME_TEXT 1866
#define IDC_WAAGE_WAEHRUNG 1269
#define IDC_WAAGE_SUMME 1711
#define IDC_WAAGE_ARTIKEL 204
#define IDC_WAAGE_HINZUFUEGEN 231
#define IDC_WAAGE_BEARBEITEN 183
#define IDC_WAAGE_LOESCHEN 178
#define IDC_WAAGE_DRUCKEN 1590

// The till article (489).
#define IDC_KA_BEZEICHNUNG1 1887
#define IDC_KA_BEZEICHNUNG2 150
#define IDC_KA_TEXT1 152
#define IDC_KA_TEXT2 153
#define IDC_KA_EK 154
#define IDC_KA_VK 151
#define IDC_KA_ME 165

// The statistics (490).
#define IDC_KS_LISTE 1889
#define IDC_KS_ZEITRAUM 1903

// Big text (394).
#define IDC_BT_TEXT 1729
#define IDC_BT_FONTSIZE 1290
