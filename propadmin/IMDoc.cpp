/*
 * Makes CIMDoc creatable at run time by the document template.
 */
#include "propadmin/IMDoc.h"

IMPLEMENT_DYNCREATE(CIMDoc, CDocument)
