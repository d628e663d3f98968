#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CharacterAnimAction_SingleBase.h"
#include "Templates/SubclassOf.h"
#include "CharacterAnimAction_SubInstance.generated.h"

class UCharacterActionAnimInstance;

// An action played by a small anim instance of its own beside the character's, stepping through
// hand-authored segments of fixed durations.
UCLASS(BlueprintType)
class QUILLARK_API UCharacterAnimAction_SubInstance : public UCharacterAnimAction_SingleBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TSubclassOf<UCharacterActionAnimInstance> InstanceClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TArray<FSubInstanceActionSegment> EventSegments;
};
