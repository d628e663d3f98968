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

	UPROPERTY(BlueprintReadWrite, Category = "Biome")
	FText TransitionGuid;
};
