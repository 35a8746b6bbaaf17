#pragma once
// The check that creates the assistant's tables in the current database, for callers outside
// the program; nothing in it calls the check.

extern "C" void CheckImmoassTables();
