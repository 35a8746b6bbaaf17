// Ids of the data library's own dialogs.
#define IDD_KVKALENDER 29001
#define IDC_KALENDER_DATUM 29002
#define IDC_KALENDER_ZEIT 29003
#define IDC_KALENDER_ENTFERNEN 29004
