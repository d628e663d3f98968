#pragma once

#include "CoreMinimal.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "UObject/Object.h"
#include "RespawnTestTypes.generated.h"

class UExtraLifeObjectComponent;

// Hears what the death and respawn components broadcast, in order.
UCLASS()
class URespawnTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandlePrepare(UExtraLifeObjectComponent* Object) { Prepared.Add(Object); }

	UFUNCTION()
	void HandleFallState(EFellOutOfWorldState State) { FallStates.Add(State); }

	TArray<UExtraLifeObjectComponent*> Prepared;
	TArray<EFellOutOfWorldState> FallStates;
};

// The revive interactor with a one-second hold, as content sets it.
UCLASS()
class APlayerTestReviveInteractor : public APlayerCharacterReviveInteractor
{
	GENERATED_BODY()

public:
	APlayerTestReviveInteractor();
	static constexpr float HoldSeconds = 1.f;
};
