#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "UObject/WeakObjectPtr.h"
#include "GameTransitionScreenTypes.generated.h"

class UBiomeConfig;

// Why a transition screen runs.
UENUM(BlueprintType)
enum class EGameTransitionMode : uint8
{
	Boot = 0,
	Restart = 1,
	Switch = 2,
	Resume = 3,
};

// The screen's steps, passed in this order; a screen is active from Started to Finished.
UENUM(BlueprintType)
enum class EGameTransitionScreenState : uint8
{
	None = 0,
	Started = 1,
	PlayingVideo = 2,
	Finished = 3,
	Completed = 4,
};

// The record the host advances and every machine follows.
USTRUCT(BlueprintType)
struct QUILLARK_API FGameTransitionScreenRepState
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	EGameTransitionMode Mode = EGameTransitionMode::Boot;

	// 0 not set, 1 not ready, 2 ready.
	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	int32 ReadyState = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	EGameTransitionScreenState State = EGameTransitionScreenState::None;

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	TWeakObjectPtr<UBiomeConfig> BiomeConfig;

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	bool bHasBiomeTransition = false;

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	EBiomeTransitionType BiomeTransitionType = EBiomeTransitionType::WalkInDirect;

	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	FName BiomeTransitionId;

	// The world had a multiplayer connection when the screen started.
	UPROPERTY(BlueprintReadOnly, Category = "Transition")
	bool bMultiplayerTransition = false;
};
