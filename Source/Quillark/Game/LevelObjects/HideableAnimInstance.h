#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "HideableAnimInstance.generated.h"

// The animation of a mesh content shows and hides; its graph reads the two switches.
UCLASS(Blueprintable)
class QUILLARK_API UHideableAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool WantsToBeShown = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool BeingKilled = false;
};
