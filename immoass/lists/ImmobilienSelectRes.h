#pragma once
// Ids of the property selection dialog.
#define IDD_IMMOBILIEN_SELECT 501
#define IDC_IMMOSEL_TITEL 1960
#define IDC_IMMOSEL_LISTE 1450
