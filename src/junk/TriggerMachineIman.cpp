/*
 * Answers entering with a pulse and an event, leaving with an event alone; pulse and event are
 * checked separately, so either works without the other.
 */
#include "junk/TriggerMachineIman.h"

#include "core/EventsManager.h"
#include "platform/services/Haptics.h"

namespace wl {

void TriggerMachineIman::OnPlayerEnter() {
    if (Haptics* haptics = Haptics::Current()) haptics->MediumImpact();
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesEnters(EventsManager::TriggerMachineType::Iman);
}

void TriggerMachineIman::OnPlayerExit() {
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesExit(EventsManager::TriggerMachineType::Iman);
}

}  // namespace wl
