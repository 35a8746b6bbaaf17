#pragma once
// Interest arithmetic of the real-estate assistant. Rates are percent per year (6.5 = 6.5 %);
// the monthly factor of a yearly rate p is (1 + p/100)^(1/12), never p / 12. Nothing here
// keeps state beyond its arguments or touches a table.

#include <vector>

// Capital grown with compound interest; more than 600 years count as one year.
double ZinsesZins(double kapital, double prozent, double jahre);
// End value of a savings plan paid at the start of each month.
double Kapitalendwert(double rate, double start, double prozent, int monate);
// Monthly pension, paid at the start of each month, that the capital (less the deduction in
// percent) buys over the years.
double MonatlicheRente(double kapital, double prozent, int jahre, double abzugProzent);
// Half up towards plus infinity: -2.5 at 0 decimals gives -2.
double MyRound(double wert, int stellen);
// Monthly payment at the end of each month that repays the amount.
double MonatsAnnuitaet(double betrag, double prozent, int monate);
