#include "Game/Components/PlayerTetheringComponent.h"

#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"

UPlayerTetheringComponent::UPlayerTetheringComponent()
{
	SetIsReplicatedByDefault(true);
}

void UPlayerTetheringComponent::ServerTetherToOtherPlayer_Implementation(EPlayerTetheringReason Reason)
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwner());
	const ACorvainPlayerController* Partner = Controller ? Controller->GetTetherPartner() : nullptr;
	APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
	const APawn* PartnerPawn = Partner ? Partner->GetPawn() : nullptr;
	if (!IsValid(Pawn) || !IsValid(PartnerPawn))
	{
		return;
	}
	Pawn->TeleportTo(PartnerPawn->GetActorLocation(), PartnerPawn->GetActorRotation());
	LastReason = Reason;
}
