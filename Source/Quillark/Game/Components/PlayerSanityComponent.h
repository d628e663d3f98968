#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Progression/SanityState.h"
#include "PlayerSanityComponent.generated.h"

// A player's sanity; its current state is an actor of the sanity-state class it is in.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerSanityComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	ASanityState* GetSanityState() const { return CurrentSanityState; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Sanity")
	ASanityState* CurrentSanityState = nullptr;
};
