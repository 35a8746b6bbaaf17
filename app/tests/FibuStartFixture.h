#pragma once
// The program started on a fresh database as its first administrator, with the current data
// set registered as the test wants it, and the bookkeeping module open on its start page.

#include "core/Datenstamm.h"
#include "fibu/FibuView.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <functional>

namespace kvtest
{
class FibuStart : public KorvdeskApp
{
  protected:
    // The registry row of the current data set is filled by `row` before it is written; null
    // when the program or the module did not open.
    CFibuView* openFibuWith(const std::function<void(CDatenstamm&)>& row = {})
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        if (row)
            row(d);
        d.QuickInsert();
        sendCommand(ID_FINANZBUCHHALTUNG);
        return openedView<CFibuView>(m_app->m_pFibuTemplate);
    }
};
} // namespace kvtest
