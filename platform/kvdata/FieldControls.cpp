/*
 * Passes a control's own id and its dialog's template id to the element rights lookup, and
 * installs the two sources that answer the window layer's questions about levels.
 */
#include "platform/kvdata/FieldControls.h"
#include "platform/afx/Rights.h"
#include "platform/kvdata/ElementRights.h"
#include "platform/kvdata/KvApp.h"

namespace kvdata
{
UINT DialogIdOf(const CWnd* control)
{
    return CKvApp::GetDlgID(const_cast<CWnd*>(control));
}

void ApplyElementRights(CWnd& control)
{
    control.SetRequiredRights(
        kvafx::RequiredElementRights(UINT(control.GetDlgCtrlID()), DialogIdOf(&control)));
}

void InstallRightsSources()
{
    kvafx::SetUserRightsSource([] { return CKvApp::GetUserRights(); });
    // Each lookup uses a record of its own.
    kvafx::SetElementRightsSource([](UINT controlId, UINT dialogId) {
        CElementRights rights;
        return rights.GetRights(controlId, dialogId, 1);
    });
}
} // namespace kvdata
