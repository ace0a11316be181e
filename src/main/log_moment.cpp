#include "main/log_moment.h"

#include "logger/band_mode.h"

namespace app {

LogMoment MomentOf(const LogMoment& before, std::optional<double> kilohertz,
                   const std::optional<std::string>& modemName, std::size_t knownKeys) {
    LogMoment moment = before;
    moment.knownKeys = knownKeys;
    if (kilohertz) moment.band = logger::AdifBandOfKilohertz(*kilohertz);
    if (modemName) moment.mode = logger::ModemToLoggerMode(*modemName);
    return moment;
}

namespace {
LogMoment& Moment() {
    static LogMoment moment;
    return moment;
}
}  // namespace

const LogMoment& TheLogMoment() { return Moment(); }

bool SetLogMoment(const LogMoment& moment) {
    if (moment == Moment()) return false;
    Moment() = moment;
    return true;
}

}  // namespace app
