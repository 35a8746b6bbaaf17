// Ids of the administration's tools: the setter statistics and the merging of values.
#define IDD_TMSTATISTIK 558
#define IDC_ST_TITEL 1960
#define IDC_ST_VON 1811
#define IDC_ST_BIS 1083
#define IDC_ST_ZEITRAUM 2065
#define IDC_ST_BIS_TEXT 2064
#define IDC_ST_EXPORT 1272
#define IDC_ST_SCHLIESSEN 158
#define IDC_ST_LISTE 1417

#define IDD_TMCUTSELECTION 570
#define IDC_CS_ZIEL 2130
#define IDC_CS_ART 1644
#define IDC_CS_LISTE 1417
#define IDC_CS_ZUSAMMENFASSEN 2131
#define IDC_CS_ZIEL_TEXT 2132
