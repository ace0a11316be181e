/*
 * Keeps one fixed list of modem name strings and hands callers a read-only reference to it. The
 * list is built during the first call and every later call returns the same object, so there is no
 * copying and no set-up order to respect. The entries are views of string literals, so building
 * the list copies no name text.
 */
#include "modem_names.h"

namespace fldigi_sim {

// C++ makes the first-call construction of a function's static thread-safe, so two threads may
// call this at once. The reference stays good until the program's statics are destroyed at exit.
const std::vector<std::string_view>& ModemNames() {
    // The position in the list is the order callers see, so a new name belongs at its proper place
    // and not simply at the end. The spellings follow no single pattern (DOMEX8 but DOMX11,
    // Cont-8/500 but OLIVIA-8/500, a small x in THOR25x4), so copy a name exactly and never build
    // it from parts. The first entry is the four-letter text "NULL", not a null pointer.
    static const std::vector<std::string_view> kNames = {
        "NULL",         "CW",           "CONTESTIA",    "Cont-4/125",   "Cont-4/250",
        "Cont-4/500",   "Cont-4/1K",    "Cont-4/2K",    "Cont-8/125",   "Cont-8/250",
        "Cont-8/500",   "Cont-8/1K",    "Cont-8/2K",    "Cont-16/250",  "Cont-16/500",
        "Cont-16/1K",   "Cont-16/2K",   "Cont-32/1K",   "Cont-32/2K",   "Cont-64/500",
        "Cont-64/1K",   "Cont-64/2K",   "DOMEX Micro",  "DOMEX4",       "DOMEX5",
        "DOMEX8",       "DOMX11",       "DOMX16",       "DOMX22",       "DOMX44",
        "DOMX88",       "FELDHELL",     "SLOWHELL",     "HELLX5",       "HELLX9",
        "FSKH245",      "FSKH105",      "HELL80",       "MFSK8",        "MFSK16",
        "MFSK32",       "MFSK4",        "MFSK11",       "MFSK22",       "MFSK31",
        "MFSK64",       "MFSK128",      "MFSK64L",      "MFSK128L",     "WEFAX576",
        "WEFAX288",     "NAVTEX",       "SITORB",       "MT63-500S",    "MT63-500L",
        "MT63-1KS",     "MT63-1KL",     "MT63-2KS",     "MT63-2KL",     "BPSK31",
        "BPSK63",       "BPSK63F",      "BPSK125",      "BPSK250",      "BPSK500",
        "BPSK1000",     "PSK125C12",    "PSK250C6",     "PSK500C2",     "PSK500C4",
        "PSK800C2",     "PSK1000C2",    "QPSK31",       "QPSK63",       "QPSK125",
        "QPSK250",      "QPSK500",      "8PSK125",      "8PSK125FL",    "8PSK125F",
        "8PSK250",      "8PSK250FL",    "8PSK250F",     "8PSK500",      "8PSK500F",
        "8PSK1000",     "8PSK1000F",    "8PSK1200F",    "OFDM500F",     "OFDM750F",
        "OFDM2000F",    "OFDM2000",     "OFDM3500",     "OLIVIA",       "OLIVIA-4/125",
        "OLIVIA-4/250", "OLIVIA-4/500", "OLIVIA-4/1K",  "OLIVIA-4/2K",  "OLIVIA-8/125",
        "OLIVIA-8/250", "OLIVIA-8/500", "OLIVIA-8/1K",  "OLIVIA-8/2K",  "OLIVIA-16/500",
        "OLIVIA-16/1K", "OLIVIA-16/2K", "OLIVIA-32/1K", "OLIVIA-32/2K", "OLIVIA-64/500",
        "OLIVIA-64/1K", "OLIVIA-64/2K", "RTTY",         "THOR Micro",   "THOR4",
        "THOR5",        "THOR8",        "THOR11",       "THOR16",       "THOR22",
        "THOR25x4",     "THOR50x1",     "THOR50x2",     "THOR100",      "THROB1",
        "THROB2",       "THROB4",       "THRBX1",       "THRBX2",       "THRBX4",
        "PSK125R",      "PSK250R",      "PSK500R",      "PSK1000R",     "PSK63RC4",
        "PSK63RC5",     "PSK63RC10",    "PSK63RC20",    "PSK63RC32",    "PSK125RC4",
        "PSK125RC5",    "PSK125RC10",   "PSK125RC12",   "PSK125RC16",   "PSK250RC2",
        "PSK250RC3",    "PSK250RC5",    "PSK250RC6",    "PSK250RC7",    "PSK500RC2",
        "PSK500RC3",    "PSK500RC4",    "PSK800RC2",    "PSK1000RC2",   "FSQ",
        "IFKP",         "SSB",          "WWV",          "ANALYSIS",     "FMT",
        "RSID_EOT",
    };
    return kNames;
}

}  // namespace fldigi_sim
