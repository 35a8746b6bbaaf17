// The view's sample exposé (command ID_IA_EXPOSE).
#include "immoass/property/ExposePDF.h"
#include "immoass/view/ImmoassView.h"

void CImmoassView::OnExpose()
{
    CExposePDF::BeispielSchreiben(true);
}
