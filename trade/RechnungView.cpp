#include "trade/RechnungView.h"

IMPLEMENT_DYNCREATE(CRechnungView, CView)
