#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "BiomeTransitionInfo.h"
#include "BiomeTransitionManager.generated.h"

class UBiomeConfig;

// Starts the asynchronous biome transitions of a level; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UBiomeTransitionManager : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual bool EnterBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
		const FTransform& RequestedStartRoomTransform, bool bTeleportPlayerToStartRoom, FName TransitionId, int32 BiomeBootEnvironmentId);
	virtual bool LoadAndShowBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
		const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId, bool bInitiallyHidden);
	virtual bool HideAndUnloadBiome_Async(UBiomeConfig* Config, bool bDisableUnloadDelaying);

	// The transition requested last, as the requester gave it.
	const FBiomeTransitionInfo& GetLastRequestedTransition() const { return LastRequestedTransition; }
	int32 GetNumRequestedTransitions() const { return NumRequestedTransitions; }

	// The distant spawn bins biomes are placed in now; an environment frees its bin at shutdown.
	UPROPERTY(Transient)
	TArray<int32> UsedDistantBiomeSpawnBins;

	// Boot environments still unloading before they can be removed.
	int32 PendingUnloadCount = 0;
	// A garbage collection is forced once the pending unloads are done.
	bool bForceGarbageCollectionArmed = false;

private:
	FBiomeTransitionInfo& RecordTransition(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
		const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId);

	FBiomeTransitionInfo LastRequestedTransition;
	int32 NumRequestedTransitions = 0;
};
