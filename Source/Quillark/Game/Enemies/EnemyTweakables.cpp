#include "Game/Enemies/EnemyTweakables.h"

namespace EnemyTweakables
{
	TZRNTweakable<bool> WeakPoints(TEXT("corvain__enemy__weakpoints"), false, true, 0.f, 1.f);
}
