#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "GameplayEffect.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "UObject/Object.h"
#include "PlayerModeTestTypes.generated.h"

// A hazard whose catch is strong or not, as a test sets it.
UCLASS()
class UPlayerModeTestHazard : public UObject, public IImmobilizingHazard
{
	GENERATED_BODY()

public:
	virtual bool HasStrongCatch_Implementation() const override { return bStrong; }
	bool bStrong = false;
};

// An effect that lasts until it is taken off.
UCLASS()
class UPlayerModeTestEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UPlayerModeTestEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// Records the suits put on, "Old>New " by value.
UCLASS()
class UPlayerSuitRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void SuitApplied(ESuitType OldSuitType, ESuitType NewSuitType) { Calls += FString::Printf(TEXT("%d>%d "), int32(OldSuitType), int32(NewSuitType)); }

	FString Calls;
};
