/*
 * Gates the modifier on the house manager's countdown. The weakly held manager is looked up before
 * the base initialization step and again whenever it has gone stale; without one the modifier
 * stays off.
 */
#include "Game/Camera/Modifiers/CameraModifier_HouseDestabilize.h"

#include "Camera/PlayerCameraManager.h"
#include "Game/Biomes/HouseManager.h"

void UCameraModifier_HouseDestabilize::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	if (!HouseManager.IsValid())
	{
		HouseManager = UHouseManager::Get(CameraOwner);
	}
	PreProcessAndInitialize(ViewTarget, DeltaTime);
}

bool UCameraModifier_HouseDestabilize::ShouldBeEnabled(AActor* ViewTarget) const
{
	const UHouseManager* Manager = HouseManager.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Manager != nullptr && Manager->IsCountdownActive();
}
