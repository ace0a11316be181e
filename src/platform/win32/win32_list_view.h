// The common-controls list view in report style (WC_LISTVIEW, LVS_REPORT): a row per item,
// its texts under column headings, one row selected at most, the whole row highlighted. The
// control itself gives the keyboard (arrows, Home/End, PgUp/PgDn) and screen readers.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32ListView : public Win32Control<ui::ListView> {
  public:
    Win32ListView(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec,
                  std::vector<ui::ListColumn> columns);

    void SetRows(const std::vector<std::vector<std::string>>& rows) override;
    int RowCount() const override;
    std::string Cell(int row, int column) const override;
    int Selected() const override;
    void Select(int row) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    void ApplyDpi() override;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void SetCell(int row, int column, const std::string& text);
    void SizeColumns();
    // onSelect, when the selection is another than the one last told.
    void TellSelection();

    std::vector<ui::ListColumn> columns_;
    bool settingRows_ = false;  // rows changed in place tell no selection of their own
    int told_ = -1;             // the selection onSelect last told
};

}  // namespace platform::win32
