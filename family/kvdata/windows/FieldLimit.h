#pragma once
// An edit that takes only so many characters says so when more are typed or pasted, instead of
// dropping the rest without a word.

class CWnd;

// The edit takes at most `max` characters; the user is told when the rest is not taken.
void LimitAndSay(CWnd* edit, unsigned max);
