#include "addresses/AdresseFrame.h"

IMPLEMENT_DYNCREATE(CAdresseFrame, CMDIChildWnd)
