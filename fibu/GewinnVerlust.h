#pragma once
// The profit and loss statement and the interest on an account of the open data set, each an
// HTML page.

#include "platform/afxbase/String.h"

#include <vector>

// The balances of the accounts of classes 2 to 4 and 8 booked from von to bis (texts as typed;
// a text that is no ten-character date is no bound) with their totals and the profit or loss.
void GewinnVerlustHtml(const CString& vonText, const CString& bisText, std::vector<CString>& fragments);
bool WriteGewinnVerlust(const CString& vonText, const CString& bisText, const CString& path);

// The interest on the account's daily balances over the fiscal year at the yearly rate, the
// days counted on the calendar and the year as 360 days. False after the message when the
// fiscal year is not set.
bool ZinsberechnungHtml(const CString& konto, const CString& zinssatz, std::vector<CString>& fragments);
bool WriteZinsberechnung(const CString& konto, const CString& zinssatz, const CString& path);
