#pragma once

#include "CoreMinimal.h"
#include "EffectContainerBase.h"
#include "EffectContainer.generated.h"

// The container class content derives its effects from; the spawn functions take only these.
UCLASS(Blueprintable)
class ZRNEFFECT_API AEffectContainer : public AEffectContainerBase
{
	GENERATED_BODY()

public:
	AEffectContainer();
	explicit AEffectContainer(const FObjectInitializer& ObjectInitializer);

	// The tag it was spawned under as a shared container (none: not shared).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Effect")
	FName SharedTag;
};
