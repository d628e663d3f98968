// The use of a teleport pad: prompts, focus, the use and secondary use, the destination (fixed,
// the menu's choice, a special room, the partner) and the joint teleport of both co-op players.
#include "Game/LevelObjects/Teleport.h"

#include "AkGameplayStatics.h"
#include "CollisionQueryParams.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/DownedState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Progression/SanityState.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/RoomOverseer.h"
#include "UI/CorvainHUD.h"
#include "UI/HUDLabel.h"
#include "UI/TeleportMenu.h"
#include "ZRNScreenManager.h"
#include "ZRNTweakableBlueprintLibrary.h"

namespace
{
	const TCHAR* const FastTeleportTweakable = TEXT("corvain__player__mp_tethering__fast_teleport_active");
	// The partner's safe spot is moved onto the ground found from 50 above it to 1000 below.
	constexpr ECollisionChannel CompanionGroundChannel = ECC_GameTraceChannel8;
	constexpr float CompanionTraceUp = 50.f;
	constexpr float CompanionTraceDown = 1000.f;

	// A null Player counts as not teleporting, so callers may pass the results of the player
	// lookups unchecked.
	bool IsTeleporting(const APlayerCharacter* Player)
	{
		return Player != nullptr && Player->bTeleporting;
	}

	// The handler leaves for Target next; an override of an earlier companion teleport would
	// win over the target, so it goes.
	void AimHandlerAt(UTeleporterHandler* Handler, UTeleporterHandler* Target)
	{
		Handler->SetTarget(Target);
		Handler->SetTeleportOverrideDestination(FVector::ZeroVector);
	}

	bool IsFastTeleportActive()
	{
		EZRNTweakableBPState State;
		return UZRNTweakableBlueprintLibrary::GetTweakableValueBool(FastTeleportTweakable, false, State);
	}
}

// ---- Prompts and focus

void ATeleport::HandleGetInteractArgs(AController* InteractingController)
{
	if (UProgressManager::Get(this) == nullptr || bDestinationOnly)
	{
		return;
	}
	// Without a fixed destination a use needs two enabled pads: a count of 1 gives the blocked
	// prompt, 2 a normal one. HandleInteract applies the same test, so prompt and use agree.
	if (CountEnabledTeleports() <= 1 && !HasFixedDestination())
	{
		Interactable->InjectInteractArgs(FInteractionArgs::MakeBlocked(TextPromptNeedMore, false), true);
	}
	else
	{
		FInteractionArgs Args = FInteractionArgs::MakePrompt(TextPromptActivate);
		const APlayerCharacter* Local = UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this);
		const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemoteThirdPersonPlayerCharacter(this);
		// With a fixed destination, in single player or while the partner's character is not
		// found, the plain activation prompt stays.
		if (UCorvainMultiplayerStatics::IsMultiplayer(this) && Remote != nullptr && !HasFixedDestination())
		{
			const bool bAskedByLocal = Local != nullptr && InteractingController != nullptr && InteractingController == Local->GetController();
			// This test comes first: while either player is teleporting, neither the waiting nor
			// the joint prompt may show.
			if (IsTeleporting(Remote) || (Local != nullptr && IsTeleporting(Local)))
			{
				Args = FInteractionArgs::MakeBlocked(UCorvainGameplayStatics::FormatGameplayText(this, TextPromptTeleportInProgress), false);
			}
			else if (Local != nullptr && bAskedByLocal && InteractingPlayers.Contains(Local))
			{
				// Only the player already listed is told to wait. The partner asking at the same
				// pad falls through to the joint prompt and can join.
				Args = FInteractionArgs::MakeBlocked(UCorvainGameplayStatics::FormatGameplayText(this, TextPromptWaitingForJointTeleport), false);
			}
			else
			{
				Args = FInteractionArgs::MakePrompt(TextPromptActivateJointTeleport);
			}
		}
		Interactable->InjectInteractArgs(Args, true);
	}
	// Tested apart from the branches above: the way to the partner needs no second pad, so it is
	// offered even beside the blocked prompt.
	if (bIsEnabled && IsCompanionTeleportPossible())
	{
		FInteractionArgs Secondary;
		Secondary.ModeSecondary = EInteractionMode::Action;
		Secondary.bPromptSecondaryOverride = true;
		Secondary.PromptSecondary = UCorvainGameplayStatics::FormatGameplayText(this, TextPromptTeleportToCompanion);
		Interactable->InjectInteractArgs(Secondary, true);
	}
}

// Refuses focus for a pad that only receives, in step with HandleGetInteractArgs, which returns
// without a prompt for it.
void ATeleport::HandleWantsFocus(ACorvainPlayerController* InteractingController)
{
	if (bDestinationOnly)
	{
		Interactable->RejectInteraction();
	}
}

// Decides both the secondary prompt and the secondary use, so the two follow one rule. It does not
// look at bIsEnabled; both callers test that themselves.
bool ATeleport::IsCompanionTeleportPossible() const
{
	const APlayerCharacter* Local = UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this);
	const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemoteThirdPersonPlayerCharacter(this);
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this) || Local == nullptr || Remote == nullptr || HasFixedDestination())
	{
		return false;
	}
	if (IsTeleporting(Local) || IsTeleporting(Remote) || !InteractingPlayers.IsEmpty())
	{
		return false;
	}
	// On a generated map the players must be in different rooms: 4 and 7 pass, 4 and 4 do not. On
	// other maps the rooms are not compared.
	return !UCorvainGameplayStatics::IsGeneratedMap(this) || UCorvainGameplayStatics::GetLocalPlayerRoomIndex(this) != UCorvainGameplayStatics::GetRemotePlayerRoomIndex(this);
}

// ---- Use (host)

void ATeleport::HandleInteract(AController* InteractingController)
{
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(this);
	const bool bFixed = HasFixedDestination();
	if (UProgressManager::Get(this) == nullptr || (CountEnabledTeleports() <= 1 && !bFixed))
	{
		Interactable->RejectInteraction();
		return;
	}
	const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemoteThirdPersonPlayerCharacter(this);
	if (bMultiplayer && Remote != nullptr && !bFixed && (IsTeleporting(Remote) || IsTeleporting(UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this))))
	{
		Interactable->RejectInteraction();
		return;
	}
	APawn* Pawn = InteractingController != nullptr ? InteractingController->GetPawn() : nullptr;
	if (!bIsEnabled || !IsValid(Pawn))
	{
		Interactable->RejectInteraction();
		return;
	}
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	// Only co-op stops a second use by a listed player. In single player AddUnique leaves the
	// count at 1, so using the pad again can open the menu again.
	if (bMultiplayer && Player != nullptr && InteractingPlayers.Contains(Player))
	{
		return;
	}
	if (Player != nullptr)
	{
		// The list keeps the order of joining. Its first entry is the owner, who gets the menu and
		// whose leaving ends the joint teleport; RemoveInteractingPlayer and OnDownedStateChanged
		// rely on that order.
		InteractingPlayers.AddUnique(Player);
		ForceNetUpdate();
	}
	// The host refreshes its label by hand; clients do it in OnRep_InteractingPlayers when the
	// list reaches them.
	HUDLabel->UpdateWidget();
	if (InteractingPlayers.Num() == 1 && bMultiplayer && Player != nullptr)
	{
		// The owner's ping on the pad, shown to both players under this id until the joint teleport ends.
		JointTeleportPingId = FGuid::NewGuid();
		Player->ServerPingActor(this, JointTeleportPingId);
		// Bound for the owner alone. RemoveInteractingPlayer unbinds it when the owner leaves, and
		// AddUniqueDynamic keeps a repeated use from binding twice.
		Player->OnDownedStateAboutToBeChanged.AddUniqueDynamic(this, &ATeleport::OnDownedStateChanged);
	}
	// The first user makes the count 1 and is passed on as the owner; the partner's use makes it
	// 2, so no menu opens for the partner.
	MulticastInteract(Pawn, FVector::ZeroVector, InteractingPlayers.Num() == 1, true);
	// Covers the owner having chosen before the partner joined. In the other order the target is
	// still null here, and RegisterJointDestination starts the teleport.
	if (InteractingPlayers.Num() == 2 && JointTeleportTargetTeleporter != nullptr)
	{
		MulticastTeleportTo(JointTeleportTargetTeleporter);
	}
}

void ATeleport::HandleSecondaryInteract(AController* InteractingController)
{
	APlayerCharacter* Player = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (Player == nullptr || !InteractingPlayers.IsEmpty() || !bIsEnabled || !IsCompanionTeleportPossible())
	{
		Interactable->RejectInteraction();
		return;
	}
	const FVector Destination = FindCompanionDestination(Player);
	// Zero stands for no destination. Sent on, it would make MulticastInteract treat this as an
	// ordinary use, so it has to stop here.
	if (Destination.IsZero())
	{
		Interactable->RejectInteraction();
		return;
	}
	// The player is not added to InteractingPlayers and both flags are false, so this trip raises
	// no waiting notice and starts no joint teleport.
	MulticastInteract(Player, Destination, false, false);
}

FVector ATeleport::FindCompanionDestination(APlayerCharacter* Player) const
{
	const APlayerCharacter* Other = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Player);
	if (Other == nullptr)
	{
		return FVector::ZeroVector;
	}
	// A partner that has stored no safe spot yet is met where it stands.
	const USafeLocationComponent* Safe = Other->SafeLocationComponent;
	FVector Destination = Safe->HasSafeLocation() ? Safe->GetSafeLocation() : Other->GetActorLocation();
	FHitResult Hit;
	FCollisionQueryParams Params(TEXT("TeleportCompanionGround"), false, this);
	// A spot at height 200 is traced from 250 down to -800; ground at 120 puts the destination at
	// 120. Starting above lets a spot level with the floor, or slightly sunk into it, still find
	// the ground. Without a hit the spot is kept as it is.
	if (GetWorld()->LineTraceSingleByChannel(Hit, Destination + FVector(0.f, 0.f, CompanionTraceUp), Destination - FVector(0.f, 0.f, CompanionTraceDown),
			CompanionGroundChannel, Params))
	{
		Destination = Hit.Location;
	}
	return Destination;
}

// ---- Every machine

void ATeleport::MulticastInteract_Implementation(APawn* InteractingPawn, FVector DestinationOverride, bool JointTeleportOwner, bool IsJointTeleport)
{
	// The host has tested this already, but each machine that receives the call tests its own
	// state before any sound or event.
	if (!bIsEnabled || !IsValid(InteractingPawn))
	{
		return;
	}
	const bool bFixed = HasFixedDestination();
	if ((UProgressManager::Get(this) == nullptr || CountEnabledTeleports() <= 1) && !bFixed && DestinationOverride.IsZero())
	{
		return;
	}
	UAkGameplayStatics::PostEvent(ActivationSound, InteractingPawn);
	APlayerCharacter* Player = Cast<APlayerCharacter>(InteractingPawn);
	// Meant for the first use only: a joining partner comes with JointTeleportOwner false, and a
	// companion teleport with a destination that is not zero.
	if (Player != nullptr && !Player->IsLocallyControlled() && DestinationOverride.IsZero() && !bFixed && JointTeleportOwner && IsJointTeleport)
	{
		// The partner's pad rolls its own special destination; here only the notice shows.
		ACorvainHUD::HUDShowNotificationByClass(this, JointTeleportWaitingNotification);
	}
	// The call runs on every machine, but only the one controlling the user may open the menu or
	// start the teleport; otherwise it would be requested more than once.
	if (Player != nullptr && Player->IsLocallyControlled())
	{
		UseLocally(Player, DestinationOverride, JointTeleportOwner);
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		// On a client the partner's pawn has no controller, so listeners there can receive null.
		GameState->OnPlayerInteract.Broadcast(InteractingPawn->GetController(), this);
	}
}

// Tries the destinations by precedence: override, fixed, special room, menu. Each of the first
// three returns, so the menu opens only when nothing else has settled the goal.
void ATeleport::UseLocally(APlayerCharacter* Player, const FVector& DestinationOverride, bool JointTeleportOwner)
{
	SendAnalytics(TEXT("use_teleport"), Player->GetCurrentRoomIndex(), Player);
	if (!DestinationOverride.IsZero())
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Player->GetController());
		if (IsFastTeleportActive() && Controller != nullptr && Controller->TetheringComponent != nullptr)
		{
			// The tether call takes only a reason, so DestinationOverride plays no part on this
			// route.
			Controller->TetheringComponent->ServerTetherToOtherPlayer(EPlayerTetheringReason::FromTeleportPad);
			return;
		}
		// A target left from an earlier use would travel along with the override, since DoTeleport
		// hands over both. Both must be set before that call.
		TeleporterHandler->SetTarget(nullptr);
		TeleporterHandler->SetTeleportOverrideDestination(DestinationOverride);
		TeleporterHandler->DoTeleport(Player);
		return;
	}
	if (HasFixedDestination())
	{
		AimHandlerAt(TeleporterHandler, FixedDestination);
		TeleporterHandler->DoTeleport(Player);
		return;
	}
	if (UTeleporterHandler* Special = FindSpecialDestination(Player))
	{
		AimHandlerAt(TeleporterHandler, Special);
		// The special pad's handler is pointed back here as well, which the other routes do not
		// do.
		AimHandlerAt(Special, TeleporterHandler);
		TeleporterHandler->DoTeleport(Player);
		return;
	}
	// A joining partner without a special destination ends here with no menu and waits for
	// MulticastTeleportTo.
	if (JointTeleportOwner)
	{
		OpenTeleportMenu(Player);
	}
}

void ATeleport::OpenTeleportMenu(APlayerCharacter* Player)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	if (TeleportMenuClass.Get() == nullptr || Screens == nullptr)
	{
		return;
	}
	// The screen reads its pad as it enters: set before the push.
	if (UTeleportMenu* Menu = Cast<UTeleportMenu>(Screens->CreateScreen(TeleportMenuClass.Get(), Cast<APlayerController>(Player->GetController()))))
	{
		Menu->SetActiveTeleport(this);
		Screens->PushScreen(Menu);
	}
}

UTeleporterHandler* ATeleport::FindSpecialDestination(APlayerCharacter* Player) const
{
	const ASanityState* State = Player->PlayerSanity->GetSanityState();
	if (State == nullptr || State->SpecialTeleportChance <= 0.f || State->SpecialTeleportTargetRoom.GetAssetName().IsEmpty())
	{
		return nullptr;
	}
	// The roll runs from 0 to 1 inclusive. With a chance of 0.25, 8191 gives 0.24998 and passes,
	// while 8192 gives 0.25001 and is refused; a chance of 1 is never refused.
	if (static_cast<float>(FMath::Rand() % 32768) / 32767.f > State->SpecialTeleportChance)
	{
		return nullptr;
	}
	const FString RoomName = State->SpecialTeleportTargetRoom.GetAssetName();
	// State index 2 and a room named Attic give teleport_special_[2]_Attic, so each pair of state
	// and room has its own flag.
	const FName Flag(*FString::Printf(TEXT("teleport_special_[%d]_%s"), State->StateIndex, *RoomName));
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr || UCorvainGameplayStatics::GetPersistentGameplayFlag(this, Flag))
	{
		return nullptr;
	}
	// More than one room may carry the name: the search starts at the highest index and goes on to
	// the next match when a room holds no other pad.
	for (int32 RoomIndex = Map->GetRoomCount() - 1; RoomIndex >= 0; --RoomIndex)
	{
		if (Map->GetRoomName(RoomIndex) != RoomName)
		{
			continue;
		}
		// The handler of a pad placed in that room.
		for (TActorIterator<ATeleport> It(GetWorld()); It; ++It)
		{
			if (*It != this && IsValid(*It) && ARoomOverseer::GetActorRoomIndex(*It, RoomIndex) == RoomIndex)
			{
				// Set only once a pad is found, so a failed search does not use up the special
				// trip.
				UCorvainGameplayStatics::SetPersistentGameplayFlag(Player, Flag, true, true);
				return It->TeleporterHandler;
			}
		}
	}
	return nullptr;
}

// ---- The menu's calls

void ATeleport::TeleportPlayer(ATeleport* TargetTeleporter, APlayerCharacter* Player)
{
	// In co-op the choice only goes out through the relay; nobody is moved from here.
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerTeleportRegisterJointDestination(this, TargetTeleporter);
		}
		return;
	}
	if (IsValid(TargetTeleporter))
	{
		AimHandlerAt(TeleporterHandler, TargetTeleporter->TeleporterHandler);
		TeleporterHandler->DoTeleport(Player);
	}
}

void ATeleport::CancelTeleportPlayer(APlayerCharacter* Player)
{
	if (IsValid(Player))
	{
		RemoveThroughRelay(Player);
	}
}

void ATeleport::RemoveThroughRelay(APlayerCharacter* Player)
{
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		Relay->ServerTeleportNotInteracting(this, Player);
	}
}

// ---- Joint teleport

void ATeleport::RegisterJointDestination(ATeleport* Destination)
{
	// Stored before the count is read: with only the owner listed, HandleInteract finds it when
	// the partner joins later.
	JointTeleportTargetTeleporter = Destination;
	if (InteractingPlayers.Num() == 2)
	{
		MulticastTeleportTo(Destination);
	}
	else if (InteractingPlayers.Num() == 1 && IsValid(InteractingPlayers[0]))
	{
		OnJointTeleportSelected.Broadcast(InteractingPlayers[0]);
	}
}

void ATeleport::MulticastTeleportTo_Implementation(ATeleport* TargetTeleporter)
{
	if (!IsValid(TargetTeleporter))
	{
		return;
	}
	AimHandlerAt(TeleporterHandler, TargetTeleporter->TeleporterHandler);
	// Each machine sends its own local character, so one multicast moves both players.
	TeleporterHandler->DoTeleport(UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0));
}

void ATeleport::RemoveInteractingPlayer(APlayerCharacter* Player)
{
	// When the partner leaves, the chosen destination stays, so joining again starts the teleport
	// at once. A player who is not listed changes nothing in the list.
	if (!InteractingPlayers.IsEmpty() && InteractingPlayers[0] != Player)
	{
		InteractingPlayers.Remove(Player);
		ForceNetUpdate();
		HUDLabel->UpdateWidget();
		return;
	}
	// The owner leaves: the joint teleport ends, with its ping and its destination.
	if (!InteractingPlayers.IsEmpty() && IsValid(InteractingPlayers[0]))
	{
		// The cancel needs both the owner and the ping id, so it comes before the id is
		// invalidated and the list emptied.
		InteractingPlayers[0]->ServerCancelPing(JointTeleportPingId);
	}
	JointTeleportPingId.Invalidate();
	InteractingPlayers.Reset();
	JointTeleportTargetTeleporter = nullptr;
	ForceNetUpdate();
	HUDLabel->UpdateWidget();
	if (IsValid(Player))
	{
		Player->OnDownedStateAboutToBeChanged.RemoveAll(this);
	}
}

void ATeleport::HandleEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(OtherActor);
	// The overlap can end on every machine; only the one with authority reports it.
	if (HasAuthority() && Player != nullptr)
	{
		RemoveThroughRelay(Player);
	}
}

void ATeleport::OnDownedStateChanged(EDownedState NewDownedState)
{
	// The event brings only the new state, so the character is taken from the list. States other
	// than Collapsing leave the joint teleport running.
	APlayerCharacter* Owner = InteractingPlayers.IsEmpty() ? nullptr : InteractingPlayers[0];
	if (NewDownedState == EDownedState::Collapsing && IsValid(Owner))
	{
		RemoveThroughRelay(Owner);
	}
}

void ATeleport::OnRep_InteractingPlayers()
{
	HUDLabel->UpdateWidget();
}
