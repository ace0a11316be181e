#include "companions/fldigi_logbook.h"

#include <algorithm>
#include <cctype>

namespace companions {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Where the last tag of that name starts, or npos.
std::size_t FindLastTag(std::string_view adif, std::string_view tag) {
    if (adif.size() < tag.size()) return std::string_view::npos;
    for (std::size_t at = adif.size() - tag.size() + 1; at-- > 0;) {
        if (SameLetters(adif.substr(at, tag.size()), tag)) return at;
    }
    return std::string_view::npos;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

bool LogbookComplete(std::string_view adif) {
    const std::size_t end = FindLastTag(adif, "<EOR>");
    if (end == std::string_view::npos) return false;
    return adif.find('<', end + 5) == std::string_view::npos;
}

LoggedQso LastLoggedQso(std::string_view adif) {
    LoggedQso qso;
    const std::size_t end = FindLastTag(adif, "<EOR>");
    if (end == std::string_view::npos) return qso;
    std::string_view before = adif.substr(0, end);
    std::size_t begin = FindLastTag(before, "<EOR>");
    if (begin == std::string_view::npos) begin = FindLastTag(before, "<EOH>");
    std::string_view record = begin == std::string_view::npos ? before : before.substr(begin + 5);

    // Each field: <NAME:LENGTH> or <NAME:LENGTH:TYPE>, then LENGTH bytes of value.
    while (true) {
        const std::size_t open = record.find('<');
        if (open == std::string_view::npos) break;
        const std::size_t close = record.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string_view tag = record.substr(open + 1, close - open - 1);
        record.remove_prefix(close + 1);
        const std::size_t colon = tag.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view length = tag.substr(colon + 1);
        length = length.substr(0, length.find(':'));
        if (!IsDigits(length) || length.size() > 6) continue;
        const std::size_t size =
            std::min<std::size_t>(std::stoul(std::string(length)), record.size());
        const std::string_view name = tag.substr(0, colon);
        const std::string_view value = record.substr(0, size);
        record.remove_prefix(size);
        if (SameLetters(name, "CALL")) qso.call = std::string(value);
        if (SameLetters(name, "TIME_ON") && value.size() >= 4 && IsDigits(value.substr(0, 4))) {
            qso.timeOn = std::string(value.substr(0, 2)) + ":" + std::string(value.substr(2, 2));
        }
    }
    return qso;
}

}  // namespace companions
