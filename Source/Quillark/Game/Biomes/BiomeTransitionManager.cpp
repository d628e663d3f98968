#include "BiomeTransitionManager.h"

bool UBiomeTransitionManager::EnterBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
	const FTransform& RequestedStartRoomTransform, bool bTeleportPlayerToStartRoom, FName TransitionId, int32 BiomeBootEnvironmentId)
{
	RecordTransition(Config, TransitionType, RequestedBiomeBinIndex, RequestedStartRoomTransform, TransitionId, BiomeBootEnvironmentId)
		.bTeleportPlayerToStartRoom = bTeleportPlayerToStartRoom;
	return Config != nullptr;
}

bool UBiomeTransitionManager::LoadAndShowBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
	const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId, bool bInitiallyHidden)
{
	RecordTransition(Config, TransitionType, RequestedBiomeBinIndex, RequestedStartRoomTransform, TransitionId, BiomeBootEnvironmentId)
		.bInitiallyHidden = bInitiallyHidden;
	return Config != nullptr;
}

bool UBiomeTransitionManager::HideAndUnloadBiome_Async(UBiomeConfig* Config, bool bDisableUnloadDelaying)
{
	LastRequestedTransition = FBiomeTransitionInfo();
	LastRequestedTransition.Config = Config;
	++NumRequestedTransitions;
	return Config != nullptr;
}

FBiomeTransitionInfo& UBiomeTransitionManager::RecordTransition(UBiomeConfig* Config, EBiomeTransitionType TransitionType,
	int32 RequestedBiomeBinIndex, const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId)
{
	LastRequestedTransition = FBiomeTransitionInfo();
	LastRequestedTransition.Config = Config;
	LastRequestedTransition.TransitionType = TransitionType;
	LastRequestedTransition.RequestedBiomeBinIndex = RequestedBiomeBinIndex;
	LastRequestedTransition.RequestedStartRoomTransform = RequestedStartRoomTransform;
	LastRequestedTransition.TransitionId = TransitionId;
	LastRequestedTransition.BiomeBootEnvironmentId = BiomeBootEnvironmentId;
	++NumRequestedTransitions;
	return LastRequestedTransition;
}
