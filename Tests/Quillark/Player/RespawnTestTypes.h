#pragma once

#include "CoreMinimal.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "UI/DeadPlayerActorAdornmentWidget.h"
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
	void HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { ++Deaths; }

	UFUNCTION()
	void HandleExtraLifeTeleport(UMetaModifierComponent* Modifier) { ExtraLifeTeleports.Add(Modifier); }

	TArray<UExtraLifeObjectComponent*> Prepared;
	TArray<EFellOutOfWorldState> FallStates;
	TArray<UMetaModifierComponent*> ExtraLives;
	TArray<UMetaModifierComponent*> ExtraLifeTeleports;
	int32 Deaths = 0;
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

// The same marking its downed player on the local HUD with the downed-partner marker.
UCLASS()
class APlayerTestMarkedReviveInteractor : public APlayerTestReviveInteractor
{
	GENERATED_BODY()

public:
	APlayerTestMarkedReviveInteractor() { DeadPlayerPointerClass = UDeadPlayerActorAdornmentWidget::StaticClass(); }
};

// A death handler that writes each question it is asked into a shared log and answers as told;
// OnAsked runs inside the question (a handler causing another death).
UCLASS()
class UDeathTestHandler : public UDeathHandlerComponent
{
	GENERATED_BODY()

public:
	virtual bool HandleRevive_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override
	{
		return Answer(TEXT("revive"), bTakeRevive);
	}
	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override
	{
		return Answer(TEXT("death"), bTakeDeath);
	}

	FString Tag;
	bool bTakeRevive = false;
	bool bTakeDeath = false;
	TArray<FString>* Log = nullptr;
	TFunction<void()> OnAsked;

private:
	bool Answer(const TCHAR* Pass, bool bTake)
	{
		if (Log != nullptr)
		{
			Log->Add(FString::Printf(TEXT("%s %s"), *Tag, Pass));
		}
		if (OnAsked)
		{
			TFunction<void()> Once = MoveTemp(OnAsked);
			Once();
		}
		return bTake;
	}
};
