#pragma once

#include "CoreMinimal.h"
#include "Game/Progression/SanityState.h"
#include "UObject/Object.h"
#include "ProgressionTestTypes.generated.h"

class USimpleAttributeComponent;

// What an adrenaline component announced: level changes as (old, new), progressions, resets and
// the level of each reward announcement.
UCLASS()
class UAdrenalineTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HeardLevel(int32 OldLevel, int32 NewLevel) { Levels.Add(FIntPoint(OldLevel, NewLevel)); }
	UFUNCTION()
	void HeardProgression(int32 NewEnemiesKilledCount) { Progressions.Add(NewEnemiesKilledCount); }
	UFUNCTION()
	void HeardReset() { ++Resets; }
	UFUNCTION()
	void HeardReward(int32 NewLevel, FName MetaModName, FName ChildMetaModName) { RewardLevels.Add(NewLevel); }

	TArray<FIntPoint> Levels;
	TArray<int32> Progressions;
	int32 Resets = 0;
	TArray<int32> RewardLevels;
};

// What a simple attribute announced, in order.
UCLASS()
class UAttributeTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(USimpleAttributeComponent* Attribute);

	UFUNCTION()
	void Changed(USimpleAttributeComponent* Attribute, float OldValue) { Heard.Add(FString::Printf(TEXT("changed from %g"), OldValue)); }
	UFUNCTION()
	void MaxReached(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("max")); }
	UFUNCTION()
	void Consumed(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("consumed")); }
	UFUNCTION()
	void MaxChanged(USimpleAttributeComponent* Attribute) { Heard.Add(TEXT("max changed")); }

	FString Joined() const { return FString::Join(Heard, TEXT(", ")); }

	TArray<FString> Heard;
};

// A sanity state whose content counts fixed negative and positive events.
UCLASS()
class ASanityStateTestState : public ASanityState
{
	GENERATED_BODY()

public:
	virtual int32 GetNegativeEventCount_Implementation() const override { return NegativeEvents; }
	virtual int32 GetPositiveEventCount_Implementation() const override { return PositiveEvents; }

	int32 NegativeEvents = 0;
	int32 PositiveEvents = 0;
};
