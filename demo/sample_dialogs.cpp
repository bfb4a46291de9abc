/*
 * Assembles two modal dialogs from page and panel objects and runs each from the stack, handing
 * back the result of DoModal. In the wizard each page can hold the user back through on_next. The
 * first page stores its choices in public strings as it is left, and the wizard turns them into
 * the text that the last page shows. The properties dialog has one place for a panel and puts a
 * newly created one there on each button click, so a panel starts from its defaults every time.
 */
#include "sample_dialogs.h"

#include <mfc_utils/mfc_utils.h>

#include <initializer_list>
#include <string>

#include "wizard_page_ids.h"

namespace {

// ---------------------------------------------------------------------------------
// The export wizard

class LayersPage : public mfc_utils::CWizardBasePage {
public:
    unsigned int template_id() override { return IDD_DEMO_PAGE_LAYERS; }

    // Both strings are empty until on_next has run; with the boxes checked at the start this
    // becomes "Rivers, Towns".
    std::wstring layers;  // chosen when the user leaves the page
    std::wstring folder;

protected:
    BOOL OnInitDialog() override
    {
        CWizardBasePage::OnInitDialog();
        CheckDlgButton(IDC_DEMO_RIVERS, BST_CHECKED);
        CheckDlgButton(IDC_DEMO_TOWNS, BST_CHECKED);
        SetDlgItemText(IDC_DEMO_FOLDER, L"C:\\Exports\\Basemap");
        return TRUE;
    }

private:
    // Stores the choices before testing them, so a refused Next also overwrites the strings.
    bool on_next() override
    {
        struct Layer { int id; const wchar_t* name; };
        // The order here is the order of the names in the summary.
        static const Layer all[] = {{IDC_DEMO_RIVERS, L"Rivers"}, {IDC_DEMO_ROADS, L"Roads"},
                                    {IDC_DEMO_TOWNS, L"Towns"}};
        // The user can come back and press Next again; without this the names would be appended a
        // second time.
        layers.clear();
        // The separator goes in only when a name is already there. The std::wstring around the
        // name is needed because two character pointers cannot be added.
        for (const Layer& layer : all)
            if (IsDlgButtonChecked(layer.id) == BST_CHECKED)
                layers += (layers.empty() ? L"" : L", ") + std::wstring(layer.name);
        CString text;
        GetDlgItemText(IDC_DEMO_FOLDER, text);
        folder = text.GetString();
        // Nothing to export: stay here.
        if (layers.empty() || folder.empty()) {
            ::MessageBeep(MB_ICONWARNING);
            return false;
        }
        return true;
    }
};

// The check box is the only state: every decision reads it afresh, so no flag can differ from what
// the user sees.
class ConfirmPage : public mfc_utils::CWizardBasePage {
public:
    unsigned int template_id() override { return IDD_DEMO_PAGE_CONFIRM; }

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnConfirm() { enable_wizard_next(confirmed()); }

private:
    bool confirmed() const { return IsDlgButtonChecked(IDC_DEMO_CONFIRM) == BST_CHECKED; }
    // Runs on each showing of the page, so a box still checked from an earlier visit enables Next
    // at once.
    void on_activate() override { enable_wizard_next(confirmed()); }
    // The Next state a page leaves stays for the others: give it back.
    bool on_back() override
    {
        enable_wizard_next(true);
        return true;
    }
    // Holds the page by the same test as the button state, should Next arrive in another way.
    bool on_next() override { return confirmed(); }
};

BEGIN_MESSAGE_MAP(ConfirmPage, mfc_utils::CWizardBasePage)
    ON_BN_CLICKED(IDC_DEMO_CONFIRM, &ConfirmPage::OnConfirm)
END_MESSAGE_MAP()

class SummaryPage : public mfc_utils::CWizardBasePage {
public:
    unsigned int template_id() override { return IDD_DEMO_PAGE_SUMMARY; }

private:
    // Fetched on each activation, not once at creation, because the user may go back and change
    // the layers or the folder.
    void on_activate() override { SetDlgItemText(IDC_DEMO_SUMMARY, wizard_summary().c_str()); }
};

class ExportWizard : public mfc_utils::CWizardBaseDlg {
public:
    explicit ExportWizard(CWnd* parent) : CWizardBaseDlg(IDD_DEMO_WIZARD, parent)
    {
        set_ids(IDC_DEMO_BACK, IDC_DEMO_NEXT, IDC_DEMO_PAGES);
        // The pointer is kept so that summary() can read the page's strings.
        add_page(m_layers = new LayersPage);
        add_page(new ConfirmPage);
        add_page(new SummaryPage);
        finish_caption(L"&Export");
    }

private:
    // Meaningful once LayersPage::on_next has accepted the input; before that both strings are
    // empty.
    std::wstring summary() override
    {
        return L"Layers: " + m_layers->layers + L"\r\nInto: " + m_layers->folder +
               L"\r\n\r\nFiles of the same name are replaced.";
    }

    LayersPage* m_layers;  // owned by the wizard
};

// ---------------------------------------------------------------------------------
// The properties dialog with its two panels

void fill_combo(CWnd& dialog, int id, std::initializer_list<const wchar_t*> entries)
{
    // The entries are added first, since index 0 can be selected only when the list has one. In a
    // sorted combo box index 0 would be the first by name, not the first given.
    for (const wchar_t* entry : entries)
        ::SendDlgItemMessageW(dialog.m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    ::SendDlgItemMessageW(dialog.m_hWnd, id, CB_SETCURSEL, 0, 0);
}

class SymbolPanel : public mfc_utils::CPlaceheldBaseDlg {
public:
    unsigned int template_id() override { return IDD_DEMO_SYMBOL; }

protected:
    BOOL OnInitDialog() override
    {
        CPlaceheldBaseDlg::OnInitDialog();
        // The controls exist only once the dialog window does, so the defaults are set here and
        // not in a constructor.
        fill_combo(*this, IDC_DEMO_COLOUR, {L"Blue", L"Green", L"Red"});
        SetDlgItemText(IDC_DEMO_WIDTH, L"2");
        return TRUE;
    }
};

class LabelsPanel : public mfc_utils::CPlaceheldBaseDlg {
public:
    unsigned int template_id() override { return IDD_DEMO_LABELS; }

protected:
    BOOL OnInitDialog() override
    {
        CPlaceheldBaseDlg::OnInitDialog();
        fill_combo(*this, IDC_DEMO_FIELD, {L"NAME", L"TYPE", L"POPULATION"});
        SetDlgItemText(IDC_DEMO_SIZE, L"8");
        return TRUE;
    }
};

class LayerPropertiesDlg : public mfc_utils::CPlaceholderBaseDlg {
public:
    explicit LayerPropertiesDlg(CWnd* parent) : CPlaceholderBaseDlg(IDD_DEMO_PROPERTIES, parent)
    {
        set_ids(IDC_DEMO_HOLDER);
    }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override
    {
        CPlaceholderBaseDlg::OnInitDialog();
        // CheckDlgButton sends no BN_CLICKED, so OnShowSymbol does not run and the first panel has
        // to be put in by hand.
        CheckDlgButton(IDC_DEMO_SHOW_SYMBOL, BST_CHECKED);
        put_held_ctrl(new SymbolPanel);
        return TRUE;
    }
    // Clicking the button of the panel already shown also makes a new one: colour and width return
    // to Blue and 2.
    afx_msg void OnShowSymbol() { put_held_ctrl(new SymbolPanel); }
    afx_msg void OnShowLabels() { put_held_ctrl(new LabelsPanel); }
};

BEGIN_MESSAGE_MAP(LayerPropertiesDlg, mfc_utils::CPlaceholderBaseDlg)
    ON_BN_CLICKED(IDC_DEMO_SHOW_SYMBOL, &LayerPropertiesDlg::OnShowSymbol)
    ON_BN_CLICKED(IDC_DEMO_SHOW_LABELS, &LayerPropertiesDlg::OnShowLabels)
END_MESSAGE_MAP()

} // namespace

INT_PTR run_export_wizard(CWnd* parent)
{
    ExportWizard wizard(parent);
    return wizard.DoModal();
}

INT_PTR run_layer_properties(CWnd* parent)
{
    LayerPropertiesDlg properties(parent);
    return properties.DoModal();
}
