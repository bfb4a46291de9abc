#include <mfc_utils/controls/filename_edit.h>

#include <algorithm>

#include "path_compaction.h"

namespace {

// `path` shortened with an ellipsis to the width of `edit`'s formatting rectangle, as
// measured in the edit's font.
CString CompactToEditWidth(HWND edit, const CString& path)
{
    HDC dc = ::GetDC(edit);
    if (dc == nullptr)
        return path;
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;

    RECT format{};
    ::SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int width = std::max(0L, format.right - format.left);

    const CString compact = mfc_utils::detail::CompactPathToWidth(dc, path, width);

    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
    ::ReleaseDC(edit, dc);
    return compact;
}

// Whether `tip` has the tool that covers the whole of `edit`.
bool HasToolFor(HWND tip, HWND edit)
{
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    const HWND parent = ::GetParent(edit);
    info.hwnd = parent != nullptr ? parent : edit;
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(edit);
    return ::SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

// Detaches a temporary object from its window on every way out, so that its
// destructor never destroys a window it does not own.
class TemporaryAttachment {
public:
    TemporaryAttachment(CWnd& wnd, HWND hWnd) : m_wnd(wnd), m_attached(wnd.Attach(hWnd) != FALSE) {}
    ~TemporaryAttachment()
    {
        if (m_attached)
            m_wnd.Detach();
    }
    TemporaryAttachment(const TemporaryAttachment&) = delete;
    TemporaryAttachment& operator=(const TemporaryAttachment&) = delete;

    bool attached() const { return m_attached; }

private:
    CWnd& m_wnd;
    bool m_attached;
};

void Exchange(CDataExchange* pDX, CFilenameEdit& edit, CString& value)
{
    if (pDX->m_bSaveAndValidate)
        value = edit.GetFilename();
    else
        edit.SetFilename(value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFilenameEdit, CEdit)
END_MESSAGE_MAP()

CFilenameEdit::CFilenameEdit() = default;

CFilenameEdit::~CFilenameEdit() = default;

void CFilenameEdit::SetFilename(const CString& filename)
{
    m_filename = filename;
    if (!::IsWindow(m_hWnd))
        return;
    if (CreateTooltipControl())
        m_pToolTip->UpdateTipText(m_filename, this);
    SetWindowText(GetDisplayName());
}

CString CFilenameEdit::GetFilename() const
{
    return m_filename;
}

BOOL CFilenameEdit::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr)
        m_pToolTip->RelayEvent(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

void CFilenameEdit::PreSubclassWindow()
{
    SetReadOnly(TRUE);
    CEdit::PreSubclassWindow();
}

BOOL CFilenameEdit::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= ES_READONLY;
    return CEdit::PreCreateWindow(cs);
}

CString CFilenameEdit::GetDisplayName()
{
    return CompactToEditWidth(m_hWnd, m_filename);
}

bool CFilenameEdit::CreateTooltipControl()
{
    // The tip is owned by the edit's top-level window and dies with it; an object that is
    // attached again (a dialog shown a second time, or an edit made again in the same
    // dialog, whose old tip lives on with a tool for the dead window) needs a new one.
    if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) {
        if (HasToolFor(m_pToolTip->m_hWnd, m_hWnd))
            return true;
        m_pToolTip.reset();
    }
    auto toolTip = std::make_unique<CToolTipCtrl>();
    if (!toolTip->Create(this, TTS_ALWAYSTIP) || !toolTip->AddTool(this, L""))
        return false;
    toolTip->Activate(TRUE);
    m_pToolTip = std::move(toolTip);
    return true;
}

void AFXAPI DDX_Filename(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (auto* edit = dynamic_cast<CFilenameEdit*>(CWnd::FromHandlePermanent(control))) {
        Exchange(pDX, *edit, value);
        return;
    }
    CFilenameEdit temporary;
    const TemporaryAttachment attachment(temporary, control);
    if (attachment.attached()) {
        Exchange(pDX, temporary, value);
        return;
    }
    // Another kind of object owns the window: the same results as through a temporary
    // object, without one.
    if (pDX->m_bSaveAndValidate)
        value.Empty();
    else
        ::SetWindowTextW(control, CompactToEditWidth(control, value));
}
