#pragma once
// Ids of the text pane.
#define IDD_TEXTEDIT 588
#define IDC_TEXTEDIT_TITEL 1960
#define IDC_TEXTEDIT_TEXT 1729
