#pragma once
// The article picker.
#define IDD_ARTIKEL_SELECT 593
#define IDC_AS_TITEL 1960
#define IDC_AS_LISTE 1450
