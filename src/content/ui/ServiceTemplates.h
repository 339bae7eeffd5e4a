#pragma once
// ServiceTemplates: the services' own objects.
//   "NotificationsCtrl"   the empty notifications object the game controller spawns per level
//   "UI/Consent"          the consent screen: a text with policy links, "more", agree, play

namespace wl {

class World;

inline constexpr const char* kConsentTemplate = "UI/Consent";

void RegisterServiceTemplates(World& world);

}  // namespace wl
