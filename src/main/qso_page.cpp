#include "main/qso_page.h"

#include <string>
#include <vector>

#include "main/main_window.h"
#include "main/qso_delivery.h"
#include "main/status_bar.h"

namespace app {

namespace {

std::vector<QsoFateRow>& ShownRows() {
    static std::vector<QsoFateRow> rows;
    return rows;
}

const QsoFateRow* SelectedRow() {
    const platform::ui::ListView* list = MainWindow().lvQsos;
    const int selected = list == nullptr ? -1 : list->Selected();
    const auto& rows = ShownRows();
    return selected >= 0 && selected < static_cast<int>(rows.size()) ? &rows[selected] : nullptr;
}

void ShowButtons() {
    const QsoFateRow* row = SelectedRow();
    const bool unsure = row != nullptr && row->life == QsoLife::kUnsure;
    MainWindow().btnSaveAgain->SetEnabled(unsure);
    MainWindow().btnInTorvel->SetEnabled(unsure);
}

}  // namespace

void ShowQsoFates() {
    platform::ui::ListView* list = MainWindow().lvQsos;
    if (list == nullptr) return;
    std::vector<QsoFateRow> rows = QsoFateRows();
    std::vector<QsoFateRow>& shown = ShownRows();
    if (rows != shown) {
        const QsoFateRow* selected = SelectedRow();
        const std::string key = selected != nullptr ? selected->key : std::string();
        std::vector<std::vector<std::string>> cells;
        cells.reserve(rows.size());
        for (const QsoFateRow& row : rows) {
            cells.push_back({row.call, row.time, row.band, row.mode, row.fate});
        }
        shown = std::move(rows);
        list->SetRows(cells);
        int again = -1;
        for (std::size_t i = 0; i < shown.size() && !key.empty(); ++i) {
            if (shown[i].key == key) again = static_cast<int>(i);
        }
        // With none chosen, the page opens on a QSO that waits for the operator's word.
        for (std::size_t i = 0; i < shown.size() && again < 0; ++i) {
            if (shown[i].life == QsoLife::kUnsure) again = static_cast<int>(i);
        }
        list->Select(again);
        ShowButtons();
    }
    // Unchanged rows keep their choice, and the operator's choice reaches lvQsosSelect: the
    // list is not asked for it on every tick, which under Wine costs three requests to its
    // server each time.
}

void lvQsosSelect() { ShowButtons(); }

void btnSaveAgainClick() {
    if (const QsoFateRow* row = SelectedRow()) SaveUnsureQsoAgain(row->key);
    ShowQsoFates();
    ShowQsoStatus();
}

void btnInTorvelClick() {
    if (const QsoFateRow* row = SelectedRow()) SettleUnsureQsoAsSaved(row->key);
    ShowQsoFates();
    ShowQsoStatus();
}

void ResetQsoPage() { ShownRows().clear(); }

}  // namespace app
