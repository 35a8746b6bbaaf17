#pragma once
// The repayment plans of a proposal: every loan of the property prints its own plan.

class CImmoassPDF;

// Pages of all plans as the loans will print them, after the property is prepared as below.
int TilgungsplaeneSeiten(CImmoassPDF& dokument);
// Runs the savings account once, ends bullet loans without expiry year in the last table year
// (on the loaded loans only), then prints each loan bound to the document.
void TilgungsplaeneDrucken(CImmoassPDF& dokument, int code);
