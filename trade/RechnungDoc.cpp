/*
 * Lets the framework create the document through its runtime class.
 */
#include "trade/RechnungDoc.h"

IMPLEMENT_DYNCREATE(CRechnungDoc, CDocument)
