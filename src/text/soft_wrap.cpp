#include "text/soft_wrap.h"

namespace text {

std::vector<std::uint32_t> WrapRows(std::span<const ClusterCell> cells, int rowWidth) {
    std::vector<std::uint32_t> rows;
    std::size_t rowStart = 0;
    std::size_t breakAt = 0;  // behind the last blank of the row, 0: none yet
    int x = 0;                // width of the row's clusters so far
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ClusterCell& cell = cells[i];
        if (cell.blank) {
            x += cell.width;
            breakAt = i + 1;
            continue;
        }
        if (x + cell.width > rowWidth && i > rowStart) {
            // The row ends behind its last blank, or, without one, before this cluster.
            rowStart = breakAt > rowStart ? breakAt : i;
            rows.push_back(cells[rowStart].start);
            breakAt = rowStart;
            x = 0;
            for (std::size_t k = rowStart; k < i; ++k) x += cells[k].width;
            if (x + cell.width > rowWidth && i > rowStart) {
                // The word carried over does not fit with this cluster either.
                rowStart = i;
                breakAt = i;
                rows.push_back(cell.start);
                x = 0;
            }
        }
        x += cell.width;
    }
    return rows;
}

}  // namespace text
