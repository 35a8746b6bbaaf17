#pragma once
// What a list shows first: the cells of one screen, read as the grid reads them.
#include "family/kvdata/windows/Liste.h"

#include <cstddef>

namespace kvbench
{
constexpr int kScreenRows = 30;

inline size_t ScreenCells(CListe& list)
{
    size_t cells = 0;
    for (int i = 0; i < kScreenRows; ++i)
        for (int col = 0; col < list.GetColumnCount(); ++col)
            cells += list.GetCellText(i, col).size();
    return cells;
}
} // namespace kvbench
