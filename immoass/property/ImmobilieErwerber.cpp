// Buyers of the property: loading them with their tax data, and their wording.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

std::string CImmobilie::listErwerber(int mode) const
{
    std::string text;
    for (size_t i = 0; i < ErwerberPool.size() && ErwerberPool[i]; ++i)
    {
        CErwerber* e = ErwerberPool[i];
        if (mode == 0)
        {
            text += e->Person.GetAnredeName(0);
            if (Round(e->Anteil.value, 1) != 100)
            {
                CMoney anteil = e->Anteil;
                text += std::string(", Anteil ") + anteil.Str(2) + " &#x25;<BR>";
            }
        }
        else if (mode == 1)
        {
            if (i > 0)
                text += "<BR>";
            text += e->GetAdresse();
        }
    }
    return text;
}
