#include "main/log_moment.h"

#include "logger/band_mode.h"
#include "logger/logger_walk.h"
#include "main/known_log.h"
#include "main/main_window.h"

namespace app {

namespace {

using logger::LoggerField;

// One of the moment's two parts: Fldigi's value when it names one, else Torvel's when it
// names one; else nothing when nothing was read, or none when something was.
std::string PartOf(const std::string& before, const std::optional<std::string>& fromFldigi,
                   LoggerField field, const ShownInTorvel& torvelShows,
                   std::string (*named)(const std::string& shown)) {
    if (fromFldigi && !fromFldigi->empty()) return *fromFldigi;
    const std::optional<std::string> shown =
        torvelShows ? torvelShows(field) : std::optional<std::string>();
    if (shown) {
        std::string fromTorvel = named(*shown);
        if (!fromTorvel.empty()) return fromTorvel;
    }
    return fromFldigi || shown ? std::string() : before;
}

struct Moment {
    LogMoment moment;
    bool judged = false;  // a call was judged at it
};

Moment& TheMoment() {
    static Moment moment;
    return moment;
}

}  // namespace

LogMoment MomentOf(const LogMoment& before, std::optional<double> kilohertz,
                   const std::optional<std::string>& modemName, std::size_t knownKeys,
                   const ShownInTorvel& torvelShows) {
    const std::optional<std::string> band =
        kilohertz ? std::optional(logger::AdifBandOfKilohertz(*kilohertz)) : std::nullopt;
    const std::optional<std::string> mode =
        modemName ? std::optional(logger::ModemToLoggerMode(*modemName)) : std::nullopt;
    return {
        .band = PartOf(before.band, band, LoggerField::kFrequency, torvelShows,
                       logger::AdifBandOfLoggerFrequency),
        .mode = PartOf(before.mode, mode, LoggerField::kMode, torvelShows,
                       logger::LoggerModeOfShownMode),
        .knownKeys = knownKeys,
    };
}

const LogMoment& TheLogMoment() { return TheMoment().moment; }

bool SetLogMoment(const LogMoment& moment) {
    Moment& now = TheMoment();
    if (moment == now.moment) return false;
    now = {.moment = moment};
    return true;
}

const LogMoment& MomentToJudgeBy() {
    TheMoment().judged = true;
    return TheMoment().moment;
}

void FollowLogMoment(std::optional<double> kilohertz, const std::optional<std::string>& modemName) {
    Moment& now = TheMoment();
    platform::ui::Memo& panel = *MainWindow().RxPanel;
    if (panel.TextLength() == 0) now.judged = false;
    // Torvel's window is looked for once, when the first field is asked.
    std::optional<platform::WindowHandle> newQso;
    const auto torvelShows = [&newQso](LoggerField field) -> std::optional<std::string> {
        if (!newQso) newQso = logger::NewQsoWindow();
        if (*newQso == 0) return std::nullopt;
        return logger::GetLoggerField(*newQso, field);
    };
    const KnownLog* known = TheKnownLog();
    const LogMoment moment =
        MomentOf(now.moment, kilohertz, modemName, known != nullptr ? known->KeyCount() : 0,
                 now.judged ? ShownInTorvel(torvelShows) : ShownInTorvel());
    if (SetLogMoment(moment)) panel.ForgetCallStandings();
}

void ResetLogMoment() { TheMoment() = {}; }

}  // namespace app
