#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "AnimRequestDescriptionData_ReaperBoss_Dash.generated.h"

// The reaper boss's dash, an enemy action of its own class.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_ReaperBoss_Dash : public UAnimRequestDescriptionData_EnemyAction
{
	GENERATED_BODY()
};
