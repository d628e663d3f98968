// The host's side of a cinematic started for every player of a co-op game.
#include "Game/Social/ServerRelay.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void AServerRelay::ServerCinematicEventTriggered_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	const TCHAR* Call = TEXT("ServerCinematicEventTriggered");
	if (PlayerTriggered == nullptr || PlayerTriggered != GetOwner())
	{
		WarnOfRefusedCall(RefusedCinematicWarning, Call, TEXT("the triggerer is not the caller's own controller"));
		return;
	}
	if (!IsValid(Cinematic) || Cinematic->GetWorld() != GetWorld())
	{
		WarnOfRefusedCall(RefusedCinematicWarning, Call, TEXT("no live cinematic of this world"));
		return;
	}
	APlayerController* HostPlayer = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Cinematic->CheckStart(HostPlayer, HostPlayer != nullptr ? HostPlayer->GetPawn() : nullptr, bRunConditions) != ECinematicStartCheck::Startable)
	{
		return;
	}
	MulticastStartCinematic(Cinematic, PlayerTriggered, false);
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		if (IsValid(Controller) && Controller != GetOwner() && !Controller->IsLocalController() && IsValid(Controller->ServerRelay))
		{
			Controller->ServerRelay->ClientStartCinematic(Cinematic, PlayerTriggered, false);
		}
	}
}

void AServerRelay::MulticastStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	APlayerController* Player = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (IsValid(Cinematic) && Player != nullptr)
	{
		Cinematic->LocalStartCinematic(Player, Player->GetPawn(), bRunConditions);
	}
}

void AServerRelay::ClientStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	MulticastStartCinematic_Implementation(Cinematic, PlayerTriggered, bRunConditions);
}
