#pragma once

#include "CoreMinimal.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "UObject/Object.h"
#include "RespawnTestTypes.generated.h"

class UExtraLifeObjectComponent;
class UMetaModifierComponent;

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

	UFUNCTION()
	void HandleExtraLife(UMetaModifierComponent* Modifier) { ExtraLives.Add(Modifier); }

	UFUNCTION()
	void HandleExtraLifeTeleport(UMetaModifierComponent* Modifier) { ExtraLifeTeleports.Add(Modifier); }

	TArray<UExtraLifeObjectComponent*> Prepared;
	TArray<EFellOutOfWorldState> FallStates;
	TArray<UMetaModifierComponent*> ExtraLives;
	TArray<UMetaModifierComponent*> ExtraLifeTeleports;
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
