/*
 * Sets the database in the base constructor, so derived tables start with it.
 */
#include "core/PlzTabelle.h"
#include "core/Escape.h"

CPlzTabelle::CPlzTabelle()
{
    SetDatabase(GetPlzDatabase());
}
