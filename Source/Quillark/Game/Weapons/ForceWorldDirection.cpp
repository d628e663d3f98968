/*
 * Swaps or turns a shot's rotation while an override is on.
 */
#include "Game/Weapons/ForceWorldDirection.h"

#include "Kismet/KismetMathLibrary.h"

void UForceWorldDirection::ModifyShootingRot(FRotator& Rot)
{
	if (!bDirOverridden)
	{
		return;
	}
	// ComposeRotators applies its first argument first, so a relative override is read within the
	// aim's frame.
	Rot = bRelative ? UKismetMathLibrary::ComposeRotators(WorldDirectionOverride, Rot) : WorldDirectionOverride;
}

void UForceWorldDirection::OverrideDir(const FRotator& WorldDirection)
{
	WorldDirectionOverride = WorldDirection;
	bDirOverridden = true;
}
