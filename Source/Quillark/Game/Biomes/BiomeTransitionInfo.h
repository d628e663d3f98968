#pragma once

#include "CoreMinimal.h"
#include "BiomeTransitionInfo.generated.h"

class UBiomeConfig;

UENUM(BlueprintType)
enum class EBiomeTransitionType : uint8
{
	WalkInDirect = 0,
	WalkInPortal = 1,
	Teleport = 2,
};

// Whether an anchor marks where a transition starts or where it arrives.
UENUM(BlueprintType)
enum class EBiomeTransitionSide : uint8
{
	Source = 0,
	Destination = 1,
};

UENUM(BlueprintType)
enum class EEnterBiome_Async_Result : uint8
{
	Success = 0,
	Ignored = 1,
	Delayed = 2,
};

UENUM(BlueprintType)
enum class ELoadAndShowBiome_Async_Result : uint8
{
	Success_CountIncremented = 0,
	LoadAndShowing_CountIncremented = 1,
	Enqueued_CountIncremented = 2,
	Ignored = 3,
};

UENUM(BlueprintType)
enum class EHideAndUnloadBiome_Async_Result : uint8
{
	LoadAndShowing_CountDecremented = 0,
	Enqueued_CountDecremented = 1,
	Ignored = 2,
};

// One biome transition as the host started it; replicated so clients follow.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeTransitionInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	UBiomeConfig* Config = nullptr;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	FName TransitionId;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	EBiomeTransitionType TransitionType = EBiomeTransitionType::WalkInDirect;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	int32 RequestedBiomeBinIndex = -1;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	FTransform RequestedStartRoomTransform = FTransform::Identity;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	int32 BiomeBootEnvironmentId = 0;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	bool bInitiallyHidden = false;

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	bool bTeleportPlayerToStartRoom = true;

	// A new GUID on every host write, so two equal requests still differ.
	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	FString TransitionGuid;
};

// Where a suspended run's biome stood and which stored layout its generator loaded.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeTransitionData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "Biome")
	int32 BiomeBinIndex = -1;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "Biome")
	FTransform StartRoomTransform = FTransform::Identity;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "Biome")
	UBiomeConfig* BiomeConfig = nullptr;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "Biome")
	FString LayoutPath;

	UPROPERTY(BlueprintReadWrite, SaveGame, Category = "Biome")
	int32 LayoutSeed = 0;
};
