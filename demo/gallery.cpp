// The gallery: every page of the library's controls and dialogs in front of a person, with
// a screenshot of each.
//
//   gallery.exe OUTDIR          tour: picture the main window before and after edits, open
//                               every page, write OUTDIR\*.bmp, close all, exit
//   gallery.exe OUTDIR --stay   the main window (pages in its menu), until it is closed
//   ... --high-contrast         either of them in a high-contrast scheme (Wine offers none:
//                               the library is told it is on, the system colours are set
//                               and put back at the end)
// The exit code is 1 when a picture could not be written or the main window did not
// react to an edit of the tour.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <string>

#include "high_contrast_scheme.h"

#include "gallery_page.h"
#include "gallery_state.h"
#include "main_window.h"

GalleryState& gallery_state()
{
    static GalleryState state;
    return state;
}

namespace {

void run_message_loop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Controls relay the mouse to their tool tips in PreTranslateMessage.
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    gallery_state().outdir = argc > 1 ? argv[1] : L".";
    bool stay = false;
    bool contrast = false;
    for (int i = 2; i < argc; ++i) {
        stay = stay || std::wstring(argv[i]) == L"--stay";
        contrast = contrast || std::wstring(argv[i]) == L"--high-contrast";
    }
    LocalFree(argv);
    std::unique_ptr<test_support::HighContrastScheme> scheme;
    if (contrast)
        scheme = std::make_unique<test_support::HighContrastScheme>(test_support::HighContrastScheme::kBlack);
    CreateDirectoryW(gallery_state().outdir.c_str(), nullptr);

    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND main = create_gallery_main_window(true);
    bool main_reacted = main != nullptr;
    if (main == nullptr) {
        ++gallery_state().pictures_missing;   // no main window, no picture of it
    } else if (stay) {
        run_message_loop();
    } else {
        main_reacted = tour_gallery_main_window(main);
        for (const GalleryPage& page : gallery_pages())
            page.show(main, true);
        DestroyWindow(main);
        run_message_loop();
    }
    if (!stay)
        std::printf("gallery: main window %s, %u pages shown, %d pictures missing\n",
                    main_reacted ? "reacted to every edit" : "did NOT react to its edits",
                    static_cast<unsigned>(gallery_pages().size()), gallery_state().pictures_missing);
    OleUninitialize();
    return gallery_state().pictures_missing == 0 && main_reacted ? 0 : 1;
}
