#pragma once
// Ids of the picture editor's test owner.
#define IDD_PICTUREEDITHOST 9360
#define IDC_PICTUREEDITHOST_BILD 9361
