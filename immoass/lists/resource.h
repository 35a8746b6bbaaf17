#pragma once
// The print symbols of the assistant's lists (450 is the list dialog's close symbol, so the
// symbol of a page or text that is not printed has the number after it).
#define IDI_DRUCK_JA 445
#define IDI_DRUCK_JA_GRAU 446
#define IDI_DRUCK_NEIN_GRAU 451
#define IDI_DRUCK_NEIN 452
