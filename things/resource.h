// Ids of the catalogue's layouts.
#pragma once

#define IDD_THINGS_VIEW 559
#define IDD_THINGS_LIST 560
#define IDD_THINGS_PARENTLIST 563
#define IDD_THING_VALUES 567

#define IDC_THINGS_LOGO 1587

// Shared by the catalogue's dialogs.
#define IDC_THINGS_TITEL 1960
#define IDC_THINGS_PFAD 2103
#define IDC_THINGS_LISTE 1417
#define IDC_THINGS_KOPIEREN 2119
#define IDC_THINGS_HINZUFUEGEN 231
#define IDC_THINGS_BEARBEITEN 183
#define IDC_THINGS_LOESCHEN 178

// The item list.
#define IDC_TL_KATALOGE 2132
#define IDC_TL_EXPORT 1272
#define IDC_TL_WERTE 179
#define IDC_TL_ENTFERNEN 2107
#define IDC_TL_ALLE 2106
#define IDC_TL_UMZIEHEN 2105
#define IDC_TL_EINORDNEN 2095
#define IDC_TL_IMPORT 197
#define IDC_TL_SUCHE_LABEL 2075
#define IDC_TL_SUCHE 253
#define IDC_TL_NO 2069
#define IDC_TL_NAME 2070
#define IDC_TL_LAGER 2071
#define IDC_TL_REGAL 2072
#define IDC_TL_FACH 2073
#define IDC_TL_FOREIGNID 2074

// The category picker.
#define IDC_TPL_AUSWAEHLEN 2094

// The value dialog.
#define IDC_TV_NAME 1962
#define IDC_TV_GRID 2006
#define IDC_TV_SPEICHERN 158
#define IDC_TV_ABBRECHEN 2104

// An entry changed (lParam: its ID, 0 for several): the item list reloads.
#define WM_THING_CHANGED 1518
