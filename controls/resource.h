// Ids of the shared controls' resources.
#define IDD_HINWEIS 341
#define IDD_PICTURE_PREVIEW 568
#define IDC_HINWEIS_NICHTMEHR 1130
#define IDC_HINWEIS_TEXT 1517
