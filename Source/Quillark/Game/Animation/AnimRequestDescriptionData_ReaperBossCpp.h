#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "AnimRequestDescriptionData_ReaperBossCpp.generated.h"

// The reaper boss's requests: an enemy action (kind and variant) of the boss's own class.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_ReaperBossCpp : public UAnimRequestDescriptionData_EnemyAction
{
	GENERATED_BODY()
};
