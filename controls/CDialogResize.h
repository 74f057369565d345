// A dialog whose controls follow its size: a derived dialog describes them in a resize map,
// calls InitResizing from OnInitDialog, and every size change then moves and sizes them.
#pragma once

#include "base/CArray.h"
#include "win/afx/CDialog.h"

// One entry of a resize map. A map ends with {-1, 0}; {-1, RESIZE_BEGIN_GROUP} and
// {-1, RESIZE_END_GROUP} enclose a proportional group (groups do not nest).
struct ResizeMapEntry {
    int nCtlID;   // dialog control id; -1 for the end and the group markers
    UINT uFlags;  // RESIZE_ flags
};

constexpr UINT RESIZE_SIZE_X = 0x0001;       // the width follows the dialog's width
constexpr UINT RESIZE_SIZE_Y = 0x0002;       // the height follows the dialog's height
constexpr UINT RESIZE_MOVE_X = 0x0004;       // moves horizontally, keeping its width
constexpr UINT RESIZE_MOVE_Y = 0x0008;       // moves vertically, keeping its height
constexpr UINT RESIZE_REPAINT = 0x0010;      // invalidated each time it is placed
constexpr UINT RESIZE_BEGIN_GROUP = 0x1000;  // map: opens a group; record: first of a group
constexpr UINT RESIZE_END_GROUP = 0x2000;    // map only: closes the open group
constexpr UINT RESIZE_GRIPPER = 0x4000;      // record only: the size grip

class CDialogResize : public CDialog {
public:
    // One recorded control.
    struct AfxResizeData {
        int nCtlID;
        UINT uFlags;  // the entry's flags; on a group's first record also the group's size in bits 16-23
        RECT rect;    // the control's rectangle in client coordinates when the records were made
    };

    // Which axis the next edge of a group member lies on.
    enum class EdgeAxis { Horizontal, Vertical };

    explicit CDialogResize(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialogResize() override;

    // The derived dialog's map; the base has only the end entry.
    virtual const ResizeMapEntry* GetResizeMap() const;

    // Records the map against the controls' current rectangles, adds the size grip and fixes
    // the minimum track size. A malformed map raises the invalid-argument exception.
    void InitResizing(BOOL bAddGripper, BOOL bUseMinTrackSize, DWORD dwForceStyle);
    // Places every recorded control for that client size, then redraws the dialog.
    void UpdateResizeLayout(int cx, int cy);
    // Places one control; nextEdge (-1: none) is the recorded edge of the next group member on
    // the axis given, which keeps the gap between the two.
    BOOL PlaceControl(int cx, int cy, const RECT& group, const AfxResizeData& data, bool inGroup, int nextEdge,
                      EdgeAxis axis);

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()

protected:
    // A child's window rectangle in this dialog's client coordinates.
    RECT ChildRect(HWND child) const;
    void AddGripper();
    void RecordMap();
    // The recorded edge of record next that the member before it keeps its gap to, or -1.
    int NextEdge(const AfxResizeData& data, const AfxResizeData& next, EdgeAxis& axis) const;

    CArray<AfxResizeData, AfxResizeData&> m_ResizeData;
    SIZE m_DialogSize{0, 0};      // client size when the records were made
    SIZE m_MinTrackSize{-1, -1};  // smallest outer size; -1, -1 for no limit
    BOOL m_HasGripper = FALSE;
    CWnd m_Gripper;
};
