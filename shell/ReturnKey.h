#pragma once
// Return in the dialogs that write as they go: the closing button closes only while it holds
// the focus; anywhere else Return moves on to the next control.

#include "platform/afx/Dialog.h"

// True when the button holds the focus; otherwise the focus moves on and the answer is false.
bool ReturnClosesAt(CDialog& dialog, int buttonId);
// Whether a change relabelled the dialog's button 1 to "S&peichern".
bool ButtonOneReadsSpeichern(CDialog& dialog);
