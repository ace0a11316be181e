#include "main/qso_ledger.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "companions/fldigi_logbook.h"
#include "platform/platform.h"

namespace app {

namespace {

constexpr const char* kWaitingHeader =
    "QSOs that Fldigi logged and the bridge has not yet saved in Torvel. The bridge saves them"
    " as soon as Torvel's new-QSO window answers; Torvel can also import this file.\r\n"
    "<PROGRAMID:15>Fldigi-->Torvel<EOH>\r\n";

std::optional<std::string> Read(const std::string& path) {
    if (!platform::Files().FileExists(path)) return std::nullopt;
    std::string error;
    return platform::Files().ReadFile(path, error);
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The lines of a text, each without its CR LF or LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        at = end + 1;
    }
    return lines;
}

// The call a QSO's key begins with.
std::string CallOfKey(const std::string& key) { return key.substr(0, key.find(' ')); }

// "path\noffset\ntail in hex\nopen or closed\n"; nothing when it is not that.
std::optional<LogbookRead> ReadMark(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() < 4 || (lines[3] != "open" && lines[3] != "closed")) return std::nullopt;
    const std::optional<std::string> tail = FromHex(lines[2]);
    if (!tail || lines[1].empty() ||
        lines[1].find_first_not_of("0123456789") != std::string::npos || lines[1].size() > 18) {
        return std::nullopt;
    }
    return LogbookRead{lines[0], {std::stoull(lines[1]), *tail}, lines[3] == "closed"};
}

// The state field of a waiting record: "saving window=<handle> process=<id>" or "unsure".
std::string StateText(const WaitingQso& qso) {
    switch (qso.life) {
        case QsoLife::kSaving:
            return "saving window=" + std::to_string(qso.pressedIn.window) +
                   " process=" + std::to_string(qso.pressedIn.process);
        case QsoLife::kUnsure:
            return "unsure";
        default:
            return {};
    }
}

// A number after "name=" in the state text; 0 when there is none (a file of an earlier
// version marked "saving" alone: no window can match it).
std::uint64_t NumberAfter(const std::string& state, const std::string& name) {
    const std::size_t at = state.find(name + "=");
    if (at == std::string::npos) return 0;
    std::uint64_t number = 0;
    for (std::size_t i = at + name.size() + 1; i < state.size(); ++i) {
        if (state[i] < '0' || state[i] > '9' || number > UINT64_MAX / 10 - 1) break;
        number = number * 10 + static_cast<std::uint64_t>(state[i] - '0');
    }
    return number;
}

void ReadState(const std::string& state, WaitingQso& qso) {
    if (state.rfind("saving", 0) == 0) {
        qso.life = QsoLife::kSaving;
        qso.pressedIn = {static_cast<platform::WindowHandle>(NumberAfter(state, "window")),
                         static_cast<platform::ProcessId>(NumberAfter(state, "process"))};
    } else if (state == "unsure") {
        qso.life = QsoLife::kUnsure;
    }
}

}  // namespace

QsoLife SettleUnfinishedSave(const SaveMark& pressedIn, const TorvelForm& now) {
    if (pressedIn.window == 0 || now.window != pressedIn) return QsoLife::kUnsure;
    if (!now.showsCall) return QsoLife::kSaving;
    return *now.showsCall ? QsoLife::kUnsure : QsoLife::kSaved;
}

void QsoLedger::NoteRead(const LogbookRead& read) {
    const std::string text = read.path + "\r\n" + std::to_string(read.position.offset) + "\r\n" +
                             Hex(read.position.tail) + "\r\n" + (read.closed ? "closed" : "open") +
                             "\r\n";
    std::string ignored;
    platform::Files().WriteFileAtomic(folder_ + kReadFileName, text, ignored);
}

void QsoLedger::Open(const std::string& folder) {
    folder_ = folder;
    unwritten_ = false;
    taken_.clear();
    waiting_.clear();
    workedCalls_.clear();
    const auto mark = Read(folder_ + kReadFileName);
    lastRead_ = mark ? ReadMark(*mark) : std::nullopt;
    if (const auto keys = Read(folder_ + kTakenFileName)) {
        for (std::string& key : Lines(*keys)) {
            if (key.empty()) continue;
            workedCalls_.insert(CallOfKey(key));
            taken_.insert(std::move(key));
        }
    }
    if (const auto waiting = Read(folder_ + kWaitingFileName)) {
        for (companions::AdifRecord& record : companions::ReadAdif(*waiting, true).records) {
            WaitingQso qso;
            ReadState(record.Field(kSavingField), qso);
            qso.onDisk = qso.life;
            std::erase_if(record.fields, [](const auto& f) { return f.name == kSavingField; });
            qso.key = companions::QsoKeyOf(record);
            qso.record = std::move(record);
            taken_.insert(qso.key);
            waiting_.push_back(std::move(qso));
        }
    }
}

bool QsoLedger::Take(companions::AdifRecord record, std::string& error) {
    WaitingQso qso;
    qso.key = companions::QsoKeyOf(record);
    qso.record = std::move(record);
    taken_.insert(qso.key);
    workedCalls_.insert(CallOfKey(qso.key));
    const std::string key = qso.key;
    waiting_.push_back(std::move(qso));
    const bool written = WriteWaiting(error);
    // After the waiting file: a key without its QSO there would lose the QSO.
    std::string ignored;
    platform::Files().AppendToFile(folder_ + kTakenFileName, key + "\r\n", ignored);
    return written;
}

const WaitingQso* QsoLedger::Next() const {
    for (const WaitingQso& qso : waiting_) {
        if (qso.life == QsoLife::kWaiting || qso.life == QsoLife::kSaving) return &qso;
    }
    return nullptr;
}

const WaitingQso* QsoLedger::Find(const std::string& key) const {
    for (const WaitingQso& qso : waiting_) {
        if (qso.key == key) return &qso;
    }
    return nullptr;
}

WaitingQso* QsoLedger::FindMutable(const std::string& key) {
    return const_cast<WaitingQso*>(Find(key));
}

bool QsoLedger::BeginSave(const std::string& key, const SaveMark& window, std::string& error) {
    WaitingQso* qso = FindMutable(key);
    if (qso == nullptr) return false;
    qso->life = QsoLife::kSaving;
    qso->pressedIn = window;
    // Only a file that lists it as waiting would make the next start save it again: one
    // that marks an earlier save, or has it unsure, makes that start settle it.
    return WriteWaiting(error) || !qso->onDisk || *qso->onDisk != QsoLife::kWaiting;
}

bool QsoLedger::SetLife(const std::string& key, QsoLife life, std::string& error) {
    WaitingQso* qso = FindMutable(key);
    if (qso == nullptr) return true;
    qso->life = life;
    return WriteWaiting(error);
}

bool QsoLedger::SaveAgain(const std::string& key, std::string& error) {
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&key](const WaitingQso& qso) { return qso.key == key; });
    if (at == waiting_.end() || at->life != QsoLife::kUnsure) return false;
    WaitingQso qso = std::move(*at);
    qso.life = QsoLife::kWaiting;
    waiting_.erase(at);
    // Before the others that wait, but behind a save under way: the form that settles it
    // must not be filled over.
    auto place = std::find_if(waiting_.begin(), waiting_.end(), [](const WaitingQso& other) {
        return other.life == QsoLife::kWaiting || other.life == QsoLife::kSaving;
    });
    if (place != waiting_.end() && place->life == QsoLife::kSaving) ++place;
    waiting_.insert(place, std::move(qso));
    WriteWaiting(error);
    return true;
}

bool QsoLedger::Remove(const std::string& key, std::string& error) {
    std::erase_if(waiting_, [&key](const WaitingQso& qso) { return qso.key == key; });
    return WriteWaiting(error);
}

bool QsoLedger::KeepOnDisk(std::string& error) {
    error.clear();
    return !unwritten_ || WriteWaiting(error);
}

bool QsoLedger::WriteWaiting(std::string& error) {
    // Written also when empty: a file that could not be removed would bring its QSOs back.
    std::string text = kWaitingHeader;
    for (const WaitingQso& qso : waiting_) {
        companions::AdifRecord record = qso.record;
        if (const std::string state = StateText(qso); !state.empty()) {
            record.SetField(kSavingField, state);
        }
        text += companions::WriteAdifRecord(record);
    }
    unwritten_ = !platform::Files().WriteFileAtomic(folder_ + kWaitingFileName, text, error);
    if (unwritten_) return false;
    for (WaitingQso& qso : waiting_) qso.onDisk = qso.life;
    return true;
}

}  // namespace app
