#include "Game/Biomes/PlayerEnvironmentTweakables.h"

namespace PlayerEnvironmentTweakables
{
	TZRNTweakable<bool> EnvInfoUpdateInPostPhysics(TEXT("corvain__player__env_info__update_in_post_physics"), false, true, -1000.0f, 1000.0f);
}
