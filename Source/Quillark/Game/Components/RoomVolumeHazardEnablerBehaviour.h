#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HazardBehaviourComponentBase.h"
#include "RoomVolumeHazardEnablerBehaviour.generated.h"

class APlayerState;

/**
 * Keeps its hazard enabled and switched on only while some player is in the hazard's room: it
 * follows the players' room changes through the progress manager, or checks every tick without
 * one. Authority only.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomVolumeHazardEnablerBehaviour : public UHazardBehaviourComponentBase
{
	GENERATED_BODY()

public:
	URoomVolumeHazardEnablerBehaviour();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void SetActive(bool bNewActive, bool bReset = false) override;
	virtual void OnOwnerDisabledStateChanged(bool bNewDisabledState) override;

	bool IsAnyPlayerInsideRoomVolume();
	// The owner's room, resolved on first use and kept.
	int32 GetCachedRoomIndex();
	void UpdateHazardStates();

	// Switch the hazard's active state with player presence.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	bool bActivatesHazard = true;

	// Switch the hazard's disabled state with player presence.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	bool bEnablesHazard = true;

private:
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);

	int32 CachedRoomIndex = -1;
};
