#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "DataAsset_EnemySettings_Chaser.generated.h"

// The settings class of the chaser enemies, which close in fast: content picks its assets by this class; it adds nothing to the base.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_EnemySettings_Chaser : public UDataAsset_EnemyBase
{
	GENERATED_BODY()
};
