#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ZRNActorComponent.generated.h"

// The in-house base of the game's actor components.
UCLASS(Abstract, ClassGroup = (ZRN))
class ZRNGAME_API UZRNActorComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Whether this machine has authority over the owner (a component without owner has).
	bool ComponentHasAuthority() const;
	// Back to the component's starting state, for components that have one.
	virtual void Reset() {}
};
