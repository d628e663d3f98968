// The host's side of a cinematic played by every player of a co-op game: its start, its skip
// and the end for each player.
#include "Game/Social/ServerRelay.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "ZRNScreenManager.h"

namespace
{
	// How far behind its root the client's character is set down when a shared cinematic ends.
	constexpr float EndedSetBackDistance = 150.f;

	// True when the controller that owns the relay is played on this machine. An owner that is
	// missing or is no controller gives false, so such a relay is held to the rules for a
	// client's.
	bool IsHostsOwnRelay(const AServerRelay& Relay)
	{
		const AController* Owner = Cast<AController>(Relay.GetOwner());
		return Owner != nullptr && Owner->IsLocalController();
	}
}

// Checks the request on the host and then only sends: the start itself runs in
// MulticastStartCinematic_Implementation on each machine. The multicast is counted on to reach the
// host and this relay's own player, the loop after it reaches the remaining clients.
void AServerRelay::ServerCinematicEventTriggered_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	const TCHAR* Call = TEXT("ServerCinematicEventTriggered");
	// Holds for the host's calls too. Each machine later compares PlayerTriggered with its local
	// player to choose the fades, so another player's controller here would mark the wrong machine
	// as the one that started the cinematic.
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
	// A client never gets past the host's own conditions (enabled, run once, content's check).
	const bool bConditions = bRunConditions || !IsHostsOwnRelay(*this);
	// The conditions are tested against the host's player and pawn, not the triggerer's. A client
	// that sends bRunConditions false still gets true from the line above (false || !false), while
	// the host's own false stays false.
	APlayerController* HostPlayer = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Cinematic->CheckStart(HostPlayer, HostPlayer != nullptr ? HostPlayer->GetPawn() : nullptr, bConditions) != ECinematicStartCheck::Startable)
	{
		return;
	}
	// The last argument is false because CheckStart has just decided on the host. With true, a
	// machine could judge the conditions again and come to a different answer.
	MulticastStartCinematic(Cinematic, PlayerTriggered, false);
	ForEachOtherRemoteRelay([&](AServerRelay& Relay) { Relay.ClientStartCinematic(Cinematic, PlayerTriggered, false); });
}

// Calls Visit, before returning, for the relay of each remote player except this relay's own. It
// is meant for the host: a client's world holds no controllers of other players, so there it
// visits nobody.
void AServerRelay::ForEachOtherRemoteRelay(TFunctionRef<void(AServerRelay&)> Visit) const
{
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		// The owner is left out because this relay's multicast already covers it, and a visit
		// would run the event there twice. A local controller is the host's, where the multicast
		// body runs directly. A player without a valid relay is passed over and misses the event.
		if (IsValid(Controller) && Controller != GetOwner() && !Controller->IsLocalController() && IsValid(Controller->ServerRelay))
		{
			Visit(*Controller->ServerRelay);
		}
	}
}

// Prepares and starts the cinematic for the player of the machine it runs on. A machine with no
// local player controller, or where the cinematic did not resolve, does nothing.
void AServerRelay::MulticastStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	APlayerController* Player = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (!IsValid(Cinematic) || Player == nullptr)
	{
		return;
	}
	if (UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(Player))
	{
		Screens->PopAllScreens(false);
	}
	// True only on the triggerer's machine. Player controllers exist on the host and on their own
	// client, so a third player's machine receives null here, and the host sees a controller that
	// is not its local one.
	if (PlayerTriggered != nullptr && PlayerTriggered == Player)
	{
		if (!Cinematic->bBothPlayersFade)
		{
			// Only the other player's screen fades.
			Cinematic->DisableStartAndStopFades();
		}
		// Set before LocalStartCinematic below, as are the fades and the skippable flag, so that
		// the start already finds them in place.
		Cinematic->bStartedByLocalPlayer = true;
	}
	if (GetNetMode() == NM_Client)
	{
		// The host's skip reaches this copy through the relay.
		Cinematic->bCinematicSkippable = false;
	}
	APlayerCharacter* Own = Cast<APlayerCharacter>(Player->GetPawn());
	if (APlayerCharacter* Remote = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Own))
	{
		Remote->InterruptTeleport();
	}
	Cinematic->LocalStartCinematic(Player, Player->GetPawn(), bRunConditions);
}

// Runs the multicast's body by its _Implementation name, which makes it a plain local call. The
// name without the suffix would go through the network call again.
void AServerRelay::ClientStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions)
{
	MulticastStartCinematic_Implementation(Cinematic, PlayerTriggered, bRunConditions);
}

void AServerRelay::ServerCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer)
{
	// The host may end the cinematic for either character, a client only for the pawn it plays. A
	// null player from the host passes this test and is dropped by the validity check in the
	// multicast's body.
	if (!IsHostsOwnRelay(*this) && (Player == nullptr || Player != GetCallerPawn()))
	{
		WarnOfRefusedCall(RefusedCinematicEndWarning, TEXT("ServerCinematicEventEnded"), TEXT("the player is not the caller's own character"));
		return;
	}
	MulticastCinematicEventEnded(Player, bIsInteractingPlayer);
	ForEachOtherRemoteRelay([&](AServerRelay& Relay) { Relay.ClientCinematicEventEnded(Player, bIsInteractingPlayer); });
}

void AServerRelay::ClientCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer)
{
	MulticastCinematicEventEnded_Implementation(Player, bIsInteractingPlayer);
}

void AServerRelay::MulticastCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer)
{
	if (!IsValid(Player) || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	// Only the client's character is moved, but the change to falling further down is made for
	// whichever character the call names.
	if (Player->IsClient())
	{
		// A character at (1000, 0, 90) that faces along +X gets (850, 0, 90) as the wanted spot.
		// The marker test below turns it into a usable location, and when it finds none the
		// character stays where it is.
		const FVector Behind = Player->GetActorLocation() - Player->GetActorForwardVector() * EndedSetBackDistance;
		FVector SafeLocation;
		FRotator SafeRotation;
		if (UCinematicsBlueprintLibrary::GetMarkerSafeTransform(Player, nullptr, Behind, Player->GetActorRotation(), SafeLocation, SafeRotation))
		{
			// Only the location is taken from the search; the character keeps its own rotation.
			// The final true skips the engine's check for blocking geometry, so the fit of the
			// spot rests on GetMarkerSafeTransform.
			Player->TeleportTo(SafeLocation, Player->GetActorRotation(), false, true);
		}
	}
	if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement())
	{
		// Falling lets the movement component find the floor again under the character, which
		// lands and walks from there whatever mode the cinematic left it in.
		Movement->SetMovementMode(MOVE_Falling);
	}
}

// Only a call through the host's own relay skips anything. A call from a client changes nothing,
// and is logged when the host has no shared cinematic running.
void AServerRelay::ServerSkipCinematic_Implementation()
{
	if (IsHostsOwnRelay(*this))
	{
		// The host runs this body as well but leaves it at the net mode check, so the call skips
		// the copies of the clients and not the host's own.
		MulticastSkipCinematic();
		ForEachOtherRemoteRelay([](AServerRelay& Relay) { Relay.ClientSkipCinematic(); });
		return;
	}
	// The client's copy follows the host's skip already; without a shared cinematic on the host
	// the call names nothing to skip.
	const UCinematicManagerComponent* HostManager = UCinematicsBlueprintLibrary::GetCinematicsManager(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	const ACinematicActor* Running = HostManager != nullptr && HostManager->IsCinematicRunning() ? HostManager->CinematicActor : nullptr;
	if (Running == nullptr || Running->bOnlyInteractingPlayer)
	{
		WarnOfRefusedCall(RefusedCinematicSkipWarning, TEXT("ServerSkipCinematic"), TEXT("the host runs no shared cinematic"));
	}
}

void AServerRelay::MulticastSkipCinematic_Implementation()
{
	if (GetNetMode() != NM_Client)
	{
		return;
	}
	APlayerController* Player = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	const UCinematicManagerComponent* Manager = UCinematicsBlueprintLibrary::GetCinematicsManager(Player);
	if (Manager != nullptr && IsValid(Manager->CinematicActor))
	{
		Manager->CinematicActor->SkipCinematic(Player);
	}
}

void AServerRelay::ClientSkipCinematic_Implementation()
{
	MulticastSkipCinematic_Implementation();
}
