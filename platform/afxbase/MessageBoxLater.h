#pragma once
// A message box for work that ends on another thread, such as a program started aside that
// answers late: callable from any thread, it is shown from the event loop once the loop runs.

#include "platform/afxbase/MessageBox.h"

#include <functional>

// Without a window toolkit (no event loop poster) the box is shown at once.
void AfxMessageBoxLater(const CString& text, UINT type = MB_OK);

// How the window layer hands a call to its event loop; null shows the box at once. Returns the
// previous one.
using EventLoopPoster = std::function<void(std::function<void()>)>;
EventLoopPoster SetEventLoopPoster(EventLoopPoster poster);
