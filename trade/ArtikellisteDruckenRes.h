#pragma once
// Ids of the article list's print dialog.
#define IDD_ARTIKELLISTE_DRUCKEN 4231
