/*
 * Splits ADIF text into records in one forward pass. AdifFileRecords reads a file and hands its
 * bytes to AdifRecords, which builds each AdifRecord field by field; Get, Has and FieldNames work
 * on that result. Field names are stored in upper case and compared exactly, so lookups must ask
 * in upper case too.
 */
#include "e2e/support/adif_file.h"

#include <cctype>
#include <cstdlib>

#include "e2e/support/windows_probe.h"

namespace e2e {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string AdifRecord::Get(const std::string& name) const {
    for (const auto& [field, value] : fields) {
        if (field == name) return value;
    }
    return {};
}

bool AdifRecord::Has(const std::string& name) const {
    for (const auto& field : fields) {
        if (field.first == name) return true;
    }
    return false;
}

std::vector<AdifRecord> AdifRecords(const std::string& adif) {
    std::vector<AdifRecord> records;
    // Upper replaces bytes one for one, so a position found in this copy also holds in adif.
    const std::string upper = Upper(adif);
    const std::size_t header = upper.find("<EOH>");
    std::size_t at = header == std::string::npos ? 0 : header + 5;
    AdifRecord record;
    while ((at = adif.find('<', at)) != std::string::npos) {
        const std::size_t close = adif.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = Upper(adif.substr(at + 1, close - at - 1));
        at = close + 1;
        if (tag == "EOR") {
            records.push_back(std::move(record));
            record = AdifRecord{};
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) continue;
        // For the tag NAME:8 this reads 8, and it stops at a second colon when a type follows.
        // Skipping those 8 bytes below keeps a '<' inside a value from being taken for a tag.
        const std::size_t length = std::strtoul(tag.c_str() + colon + 1, nullptr, 10);
        record.fields.emplace_back(tag.substr(0, colon), adif.substr(at, length));
        at += length;
    }
    return records;
}

std::vector<AdifRecord> AdifFileRecords(const std::wstring& path) {
    return AdifRecords(ReadFileBytes(path));
}

std::string FieldNames(const AdifRecord& record) {
    std::string names;
    for (const auto& field : record.fields) names += (names.empty() ? "" : " ") + field.first;
    return names;
}

}  // namespace e2e
