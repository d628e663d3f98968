#include "Game/Social/SocialConfig.h"

FName USocialConfig::OnlineSubSystemName(TEXT("Steam"));
FName USocialConfig::OnlineSubSystemForSessionName(TEXT("STEAM_MIX"));
