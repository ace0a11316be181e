/*
 * Ties each copy item's name to the logger function that writes its field, in one table built on
 * the first call.
 */
#include "main/copy_menu.h"

#include "logger/logger_contest.h"
#include "logger/logger_fields.h"

namespace app {

const std::vector<CopyMenuItem>& CopyMenuItems() {
    // Rows follow the menu's order, not the numbers in the names: MenuItem7 stands second. Only
    // the row links a name to its writer.
    static const std::vector<CopyMenuItem> items = {
        {"MenuItem1", logger::SetLoggerCall},       {"MenuItem7", logger::SetLoggerWorked},
        {"MenuItem2", logger::SetLoggerName},       {"MenuItem3", logger::SetLoggerQth},
        {"MenuItem4", logger::SetLoggerGrid},       {"MenuItem8", logger::SetLoggerRstRcvd},
        {"MenuItem9", logger::SetLoggerRstSent},    {"MenuItem5", logger::SetLoggerState},
        {"MenuItem6", logger::SetLoggerIota},       {"MenuItem10", logger::SetLoggerComment},
        {"MenuItem11", logger::SetContestExchHrd},  {"MenuItem12", logger::SetContestExchWkd},
    };
    return items;
}

}  // namespace app
