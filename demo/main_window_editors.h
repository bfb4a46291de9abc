// The main window's rows of the newer editors: the label font (the title's font), the map
// scale with its limits, the layers shown and the survey date, each reported on the status
// line, and the tour's pictures of every such editor open (the data-source file row too).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CPropTree;
class CPropTreeItem;
class CPropTreeItemDate;
class CPropTreeItemFile;
class CPropTreeItemFlags;
class CPropTreeItemFont;
class CPropTreeItemSpin;

class MainWindowEditorRows {
public:
    using Status = std::function<void(const std::wstring&)>;

    MainWindowEditorRows() = default;
    ~MainWindowEditorRows();
    MainWindowEditorRows(const MainWindowEditorRows&) = delete;
    MainWindowEditorRows& operator=(const MainWindowEditorRows&) = delete;

    // Adds the rows under `map`; `title` is the static whose font the font row sets.
    void Build(CPropTree& tree, CPropTreeItem* map, HWND title, Status status);
    // Follows a committed row; false when it is none of these.
    bool Committed(CPropTreeItem* item);
    // Opens each editor (and the data-source row's), saves a picture of the window with it
    // open and makes a change; false when the window did not follow a change.
    bool Tour(HWND window, CPropTree& tree, CPropTreeItemFile* source);

    std::wstring StatusText() const;

private:
    HWND m_title = nullptr;
    HFONT m_font = nullptr;   // the title's font once the font row set one
    Status m_status;
    std::wstring m_lastStatus;
    CPropTreeItemFont* m_fontRow = nullptr;
    CPropTreeItemSpin* m_scaleRow = nullptr;
    CPropTreeItemFlags* m_layersRow = nullptr;
    CPropTreeItemDate* m_dateRow = nullptr;
};
