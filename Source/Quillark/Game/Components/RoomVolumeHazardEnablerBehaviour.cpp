/*
 * Switches its owner's hazard by whether a player is in the hazard's room. BeginPlay applies the
 * state once on the authority and then, when a progress manager exists, swaps the tick for its
 * room change event; without one the tick is left as a polling fallback. The triggers end in
 * UpdateHazardStates, which changes the hazard only when its state differs from the wanted one.
 */
#include "Game/Components/RoomVolumeHazardEnablerBehaviour.h"

#include "Game/Damage/HazardBase.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"

URoomVolumeHazardEnablerBehaviour::URoomVolumeHazardEnablerBehaviour()
{
	bAutoActivate = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = bOverrideTickIntervalOption ? OverrideTickInterval : 1.0f;
}

void URoomVolumeHazardEnablerBehaviour::BeginPlay()
{
	Super::BeginPlay();
	if (!ComponentHasAuthority())
	{
		return;
	}
	// The event only reports changes, so a player already in the room is picked up here.
	UpdateHazardStates();
	UProgressManager* Progress = UProgressManager::Get(this);
	if (IsValid(Progress))
	{
		SetComponentTickEnabled(false);
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &URoomVolumeHazardEnablerBehaviour::OnPlayerRoomChanged);
	}
}

void URoomVolumeHazardEnablerBehaviour::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (IsActive() && ComponentHasAuthority())
	{
		UpdateHazardStates();
	}
}

void URoomVolumeHazardEnablerBehaviour::SetActive(bool bNewActive, bool bReset)
{
	Super::SetActive(bNewActive, bReset);
	// Deactivation needs this call as well: the inactive branch lifts a disable that would
	// otherwise stay on the hazard.
	UpdateHazardStates();
}

void URoomVolumeHazardEnablerBehaviour::OnOwnerDisabledStateChanged(bool bNewDisabledState)
{
	if (IsActive() && ComponentHasAuthority() && !bNewDisabledState)
	{
		UpdateHazardStates();
	}
}

void URoomVolumeHazardEnablerBehaviour::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	if (!IsActive() || GetOwner() == nullptr || !GetOwner()->HasActorBegunPlay())
	{
		return;
	}
	UpdateHazardStates();
	if (IsComponentTickEnabled())
	{
		SetComponentTickEnabled(false);
	}
}

int32 URoomVolumeHazardEnablerBehaviour::GetCachedRoomIndex()
{
	// A failed lookup is tried again on the next call; a found room is kept, even if the owner
	// moves to another later.
	if (CachedRoomIndex == -1)
	{
		CachedRoomIndex = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	}
	return CachedRoomIndex;
}

bool URoomVolumeHazardEnablerBehaviour::IsAnyPlayerInsideRoomVolume()
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	if (!IsValid(Progress))
	{
		return false;
	}
	const int32 Room = GetCachedRoomIndex();
	for (const TPair<int32, int32>& Entry : Progress->PlayerIdToRoomIndex)
	{
		if (Entry.Value == Room)
		{
			return true;
		}
	}
	return false;
}

void URoomVolumeHazardEnablerBehaviour::UpdateHazardStates()
{
	AHazardBase* Hazard = GetOwnerHazard();
	if (Hazard == nullptr)
	{
		return;
	}
	if (!IsActive())
	{
		if (Hazard->IsHazardDisabled())
		{
			Hazard->DisableHazardEntirely(false);
		}
		return;
	}
	const bool bPlayerInside = IsAnyPlayerInsideRoomVolume();
	// Disabled is the opposite of wanted: with a player inside and the hazard disabled, true
	// differs from false and the disable is lifted.
	if (bEnablesHazard && Hazard->IsHazardDisabled() != !bPlayerInside)
	{
		SetOwnerHazardDisabled(!bPlayerInside);
	}
	if (bActivatesHazard && Hazard->IsHazardActive() != bPlayerInside)
	{
		SetOwnerHazardActive(bPlayerInside);
	}
}
