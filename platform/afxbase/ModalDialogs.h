#pragma once
// Counts the modal dialogs opened: a dialog is a new piece of work for the user, so what was
// told before it opened may need telling again inside it.

namespace kvafx
{
unsigned ModalDialogsOpened();
void CountModalDialog();
} // namespace kvafx
