/*
 * Shows a path shortened to its row and lets the user edit it, the edit box and the tree item
 * being one object. Activation creates the box and its button once, then places, fills and focuses
 * the box; m_sPath stays the value until OnCommit reads the box back. A dialog pick is written
 * into the box before EndEdit, so it is committed the same way as typed text. FocusLeft and
 * m_bInDialog keep the edit open while the focus is in the button or in a dialog.
 */
#include <mfc_utils/proptree/prop_tree_item_file.h>

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include <mfc_utils/controls/browse_for_folder.h>
#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "../controls/path_compaction.h"
#include "prop_tree_browse_button.h"
#include "prop_tree_path_tip.h"
#include "prop_tree_value_text.h"

namespace {

const UINT k_idsAllFiles = 8111;
const UINT k_idsFolderTitle = 8112;
// Room for the longest path Windows knows.
const size_t k_pathBuffer = 32768;

// The dialog's filter: pairs of NUL-ended texts and a second NUL. A description without
// its patterns, empty pieces and a text without '|' make no pair; none at all gives all files.
std::wstring DialogFilter(const CString& filter)
{
    // The text is split at '|' and the pieces are taken two by two: L"A|*.a|B" gives three pieces,
    // A and *.a form a pair, and B is dropped because nothing follows it at i = 2.
    std::vector<std::wstring> pieces;
    std::wstring piece;
    for (const wchar_t* c = filter.GetString(); *c; ++c) {
        if (*c == L'|') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(*c);
        }
    }
    pieces.push_back(piece);
    std::wstring result;
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (pieces[i].empty() || pieces[i + 1].empty())
            continue;
        result += pieces[i] + L'\0' + pieces[i + 1] + L'\0';
    }
    if (result.empty())
        result = utils::load_resource_string(k_idsAllFiles) + L'\0' + L"*.*" + L'\0';
    return result + L'\0';
}

size_t NameStart(const std::wstring& path)
{
    // Index of the first character after the last separator: 8 for L"C:\data\a.shp", and 0 for a
    // bare L"a.shp", which the callers read as having no folder part.
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// The folder part of a path when that folder exists, else empty.
std::wstring ExistingFolderOf(const std::wstring& path)
{
    const size_t start = NameStart(path);
    if (start == 0)
        return {};
    // The separator is kept: for a file in a drive's root the folder must be L"C:\", as L"C:"
    // alone means the current folder of that drive.
    std::wstring folder = path.substr(0, start);
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return folder;
}

// A folder without its trailing backslash, except a root such as "C:\".
CString WithoutTrailingSeparator(const std::wstring& folder)
{
    std::wstring path = folder;
    // Repeated separators go too, so L"C:\data\\" becomes L"C:\data". The size test comes first
    // because it guards the look at the character before the last.
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') && path[path.size() - 2] != L':')
        path.pop_back();
    return CString(path.c_str(), static_cast<int>(path.size()));
}

} // namespace

// The button is a child of the edit box, so its notifications arrive here directly. The box's own
// EN_KILLFOCUS goes to its parent and comes back by reflection.
BEGIN_MESSAGE_MAP(CPropTreeItemFile, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CPropTreeItemFile::OnKillfocus)
    ON_BN_CLICKED(CPropTreeBrowseButton::kId, &CPropTreeItemFile::OnBrowseClicked)
    ON_CONTROL(BN_KILLFOCUS, CPropTreeBrowseButton::kId, &CPropTreeItemFile::OnButtonKillfocus)
END_MESSAGE_MAP()

CPropTreeItemFile::CPropTreeItemFile() : m_pTip(std::make_unique<CPropTreePathTip>()) {}

// Defined here and not in the header, where CPropTreePathTip is only declared: unique_ptr needs
// the complete type to delete it.
CPropTreeItemFile::~CPropTreeItemFile() = default;

void CPropTreeItemFile::SetFilter(const wchar_t* sFilter)
{
    m_sFilter = sFilter ? sFilter : L"";
}

void CPropTreeItemFile::SetDefaultExt(const wchar_t* sExt)
{
    const wchar_t* ext = sExt ? sExt : L"";
    while (*ext == L'.')
        ++ext;
    m_sDefExt = ext;
}

PTREE_VALUE CPropTreeItemFile::GetItemValue()
{
    return reinterpret_cast<PTREE_VALUE>(m_sPath.GetString());
}

void CPropTreeItemFile::SetItemValue(PTREE_VALUE lParam)
{
    if (lParam)
        m_sPath = reinterpret_cast<const wchar_t*>(lParam);
}

void CPropTreeItemFile::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    // The value font is selected while the path is measured, because the shortening depends on the
    // width of the characters; the old font is back before the text is drawn.
    CFont* font = mfc_utils::detail::ValueFont(*this, m_pPropOwner);
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    const CString shown = mfc_utils::detail::CompactPathToWidth(pDC->GetSafeHdc(), m_sPath, rc.right - rc.left);
    if (oldFont)
        pDC->SelectObject(oldFont);
    mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rc, shown);
    if (m_pPropOwner && m_pPropOwner->GetSafeHwnd())
        m_pTip->Update(m_pPropOwner, this, m_rcAttribute, m_sPath);
}

void CPropTreeItemFile::CreateEditor()
{
    // Runs at each activation but creates the window once. If creation fails m_hWnd stays null,
    // which OnActivate tests before it goes on.
    if (m_hWnd || !m_pPropOwner)
        return;
    // Without WS_VISIBLE the box stays hidden until OnActivate has placed and filled it.
    // WS_CLIPCHILDREN keeps it from painting over its button.
    if (!Create(WS_CHILD | WS_CLIPCHILDREN | ES_AUTOHSCROLL, m_rcAttribute, m_pPropOwner->GetCtrlParent(),
                GetCtrlID()))
        return;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
    m_hButton = CPropTreeBrowseButton::Create(m_hWnd);
}

void CPropTreeItemFile::PlaceEditor(UINT flags)
{
    const CRect& r = m_rcAttribute;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | flags);
    const int width = CPropTreeBrowseButton::Place(m_hButton, r.Width(), r.Height());
    // The high word is the right margin, here the width the button takes, so that text does not
    // run beneath it.
    SendMessage(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

void CPropTreeItemFile::OnActivate()
{
    CreateEditor();
    if (!m_hWnd)
        return;
    // Placed first: the text scrolls to its end within the margin the button leaves.
    PlaceEditor(0);
    SetWindowText(m_sPath);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    ShowWindow(SW_SHOW);
    SetFocus();
}

void CPropTreeItemFile::OnCommit()
{
    if (!m_hWnd)
        return;
    // The text is read before the editor closes, and it is taken as typed, without a check that
    // the path exists.
    GetWindowText(m_sPath);
    CloseEditor();
}

void CPropTreeItemFile::OnMove()
{
    // A hidden box needs no move, since the next activation places it again.
    if (m_hWnd && IsWindowVisible())
        PlaceEditor(SWP_NOACTIVATE);
}

void CPropTreeItemFile::OnRefresh()
{
    // Text typed but not committed is replaced by the value, after which EditorChanged reports no
    // change.
    if (m_hWnd)
        SetWindowText(m_sPath);
}

bool CPropTreeItemFile::EditorChanged()
{
    CString typed;
    GetWindowText(typed);
    // The comparison is case-sensitive, so a path retyped in other case counts as changed.
    return typed != m_sPath;
}

UINT CPropTreeItemFile::OnGetDlgCode()
{
    // In a dialog, Enter, Tab and Escape would otherwise be taken for dialog navigation before
    // OnKeyDown sees them.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CPropTreeItemFile::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_F4)
        Browse();
    else if (!EndingKeyDown(nChar))
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPropTreeItemFile::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // WM_CHAR follows the key press separately, so a key that OnKeyDown has handled must be
    // stopped here as well or the edit control would still get its character.
    if (IsEndingChar(nChar))
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CPropTreeItemFile::FocusLeft()
{
    // The focus moving between the box and its button, or into the dialog, ends nothing.
    const HWND focus = ::GetFocus();
    // GetFocus gives null when another application has the focus. The extra test for null keeps
    // that from matching a button that was not created, so the edit still ends.
    if (!IsActivated() || m_bInDialog || focus == m_hWnd || (focus && focus == m_hButton))
        return;
    EndEdit(true);
}

void CPropTreeItemFile::OnKillfocus() { FocusLeft(); }

void CPropTreeItemFile::OnButtonKillfocus() { FocusLeft(); }

void CPropTreeItemFile::OnBrowseClicked() { Browse(); }

void CPropTreeItemFile::Browse()
{
    CString picked;
    if (!PickInDialog(m_bInDialog, [&] { return m_bFolder ? PickFolder(picked) : PickFile(picked); }))
        return;
    // OnCommit reads the path from the box, so the pick has to be there before EndEdit.
    SetWindowText(picked);
    // The tree pointer is copied because members may be gone after EndEdit; the comparison below
    // uses only the address of this object.
    CPropTree* tree = m_pPropOwner;
    EndEdit(true);
    // A refused pick goes on in the box, as a cancelled one; the owner may have deleted
    // the row on the commit, so only the tree is asked.
    if (tree && tree->GetRefusedItem() == this)
        SetFocus();
}

bool CPropTreeItemFile::PickFile(CString& path)
{
    const std::wstring current = m_sPath.GetString();
    const std::wstring folder = ExistingFolderOf(current);
    const std::wstring filter = DialogFilter(m_sFilter);
    // Sized for the dialog's answer, yet large enough for the current name and its NUL should the
    // path be longer than k_pathBuffer.
    std::vector<wchar_t> buffer(std::max(k_pathBuffer, current.size() + 1), L'\0');
    // With an existing folder, L"C:\data\a.shp" starts the dialog in L"C:\data\" with the name
    // a.shp. If that folder is gone both stay empty, while a bare L"a.shp" keeps its name without
    // a start folder.
    const std::wstring name = folder.empty() && NameStart(current) != 0 ? std::wstring() : current.substr(NameStart(current));
    std::copy(name.begin(), name.end(), buffer.begin());

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    // The structure holds plain pointers into filter, buffer, folder and m_sDefExt, which must all
    // outlive the dialog call.
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrDefExt = m_sDefExt.IsEmpty() ? nullptr : m_sDefExt.GetString();
    ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                OFN_ENABLESIZING | (m_bSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL picked = m_bSave ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    // A cancelled dialog and a failed one both end here, and the caller's path is left untouched.
    if (!picked)
        return false;
    path = buffer.data();
    return true;
}

bool CPropTreeItemFile::PickFolder(CString& path)
{
    mfc_utils::BrowseForFolder browser(m_hWnd);
    browser.title(utils::load_resource_string(k_idsFolderTitle));
    browser.description(m_sLabelText.GetString());
    browser.initial_dir(m_sPath.GetString());
    // An OK without a folder counts as cancelled, so the path is not emptied by it.
    if (browser.Show() != IDOK || browser.result_dir().empty())
        return false;
    path = WithoutTrailingSeparator(browser.result_dir());
    return true;
}
