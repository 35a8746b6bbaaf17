#pragma once
// The record layer's "now": every date and time the layer stamps or compares with the present
// comes from here. Tests set a clock of their own to play time-outs without waiting.

#include <ctime>
#include <functional>

std::time_t RecordNow();
// An empty clock restores the system's.
void SetRecordClock(std::function<std::time_t()> clock);
