// Ids of the remark editor of an address.
#define IDD_ADRESSE_BEMERKUNG 9460
#define IDC_ADRESSE_BEMERKUNG_TEXT 9461
