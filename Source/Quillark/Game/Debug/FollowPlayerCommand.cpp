// "Quillark.Player.Spectate": the local player watches instead of playing: a spectator pawn takes
// the controller over and follows a player character (logged as "Spectator: following ...").
// The player's character stays in the world, so it is among those followed.
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainObserverPawn.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogFollowPlayerCommand, Log, All);

namespace
{
	void Spectate(const TArray<FString>& Args, UWorld* World)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(World, 0));
		if (Controller == nullptr || Controller->GetNetMode() == NM_Client)
		{
			UE_LOG(LogFollowPlayerCommand, Warning, TEXT("Spectator: needs a local player on the host"));
			return;
		}
		ACorvainSpectatorPawn* Spectator = Cast<ACorvainSpectatorPawn>(Controller->GetPawn());
		if (Spectator == nullptr)
		{
			const APawn* Pawn = Controller->GetPawn();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Spectator = World->SpawnActor<ACorvainSpectatorPawn>(ACorvainSpectatorPawn::StaticClass(), Pawn != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector, FRotator::ZeroRotator, Params);
			if (Spectator == nullptr)
			{
				return;
			}
			Controller->Possess(Spectator);
			// Followed before the controller possessed it: the view goes to its camera now.
			Spectator->AttachTo(nullptr);
			Spectator->SpectateNextPlayer();
		}
		const APlayerCharacter* Followed = Spectator->GetSpectatedCharacter();
		UE_LOG(LogFollowPlayerCommand, Log, TEXT("Spectator: following %s"), Followed != nullptr ? *Followed->GetName() : TEXT("nobody"));
	}

	FAutoConsoleCommandWithWorldAndArgs SpectateCommand(TEXT("Quillark.Player.Spectate"),
		TEXT("Makes the local player a spectator who follows the player characters"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&Spectate));
}
