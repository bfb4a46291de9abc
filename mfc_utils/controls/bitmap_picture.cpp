/*
 * Draws a static control in two passes: OnEraseBkgnd stretches the bitmap over the client area, or
 * fills it with the button-face colour, and DrawItem puts the text on top. PreSubclassWindow turns
 * on owner drawing, without which the parent would get no WM_DRAWITEM to reflect back. Both
 * SetBitmap forms end in the handle version, which owns m_hBitmap and keeps m_bitmapInfo in step
 * with it for the stretch.
 */
#include <mfc_utils/controls/bitmap_picture.h>

BEGIN_MESSAGE_MAP(CBitmapPicture, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CBitmapPicture::CBitmapPicture() : m_hBitmap(nullptr), m_bitmapInfo{}, m_bitmapId(-1) {}

CBitmapPicture::~CBitmapPicture()
{
    if (m_hBitmap != nullptr)
        ::DeleteObject(m_hBitmap);
}

int CBitmapPicture::SetBitmap(unsigned int nIDResource)
{
    // The full id is stored, but the load uses its low 16 bits: 65637 (0x10065) loads resource
    // 101. An id above INT_MAX turns negative here and is then never reloaded.
    m_bitmapId = static_cast<int>(nIDResource);
    // The caller's module on purpose: this entry point does not switch to the library's context.
    const auto loaded = static_cast<HBITMAP>(::LoadImageW(AfxGetInstanceHandle(),
                                                          MAKEINTRESOURCEW(nIDResource & 0xFFFF),
                                                          IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (loaded == nullptr)
        return 0;
    return SetBitmap(loaded);
}

int CBitmapPicture::SetBitmap(HBITMAP hBitmap)
{
    // Setting the same handle again must not delete it, or the control would keep a dead handle.
    if (m_hBitmap != nullptr && m_hBitmap != hBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;
    // Cleared first, so a handle that is not a bitmap leaves zero sizes instead of those of the
    // previous picture.
    m_bitmapInfo = BITMAP{};
    // GetObjectW answers for any kind of object: only a bitmap counts as success.
    if (::GetObjectType(m_hBitmap) != OBJ_BITMAP)
        return 0;
    // The result is the number of bytes written, which callers use as a non-zero success value.
    return ::GetObjectW(m_hBitmap, sizeof(m_bitmapInfo), &m_bitmapInfo);
}

int CBitmapPicture::ReloadBitmap()
{
    return m_bitmapId > 0 ? SetBitmap(static_cast<unsigned int>(m_bitmapId)) : 0;
}

void CBitmapPicture::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // The type replaces the static's own: or-ed into SS_RIGHT, SS_SIMPLE or SS_ICON it
    // would make SS_ENHMETAFILE, which draws nothing.
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
}

BOOL CBitmapPicture::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    HGDIOBJ previous = nullptr;
    // The type is tested again because SetBitmap also keeps handles that are not bitmaps. If the
    // test, the memory DC or the selection fails, `previous` stays null and the plain fill below
    // is used.
    if (::GetObjectType(m_hBitmap) == OBJ_BITMAP && memory.CreateCompatibleDC(pDC))
        previous = memory.SelectObject(m_hBitmap);
    if (previous != nullptr) {
        // The default stretch mode combines the pixels of dropped lines, which spoils colours when
        // shrinking; this one leaves those lines out.
        pDC->SetStretchBltMode(COLORONCOLOR);
        pDC->StretchBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0,
                        m_bitmapInfo.bmWidth, m_bitmapInfo.bmHeight, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so it is taken out before `memory`
        // goes away.
        memory.SelectObject(previous);
    } else {
        // A system brush belongs to Windows: it is deselected afterwards but not deleted.
        const HGDIOBJ brush = pDC->SelectObject(::GetSysColorBrush(COLOR_BTNFACE));
        pDC->PatBlt(&client, PATCOPY);
        pDC->SelectObject(brush);
    }
    // Tells Windows the background is done, so it is not erased again over the picture.
    return TRUE;
}

void CBitmapPicture::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CString text;
    GetWindowText(text);
    if (text.IsEmpty() || lpDrawItemStruct == nullptr)
        return;
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK | DT_CENTER;
    if ((GetStyle() & SS_CENTERIMAGE) != 0)
        format |= DT_VCENTER;
    const HDC dc = lpDrawItemStruct->hDC;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // A copy, so the rectangle in the caller's structure cannot be changed by the text call.
    RECT rect = lpDrawItemStruct->rcItem;
    ::DrawTextW(dc, text, text.GetLength(), &rect, format);
    ::SetBkMode(dc, oldMode);
}

void CBitmapPicture::OnSysColorChange()
{
    CStatic::OnSysColorChange();
    // The greys were mapped when the bitmap was loaded, so new system colours need a new load.
    if (m_bitmapId > 0)
        SetBitmap(static_cast<unsigned int>(m_bitmapId));
}
