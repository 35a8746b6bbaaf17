/*
 * Makes the document class creatable by the framework at run time.
 */
#include "immoass/view/ImmoassDoc.h"

IMPLEMENT_DYNCREATE(CImmoassDoc, CDocument)
