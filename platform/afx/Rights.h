#pragma once
// Rights as the window layer enforces them. The application's login layer says what the
// current user may (a rights level) and what an element needs (a control of a dialog, or a
// command); windows that need more stay disabled and their commands go nowhere. Without
// sources every window and command is allowed.

#include "platform/afxbase/WinTypes.h"

#include <functional>

namespace kvafx
{
void SetUserRightsSource(std::function<UINT()> source);
UINT CurrentUserRights();

// The level a control needs, by its control id and the template id of its dialog.
using ElementRightsSource = std::function<UINT(UINT controlId, UINT dialogId)>;
void SetElementRightsSource(ElementRightsSource source);
UINT RequiredElementRights(UINT controlId, UINT dialogId);

// A command (menu item, accelerator, tool bar button) that needs a rights level; 0 clears it.
void SetCommandRights(UINT commandId, UINT level);
bool CommandAllowed(UINT commandId);
} // namespace kvafx
