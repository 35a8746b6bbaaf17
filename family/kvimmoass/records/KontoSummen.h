#pragma once
// The statement behind an account's debit and credit sums, on its own so that its plan can be
// checked against a big set of postings.

#include "platform/afxbase/String.h"

#include <string>

// SELECT of the sum of `amount` (an expression over the postings table `buchungen`) as
// "Summe": the account's postings of the periods von to bis (both 0: all), without the
// opening balances when ohneEB.
// The posting's amount as it counts in the balance: debits plus, credits minus.
inline constexpr const char* kKontoSaldoBetrag = "IF(SollHaben=0,Betrag,-Betrag)";

std::string KontoSummeQuery(const char* amount, const std::string& buchungen, const CString& konto, int von,
                            int bis, bool ohneEB);
