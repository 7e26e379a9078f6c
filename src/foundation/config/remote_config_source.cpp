#include "foundation/config/remote_config_source.h"

namespace foundation {

void RemoteConfigNotice::Fire() {
    struct DropAfterwards {
        ~DropAfterwards() { _valuesReceived.RemoveAllListeners(); }
    } drop;
    _valuesReceived.Invoke();
}

void RemoteConfigValues::Reset() {
    int_grace_level = 0;
    int_grace_time = 0;
    int_sessions_grace = 0;
    cooldown_between_INTs = 0;
    cooldown_after_RVs = 0;
    show_int_if_fail = false;
    int_in_stage = false;
}

}  // namespace foundation
