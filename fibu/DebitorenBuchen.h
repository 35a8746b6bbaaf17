#pragma once
// Posting the invoice positions of the current fiscal year to the customers' debtor accounts,
// and taking those postings back. Each position's booking and its link to the position are
// written together or not at all.

#include "platform/afxbase/String.h"

// The gross amount of a position: net times (1 + rate/100), to the cent.
double DebitorBrutto(double netto, double prozent);
// The position text as booked: without the markup "<b>", "</b>", "<i>", "</i>", "<br>".
CString DebitorText(const CString& bezeichnung);

// Both checks: positions without revenue account, invoices of the fiscal year whose address
// has no account. False after the message listing what is missing.
bool DebitorenPruefen();
// The commands of the start page, after the closed check: each checks, runs and reports.
void DebitorenBuchen();
void DebitorenbuchungenLoeschen();
