// Ids of the shared controls' resources.
#define IDD_PICTURE_PREVIEW 568
