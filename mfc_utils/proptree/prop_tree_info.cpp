#include <mfc_utils/proptree/prop_tree_info.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/res/resource.h>

BEGIN_MESSAGE_MAP(CPropTreeInfo, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPropTreeInfo::CPropTreeInfo() : m_pPropOwner(nullptr) {}

CPropTreeInfo::~CPropTreeInfo() = default;

// Only stores the pointer; painting calls through it, so it has to stay valid or be set to null.
void CPropTreeInfo::SetPropOwner(CPropTree* pProp) { m_pPropOwner = pProp; }

void CPropTreeInfo::OnPaint()
{
    mfc_utils::library_context_scope scope;
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();

    CRect rc;
    GetClientRect(&rc);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::PatBlt(dc, rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    ::SelectObject(dc, oldBrush);
    ::DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    const int border = m_pPropOwner ? m_pPropOwner->ScaleToDpi(4) : 4;
    rc.DeflateRect(border, border);

    const bool enabled = !m_pPropOwner || !m_pPropOwner->GetSafeHwnd() || m_pPropOwner->IsWindowEnabled();
    ::SetTextColor(dc, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);

    CPropTreeItem* focus = m_pPropOwner ? m_pPropOwner->GetFocusedItem() : nullptr;
    CString title;
    CString body;
    if (focus) {
        title = focus->GetLabelText();
        body = focus->GetInfoText();
    } else {
        title.LoadString(IDS_NO_ITEM_SELECTED);
        body.LoadString(IDS_SELECT_ITEM_HINT);
    }

    HGDIOBJ oldFont = nullptr;
    if (CFont* bold = CPropTree::GetBoldFont(m_pPropOwner))
        oldFont = ::SelectObject(dc, bold->m_hObject);
    CRect titleRect(rc);
    ::DrawTextW(dc, title.GetString(), title.GetLength(), &titleRect, DT_CALCRECT | DT_SINGLELINE);
    ::DrawTextW(dc, title.GetString(), title.GetLength(), &titleRect, DT_SINGLELINE);

    CRect bodyRect(rc.left, titleRect.bottom, rc.right, rc.bottom);
    if (CFont* normal = CPropTree::GetNormalFont(m_pPropOwner)) {
        HGDIOBJ previous = ::SelectObject(dc, normal->m_hObject);
        if (!oldFont)
            oldFont = previous;
    }
    ::DrawTextW(dc, body.GetString(), body.GetLength(), &bodyRect, DT_WORDBREAK);
    if (oldFont)
        ::SelectObject(dc, oldFont);
}
