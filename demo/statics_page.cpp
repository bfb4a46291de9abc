// File-name edits, a bitmap picture, coloured statics and the folder browser.
#include <mfc_utils/mfc_utils.h>

#include <memory>

#include "gallery_page.h"
#include "gallery_samples.h"
#include "statics_page_ids.h"

namespace {

// Build looks the controls up by these ids to attach their objects.
enum : UINT { kLongPathId = 100, kShortPathId, kPictureId, kRedId, kGreenId, kBlueId, kBrowseId, kLabelId };

// The page: a framework window, so that it hands the colour and draw-item messages back
// to the controls. It deletes itself when its window is destroyed.
class StaticsPage : public CWnd {
public:
    // Gives false only when the subclassing fails, before any control exists. In that case the
    // caller still owns the object.
    bool Build(HWND owner)
    {
        if (!SubclassWindow(create_page_window(owner, L"File names, pictures, coloured text", 600, 330)))
            return false;
        Label(L"CFilenameEdit: the path shortened to the box, the full path in its tip", 10, 10, 520);
        // Each special control starts as a plain window of a standard class; SubclassDlgItem then
        // finds it by id and attaches the member object.
        Child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kLongPathId, 10, 30, 260, 22);
        Child(L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL, kShortPathId, 280, 30, 250, 22);
        m_longPath.SubclassDlgItem(kLongPathId, this);
        m_shortPath.SubclassDlgItem(kShortPathId, this);
        // Set after the attachment, when the object has a window to show the name in.
        m_longPath.SetFilename(k_sample_long_path);
        m_shortPath.SetFilename(L"C:\\Data\\roads.shp");

        Label(L"CBitmapPicture: 48 x 32 pixels stretched to 240 x 120", 10, 130, 275);
        Child(L"STATIC", L"Map", SS_CENTERIMAGE, kPictureId, 10, 150, 240, 120);
        m_picture.SubclassDlgItem(kPictureId, this);
        m_picture.SetBitmap(IDB_GALLERY_MAP);

        Label(L"mfc_utils::CColorStatic", 290, 130, 240);
        const struct { UINT id; const wchar_t* text; COLORREF colour; } colours[] = {
            {kRedId, L"3 features selected", RGB(200, 0, 0)},
            {kGreenId, L"Layer saved", RGB(0, 128, 0)},
            {kBlueId, L"1 record selected", RGB(0, 0, 200)},
        };
        // The count must match both the table and m_colours. The rows are 22 pixels apart, at y =
        // 152, 174 and 196, clear of the button at 245.
        for (int i = 0; i < 3; ++i) {
            Child(L"STATIC", colours[i].text, 0, colours[i].id, 290, 152 + i * 22, 240, 18);
            m_colours[i].SubclassDlgItem(colours[i].id, this);
            m_colours[i].SetTextColor(colours[i].colour);
        }
        Child(L"BUTTON", L"Browse for a folder...", BS_PUSHBUTTON | WS_TABSTOP, kBrowseId, 290, 245, 240, 25);
        return true;
    }

    // The chosen folder goes into the second file-name edit.
    void Browse(bool tour)
    {
        // Lives on the stack, so the chosen folder has to be read before this method returns.
        mfc_utils::BrowseForFolder browser(m_hWnd);
        configure_output_browser(browser);
        if (tour) {
            // The tour cancels the dialog, so the edit keeps its name. The cancel is posted, which
            // lets the callback return before the dialog starts to close.
            capture_modal(L"statics_folder", [&] { browser.Show(); },
                          [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        } else if (browser.Show() == IDOK) {
            m_shortPath.SetFilename(browser.result_dir().c_str());
        }
    }

    // Points at the long path as a user would, so that its tip shows.
    void HoverLongPath()
    {
        CRect box;
        m_longPath.GetWindowRect(&box);
        SetCursorPos(box.left + 40, box.top + 10);
        // Posted and not sent, so that the move passes through the queue and the loop below, where
        // controls can see it before it is dispatched.
        m_longPath.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 10));
        const DWORD end = GetTickCount() + 1500;
        MSG msg;
        // The signed difference also holds when the tick count wraps to zero: with end at 0x100
        // and the count at 0xFFFFFF00 it is 512, still positive.
        while (static_cast<LONG>(end - GetTickCount()) > 0) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Gives each window from the target up through its parents its
                // PreTranslateMessage, as MFC's own loop does; tips commonly get their mouse
                // messages there. True means the message is used up and must not be dispatched.
                if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            // Keeps the wait from taking a whole processor while the queue is empty.
            Sleep(10);
        }
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the control, the high word what happened to it. Other commands go on to
        // the base class.
        if (LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
            Browse(false);
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    // Runs last in the window's life; the page must therefore come from new.
    void PostNcDestroy() override { delete this; }

private:
    void Child(const wchar_t* cls, const wchar_t* text, DWORD style, UINT id, int x, int y, int w, int h)
    {
        HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    // The labels share one id, so none of them can be looked up by it.
    void Label(const wchar_t* text, int x, int y, int w) { Child(L"STATIC", text, 0, kLabelId, x, y, w, 16); }

    CFilenameEdit m_longPath;
    CFilenameEdit m_shortPath;
    CBitmapPicture m_picture;
    mfc_utils::CColorStatic m_colours[3];
};

void show_statics(HWND owner, bool tour)
{
    auto* page = new StaticsPage;
    // Nothing was attached, so PostNcDestroy will not delete the page and it is done here.
    if (!page->Build(owner)) {
        delete page;
        return;
    }
    if (!tour)
        return;                       // a person closes it
    // The handle is copied so that the closing steps do not need the page object.
    HWND window = page->m_hWnd;
    pump_for(300);
    // Returns after about a second and a half, with the pointer still on the box for the picture.
    page->HoverLongPath();
    save_picture(window, L"statics");
    page->Browse(true);
    DestroyWindow(window);            // deletes the page
}

} // namespace

GALLERY_PAGE(L"Statics and folders", show_statics);
