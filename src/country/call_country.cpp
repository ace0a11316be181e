#include "country/call_country.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/ascii_case.h"

namespace country {

namespace {

// What operators add to a call without changing its country: portable, mobile, alternative
// address, beacon, low power, lighthouse, and a rover (W1ABC/R is a rover in the United
// States, not a station in Russia, whose prefix R is).
constexpr std::string_view kNoPlaceSuffixes[] = {"P", "M", "A", "B", "R", "QRP", "QRPP", "LH"};
constexpr std::string_view kNoEntitySuffixes[] = {"MM", "AM"};
constexpr std::string_view kGuantanamoPrefix = "KG4";

template <std::size_t N>
bool IsOneOf(std::string_view part, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), part) != std::end(list);
}

bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> SlashParts(std::string_view call) {
    std::vector<std::string_view> parts;
    while (!call.empty()) {
        const auto slash = std::min(call.find('/'), call.size());
        if (slash > 0) parts.push_back(call.substr(0, slash));
        call.remove_prefix(std::min(slash + 1, call.size()));
    }
    return parts;
}

// The call's longest prefix, with Guantanamo Bay's KG4 for KG4 and two letters only.
std::optional<EntryMatch> PrefixOfCall(const CountryTable& table, std::string_view call,
                                       EntityScope scope) {
    auto match = table.LongestPrefix(call, scope);
    const bool guantanamoShape = call.size() == kGuantanamoPrefix.size() + 2 &&
                                 IsLetters(call.substr(kGuantanamoPrefix.size()));
    if (match && match->key == kGuantanamoPrefix && !guantanamoShape)
        match = table.LongestPrefix(call, scope, kGuantanamoPrefix.size() - 1);
    return match;
}

std::optional<EntryMatch> HomeCall(const CountryTable& table, std::string_view call,
                                   EntityScope scope) {
    if (auto whole = table.WholeCall(call, scope)) return whole;
    return PrefixOfCall(table, call, scope);
}

// W1ABC with area 4 is W4ABC: the call's last digit is its call area.
std::string InCallArea(std::string_view call, char area) {
    std::string moved(call);
    const auto last = std::find_if(moved.rbegin(), moved.rend(), IsDigit);
    if (last != moved.rend()) *last = area;
    return moved;
}

std::optional<EntryMatch> Resolve(const CountryTable& table, const std::string& call,
                                  EntityScope scope) {
    if (auto whole = table.WholeCall(call, scope)) return whole;
    std::vector<std::string_view> parts = SlashParts(call);
    if (parts.empty()) return std::nullopt;
    for (auto it = parts.begin() + 1; it != parts.end(); ++it)
        if (IsOneOf(*it, kNoEntitySuffixes)) return std::nullopt;
    parts.erase(std::remove_if(parts.begin() + 1, parts.end(),
                               [](std::string_view p) { return IsOneOf(p, kNoPlaceSuffixes); }),
                parts.end());
    if (parts.size() == 1) return HomeCall(table, parts[0], scope);

    const std::string_view first = parts[0], second = parts[1];
    if (second.size() == 1 && IsDigit(second[0]))
        return PrefixOfCall(table, InCallArea(first, second[0]), scope);
    const bool firstIsPlace = first.size() <= second.size();
    const std::string_view place = firstIsPlace ? first : second;
    if (auto match = table.LongestPrefix(place, scope)) return match;
    return HomeCall(table, firstIsPlace ? second : first, scope);
}

}  // namespace

std::optional<CallCountry> CountryOfCall(const CountryTable& table, std::string_view call) {
    std::string upper = text::AsciiUpper(call);
    upper.erase(
        std::remove_if(upper.begin(), upper.end(), [](char c) { return c == ' ' || c == '\t'; }),
        upper.end());
    const auto match = Resolve(table, upper, EntityScope::All);
    if (!match) return std::nullopt;
    CallCountry country{match->entity, match->entity, *match->location};
    if (table.EntityAt(match->entity).cq_wae_only) {
        if (const auto dxcc = Resolve(table, upper, EntityScope::DxccOnly))
            country.dxcc_entity = dxcc->entity;
    }
    return country;
}

}  // namespace country
