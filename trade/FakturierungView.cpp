#include "trade/FakturierungView.h"

IMPLEMENT_DYNCREATE(CFakturierungView, CView)
