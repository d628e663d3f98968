// The multi-person door, its controller and interactable.
#include "Game/LevelObjects/MultiPersonDoorController.h"
#include "Game/LevelObjects/MultiPersonDoorInteractable.h"

#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"

void AMultiPersonDoorController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Replicated without a notify: clients see the new value but no code here reacts to it.
	DOREPLIFETIME(AMultiPersonDoorController, Opened);
}

void AMultiPersonDoorInteractable::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AMultiPersonDoorInteractable, Disabled);
}

// Brings the scanning state in line with atDevice and acts only when they differ. A player already
// scanning isn't started again, and one not scanning isn't stopped, so content may call this
// repeatedly with the same value.
void AMultiPersonDoorInteractable::SetCharacterPose(APlayerCharacter* theChar, bool atDevice)
{
	if (!IsValid(theChar))
	{
		return;
	}
	if (atDevice && !theChar->CurrentPlayerStatus.bIsScanning)
	{
		theChar->StartScanning(nullptr);
	}
	else if (!atDevice && theChar->CurrentPlayerStatus.bIsScanning)
	{
		theChar->StopScanning(nullptr);
	}
}
