/*
 * Binds two main-menu commands to their dialogs and keeps module windows hidden while the address
 * selection runs. The installed closures hold the application by reference, so
 * RemoveSelectionOpeners has to run before that object ends. The activity evaluation opens without
 * hiding windows.
 */
#include "app/SelectionOpeners.h"

#include "addresses/AdresseSelektieren.h"
#include "addresses/AktivitaetenAuswertenDlg.h"
#include "platform/afx/View.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "app/KorvdeskApp.h"

#include <vector>

namespace
{
// The shown frames of the template's documents.
void shownFrames(CDocTemplate* t, std::vector<CFrameWnd*>& frames)
{
    // A null template gives a null position and adds nothing. Frames already hidden are left out,
    // so that they are not shown afterwards.
    for (POSITION pos = t ? t->GetFirstDocPosition() : nullptr; pos;)
    {
        CDocument* doc = t->GetNextDoc(pos);
        for (POSITION v = doc->GetFirstViewPosition(); v;)
            if (CView* view = doc->GetNextView(v))
                if (CFrameWnd* frame = view->GetParentFrame(); frame && frame->IsWindowVisible())
                    frames.push_back(frame);
    }
}
} // namespace

void RunWithModuleWindowsHidden(CKorvdeskApp& app, const std::function<void()>& run)
{
    // The address and bookkeeping frames stay out of the way while the dialog runs.
    std::vector<CFrameWnd*> hidden;
    // Both lists are gathered before the first window is hidden, and exactly these frames are
    // considered again after run.
    shownFrames(app.m_pAdresseTemplate, hidden);
    shownFrames(app.m_pFibuTemplate, hidden);
    for (CFrameWnd* f : hidden)
        f->ShowWindow(SW_HIDE);
    run();
    for (CFrameWnd* f : hidden)
        if (f->GetWx())
            f->ShowWindow(SW_SHOW);
}

void InstallSelectionOpeners(CKorvdeskApp& app)
{
    SetCommandOpener(ID_ADRESSENSELEKTION, [&app] {
        // The dialog is built inside the callback, after the windows are hidden.
        RunWithModuleWindowsHidden(app, [&app] {
            CAdresseSelektieren dlg(app.m_pMainWnd);
            dlg.DoModal();
        });
    });
    SetCommandOpener(ID_AKTIVITAETEN_AUSWERTEN, [&app] {
        CAktivitaetenAuswertenDlg dlg(app.m_pMainWnd);
        dlg.DoModal();
    });
}

void RemoveSelectionOpeners()
{
    SetCommandOpener(ID_ADRESSENSELEKTION, {});
    SetCommandOpener(ID_AKTIVITAETEN_AUSWERTEN, {});
}

void CreateSelectionTables()
{
    CAdresseSelektion selektion(0);
    selektion.GetAuswahl().Exists(1);
    selektion.GetKriterien().Exists(1);
}
