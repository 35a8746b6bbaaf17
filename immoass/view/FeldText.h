#pragma once
// The text forms of the assistant's edit dialogs: whole numbers shown empty for 0, numbers and
// amounts read back from what was typed (text that is no number counts 0), and the rest
// position of an arrow control.

#include "core/Money.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "platform/afx/Controls.h"
#include "platform/afxbase/String.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace feld
{
inline CString zahlText(int zahl)
{
    CString text;
    if (zahl)
        text.Format("%d", zahl);
    return text;
}

inline int zahlAus(const CString& text)
{
    return int(std::strtol(text.GetString(), nullptr, 10));
}

// German amount text ("1.234,50").
inline double betragAus(const CString& text)
{
    return CMoney::Parse(text.GetString());
}

// The spin rests in the middle of its range, so either arrow always makes a step.
inline int spinMitte(const CSpinButtonCtrl& spin)
{
    int unten = 0, oben = 0;
    spin.GetRange(unten, oben);
    return unten + (oben - unten) / 2;
}
// Binds each edit to its control and moves its text to or from the dialog's field texts.
inline void editsAustauschen(CDataExchange* dx, std::map<int, std::unique_ptr<CEditStandard>>& edits,
                             std::map<int, CString>& felder)
{
    for (auto& [id, edit] : edits)
    {
        DDX_Control(dx, id, *edit);
        if (dx->m_bSaveAndValidate)
            felder[id] = edit->GetWindowText();
        else
            edit->SetText(felder[id]);
    }
}
} // namespace feld
