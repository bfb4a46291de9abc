/*
 * Shows a font as text or as a sample and edits it through the system's font dialog, opened from a
 * button at the right end of the row. m_lfValue and m_cColor are the value, m_lfPicked and
 * m_cPicked a pick waiting for its commit. ChooseFont fills the pick and ends the edit, and
 * OnCommit makes it the value. OnActivate and OnRefresh set the pick back to the value, so an edit
 * without a new choice changes nothing.
 */
#include <mfc_utils/proptree/prop_tree_item_font.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/frame/window_dpi.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_browse_button.h"
#include "prop_tree_value_text.h"

namespace {

const UINT k_idsFontPoints = 8115;
const UINT k_idsFontBold = 8116;
const UINT k_idsFontItalic = 8117;
const UINT k_idsFontBoldItalic = 8118;

// What the row shows of a font and what a pick is compared by.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    // Other members such as lfWidth, lfEscapement or lfQuality are not compared, so a pick that
    // differs in those alone counts as no change.
    return std::wcscmp(a.lfFaceName, b.lfFaceName) == 0 && a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfCharSet == b.lfCharSet;
}

UINT StyleId(const LOGFONTW& lf)
{
    // FW_BOLD is 700: a weight of 600 gets no style text, while 900 is shown as bold.
    const bool bold = lf.lfWeight >= FW_BOLD;
    if (bold && lf.lfItalic)
        return k_idsFontBoldItalic;
    if (bold)
        return k_idsFontBold;
    // 0 stands for a plain font, for which DetailsText adds no style.
    return lf.lfItalic ? k_idsFontItalic : 0;
}

void Append(CString& text, const CString& part)
{
    if (part.IsEmpty())
        return;
    if (!text.IsEmpty())
        text += L", ";
    text += part;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeItemFont, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(BN_CLICKED, &CPropTreeItemFont::OnClicked)
END_MESSAGE_MAP()

CPropTreeItemFont::CPropTreeItemFont() : m_lfValue{}, m_lfPicked{} {}

CPropTreeItemFont::~CPropTreeItemFont() = default;

PTREE_VALUE CPropTreeItemFont::GetItemValue()
{
    // The address of the item's own structure, so a later commit or SetItemValue shows through a
    // pointer kept from here.
    return reinterpret_cast<PTREE_VALUE>(&m_lfValue);
}

void CPropTreeItemFont::SetItemValue(PTREE_VALUE lParam)
{
    if (!lParam)
        return;
    m_lfValue = *reinterpret_cast<const LOGFONTW*>(lParam);
    // Guarantees an end to the name, which SameFont and FaceText read up to its NUL; a caller's
    // name filling all 32 characters loses its last one.
    m_lfValue.lfFaceName[LF_FACESIZE - 1] = L'\0';
}

int CPropTreeItemFont::PointSize() const
{
    // The pixels per inch of the tree's window, which its fonts are made for (the screen's
    // where Windows has no per-window figure).
    const UINT dpi = m_pPropOwner ? m_pPropOwner->GetDpi() : mfc_utils::screen_dpi();
    // lfHeight is negative for a character height and positive for a cell height; the sign is
    // dropped. At 96 DPI -16 gives 16 * 72 / 96 = 12 points, and -13 gives 9.75, which MulDiv
    // rounds to 10.
    return ::MulDiv(std::abs(m_lfValue.lfHeight), 72, dpi > 0 ? static_cast<int>(dpi) : USER_DEFAULT_SCREEN_DPI);
}

CString CPropTreeItemFont::FaceText() const
{
    CString face(m_lfValue.lfFaceName);
    const CString details = DetailsText();
    // The comma belongs to the face so that the sample can draw both parts separately; it is left
    // out when no details follow.
    if (!face.IsEmpty() && !details.IsEmpty())
        face += L',';
    return face;
}

CString CPropTreeItemFont::DetailsText() const
{
    CString text;
    // A height of 0 asks Windows for a default size, so there is no point size to show.
    if (m_lfValue.lfHeight != 0) {
        const std::wstring points = std::to_wstring(PointSize());
        Append(text, utils::format_resource_string(k_idsFontPoints, points).c_str());
    }
    if (const UINT style = StyleId(m_lfValue))
        Append(text, utils::load_resource_string(style).c_str());
    return text;
}

void CPropTreeItemFont::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    const CString face = FaceText();
    const CString details = DetailsText();
    if (!m_bShowSample || face.IsEmpty()) {
        CString text = face;
        if (!text.IsEmpty() && !details.IsEmpty())
            text += L' ';
        mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rc, text + details);
        return;
    }
    // The face in the font itself, at the height of the row's own text.
    LOGFONTW sample = m_lfValue;
    // Stays zero if the row has no font, and the sample then gets the default height.
    LOGFONTW rowFont{};
    if (CFont* font = mfc_utils::detail::ValueFont(*this, m_pPropOwner))
        ::GetObjectW(font->GetSafeHandle(), sizeof(rowFont), &rowFont);
    sample.lfHeight = rowFont.lfHeight;
    // A width of 0 lets Windows choose one that suits the new height; the value's own width would
    // distort the sample.
    sample.lfWidth = 0;
    CFont sampleFont;
    sampleFont.CreateFontIndirect(&sample);
    CFont* old = pDC->SelectObject(&sampleFont);
    pDC->SetTextColor(m_bWithColor ? m_cColor : mfc_utils::detail::ValueTextColour(m_pPropOwner));
    pDC->SetBkMode(TRANSPARENT);
    CRect faceRect(rc);
    pDC->DrawText(face, &faceRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CRect measured(rc);
    // DT_CALCRECT draws nothing but sets the right edge of the rectangle, where the details begin.
    // It has to run while the sample font is still selected, and the added blank makes the gap.
    pDC->DrawText(face + L' ', &measured, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
    // The sample font must be out of the device context before sampleFont is destroyed at the end
    // of the method.
    pDC->SelectObject(old);
    CRect rest(rc);
    rest.left = measured.right;
    mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rest, details);
}

void CPropTreeItemFont::PlaceButton(UINT flags)
{
    const CRect& r = m_rcAttribute;
    // The button keeps to the right end so the text stays visible beside it, and in a narrow
    // column it shrinks to the width of the value.
    const int width = std::min(CPropTreeBrowseButton::Width(r.Height()), r.Width());
    SetWindowPos(nullptr, r.right - width, r.top, width, r.Height(), SWP_NOZORDER | flags);
}

void CPropTreeItemFont::OnActivate()
{
    if (!m_hWnd && m_pPropOwner) {
        if (!Create(CPropTreeBrowseButton::Text(), WS_CHILD | BS_PUSHBUTTON, m_rcAttribute,
                    m_pPropOwner->GetCtrlParent(), GetCtrlID()))
            return;
        // Done once, with the window, which later activations use again.
        CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
    }
    if (!m_hWnd)
        return;
    m_lfPicked = m_lfValue;
    m_cPicked = m_cColor;
    PlaceButton(SWP_SHOWWINDOW);
    SetFocus();
}

void CPropTreeItemFont::OnRefresh()
{
    // A pick the owner refused is forgotten: a cancelled edit keeps the font.
    m_lfPicked = m_lfValue;
    m_cPicked = m_cColor;
}

void CPropTreeItemFont::OnCommit()
{
    // The constructor leaves m_lfPicked all zero, so a commit before the first activation would
    // wipe the font.
    if (!m_hWnd)
        return;
    m_lfValue = m_lfPicked;
    m_cColor = m_cPicked;
    CloseEditor();
}

void CPropTreeItemFont::OnMove()
{
    if (m_hWnd && IsWindowVisible())
        PlaceButton(SWP_NOACTIVATE);
}

void CPropTreeItemFont::ChooseFont()
{
    // The dialog writes into this copy, so cancelling it leaves the value as it was.
    LOGFONTW lf = m_lfValue;
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = m_hWnd;
    cf.lpLogFont = &lf;
    // CF_EFFECTS adds the colour along with underline and strikeout to the dialog; without it the
    // colour is carried over unchanged below.
    cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | (m_bWithColor ? CF_EFFECTS : 0);
    cf.rgbColors = m_cColor;
    if (!PickInDialog(m_bInDialog, [&cf] { return ::ChooseFontW(&cf) != FALSE; }))
        return;
    m_lfPicked = lf;
    m_cPicked = m_bWithColor ? cf.rgbColors : m_cColor;
    // Comes last because the commit may cost the row its life, as Browse in the file item also
    // allows for; no member is used afterwards.
    EndEdit(true);
}

bool CPropTreeItemFont::EditorChanged()
{
    return !SameFont(m_lfPicked, m_lfValue) || m_cPicked != m_cColor;
}

UINT CPropTreeItemFont::OnGetDlgCode()
{
    // Keeps the button's own answer and adds the keys a dialog would take for itself, such as
    // Enter, which opens the font dialog here.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CPropTreeItemFont::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    // Enter opens the dialog instead of ending the edit. Space has no case here: it passes to the
    // button, which answers with BN_CLICKED and so reaches ChooseFont through OnClicked.
    case VK_RETURN:
        ChooseFont();
        return;
    case VK_TAB:
        // A pick the owner refused is not tried again.
        TabToNextEditor(false);
        return;
    default:
        if (!EndingKeyDown(nChar))
            CButton::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPropTreeItemFont::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Stops the character that follows a key already handled in OnKeyDown.
    if (IsEndingChar(nChar))
        return;
    CButton::OnChar(nChar, nRepCnt, nFlags);
}

void CPropTreeItemFont::OnClicked()
{
    ChooseFont();
}

void CPropTreeItemFont::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    // While the font dialog has the focus the edit must stay open to receive the pick. Otherwise
    // it ends with false, unlike in the other two items, since ChooseFont has already tried to
    // commit whatever was picked.
    if (IsActivated() && !m_bInDialog)
        EndEdit(false);
}
