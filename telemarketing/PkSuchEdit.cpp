/*
 * Turns Up and Down into a move of the list's selection; other keys, or no list, return false.
 */
#include "telemarketing/PkSuchEdit.h"

bool CPkSuchEdit::OnKeyDown(UINT key)
{
    if (!m_pListe)
        return false;
    if (key != VK_UP && key != VK_DOWN)
        return false;
    const int current = m_pListe->GetFirstSelectedItem();
    // With nothing selected, either key goes to row 0.
    const int next = current < 0 ? 0 : key == VK_UP ? current - 1 : current + 1;
    if (next >= 0 && next < m_pListe->GetItemCount())
        m_pListe->SelectRow(next);
    // Also true at the list's ends, where the selection stays put.
    return true;
}
