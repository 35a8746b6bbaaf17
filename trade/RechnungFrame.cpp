#include "trade/RechnungFrame.h"

IMPLEMENT_DYNCREATE(CRechnungFrame, CMDIChildWnd)
