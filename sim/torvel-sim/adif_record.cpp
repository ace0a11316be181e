#include "adif_record.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace torvel_sim {

namespace {

std::string Field(const char* name, const std::string& value) {
    std::string field;
    field.append(1, '<').append(name).append(1, ':').append(std::to_string(value.size()));
    field.append(1, '>').append(value).append(1, ' ');
    return field;
}

constexpr std::array<std::pair<const char*, const char*>, 14> kBands{{
    {"1.8", "160m"},
    {"3.5", "80m"},
    {"5", "60m"},
    {"7", "40m"},
    {"10", "30m"},
    {"14", "20m"},
    {"18", "17m"},
    {"21", "15m"},
    {"24", "12m"},
    {"28", "10m"},
    {"50", "6m"},
    {"70", "4m"},
    {"144", "2m"},
    {"432", "70cm"},
}};

// Kilohertz with digits and at most one decimal point or comma.
bool ParseKilohertz(const std::string& text, double& out) {
    std::string plain;
    bool separator = false, digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            plain += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            plain += '.';
        } else {
            return false;
        }
    }
    if (!digit) return false;
    out = std::strtod(plain.c_str(), nullptr);
    return true;
}

}  // namespace

std::string FrequencyBoxField(const std::string& text) {
    for (const auto& [band, adifBand] : kBands)
        if (text == band) return Field("BAND", adifBand);
    double kilohertz = 0;
    if (!ParseKilohertz(text, kilohertz)) return Field("FREQ", text);
    char megahertz[64];
    std::snprintf(megahertz, sizeof megahertz, "%.6f", kilohertz / 1000.0);
    return Field("FREQ", megahertz);
}

std::string FormatAdifRecord(const QsoFields& f) {
    return Field("CALL", f.call) + Field("NAME", f.name) + Field("QTH", f.qth) +
           Field("GRIDSQUARE", f.grid) + Field("RST_RCVD", f.rstRcvd) +
           Field("RST_SENT", f.rstSent) + FrequencyBoxField(f.frequencyBox) +
           Field("MODE", f.mode) + Field("STATE", f.state) + Field("IOTA", f.iota) +
           Field("COMMENT", f.comment) + "<EOR>\r\n";
}

std::string AdifHeader() {
    return "torvel-sim log\r\n" + Field("ADIF_VER", "3.1.4") + Field("PROGRAMID", "torvel-sim") +
           "<EOH>\r\n";
}

}  // namespace torvel_sim
