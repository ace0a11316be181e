#include "main/program_reset.h"

#include "companions/fldigi_exchange.h"
#include "companions/fldigi_rpc.h"
#include "companions/launcher.h"
#include "companions/mrp40_link.h"
#include "logger/logger_commands.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
#include "main/app_state.h"
#include "main/log_moment.h"
#include "main/logbook_wake.h"
#include "main/main_window.h"
#include "main/qso_delivery.h"
#include "main/qso_page.h"
#include "main/qso_status_speech.h"
#include "main/status_note.h"
#include "settings/settings_store.h"

namespace app {

// Each holder keeps its own reset beside it; a new holder of state is added here.
// Left alone: the backends (platform::Current()), which whoever runs the program puts in
// place, and Fldigi's port, which is where Fldigi listens rather than something the
// program learnt: whoever points it elsewhere puts it back.
void ResetProgramState() {
    ResetState();
    ResetMainWindow();
    companions::ResetFldigiRpc();  // with the XML-RPC client's state
    companions::ResetFldigiExchange();
    companions::ResetMrp40Link();
    companions::ResetLauncher();
    logger::SetAfterLoggerSave({});
    logger::SetRigControlWanted({});
    logger::ResetLoggerLink();  // the pause after Torvel left a message unanswered
    logger::ForgetLoggerControls();
    settings::ResetSettingsStore();
    ResetQsoDelivery();  // with the journal
    ResetLogbookWake();
    ResetQsoStatusSpeech();
    ResetStatusNote();
    ResetQsoPage();
    ResetLogMoment();
}

}  // namespace app
