#include "Game/Components/PlayerTetheringComponent.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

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
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const bool bClient = Controller != nullptr && !Controller->IsLocalController();
	const TCHAR* Why = !IsValid(Pawn) || !IsValid(PartnerPawn) ? TEXT("a player has no pawn")
		: bClient && (Biomes == nullptr || Biomes->GetCurrentBiomeState() != EBiomeState::Running) ? TEXT("the biome is not running")
		: nullptr;
	if (Why != nullptr)
	{
		int32 HeldBack = 0;
		if (bClient && RefusedTetherWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogTemp, Warning, TEXT("%s: refused ServerTetherToOtherPlayer: %s (%d more held back since the last warning)"), *GetNameSafe(Controller), Why, HeldBack);
		}
		return;
	}
	Pawn->TeleportTo(PartnerPawn->GetActorLocation(), PartnerPawn->GetActorRotation());
	LastReason = Reason;
}
