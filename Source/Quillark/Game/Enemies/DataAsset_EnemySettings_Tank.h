#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "DataAsset_EnemySettings_Tank.generated.h"

// The settings class of the tank enemies, heavy and slow, which content tunes apart from the rest: content picks its assets by this class; it adds nothing to the base.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_EnemySettings_Tank : public UDataAsset_EnemyBase
{
	GENERATED_BODY()
};
