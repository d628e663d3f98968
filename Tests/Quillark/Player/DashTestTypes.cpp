#include "DashTestTypes.h"

#include "Game/Components/HookShotTargetComponent.h"

AHookShotTestTarget::AHookShotTestTarget()
{
	Target = CreateDefaultSubobject<UHookShotTargetComponent>(TEXT("Target"));
	RootComponent = Target;
}
