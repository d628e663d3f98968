/*
 * Applies the parent asset's route settings first, then the figure-of-eight settings if the
 * behaviour's type matches.
 */
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyFigureOfEight.h"

void UDataAsset_BehaviorFlyFigureOfEight::ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const
{
	Super::ApplyToBehavior_Implementation(Behavior);
	if (UBehaviorFlyFigureOfEight* Target = Cast<UBehaviorFlyFigureOfEight>(Behavior))
	{
		Target->Settings = Settings;
	}
}
