// CBitmapPicture: a static that shows a bitmap resource stretched over its whole area,
// with the static's text drawn on top.
#pragma once

#include <afxwin.h>

#include <mfc_utils/mfc_utils_api.h>

class MFC_UTILS_API CBitmapPicture : public CStatic {
public:
    CBitmapPicture();
    // Deletes the bitmap.
    ~CBitmapPicture() override;

    // Loads bitmap `nIDResource` from the caller's module (the instance of the framework
    // context current at the call), its standard greys mapped to the current 3-D colours,
    // and returns non-zero on success. A failure keeps the current bitmap; the id is
    // remembered either way and loaded again on every system colour change.
    // Neither this nor ReloadBitmap repaints: invalidate the control to show the result.
    int SetBitmap(unsigned int nIDResource);
    // Loads the remembered resource again; 0 when none above 0 was given.
    int ReloadBitmap();

    // Draws the window text centred on one line over the bitmap, in the DC's text colour.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    // Takes ownership of `hBitmap`; the remembered resource id stays. Returns 0 when the
    // handle is not a bitmap (it is kept all the same).
    int SetBitmap(HBITMAP hBitmap);

    // Makes the static owner-drawn (SS_OWNERDRAW replaces the static's type).
    void PreSubclassWindow() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_hBitmap;
    BITMAP m_bitmapInfo;
    int m_bitmapId;
};
