#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "AnimRequestDescriptionData_MusicianBoss.generated.h"

// The root of the musician boss's request descriptions; content derives one class per act, and the
// class itself is what tells the acts apart.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_MusicianBoss : public UAnimRequestDescriptionData_Base
{
	GENERATED_BODY()
};
