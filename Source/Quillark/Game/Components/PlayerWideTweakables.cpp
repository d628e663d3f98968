#include "Game/Components/PlayerWideTweakables.h"

namespace PlayerWideTweakables
{
	TZRNTweakable<float> MaxHealthMax(TEXT("corvain__player__max_health_max"), 9.f, true, 3.f, 20.f);
	TZRNTweakable<bool> VaultDebugDisableVault(TEXT("corvain__player__vault__debug_disable_vault"), false, true, -1000.f, 1000.f);
	TZRNTweakable<float> PingCancelDelay(TEXT("corvain__player__ping__ping_cancel_delay"), 0.5f, true, 0.05f, 3.f);
}
