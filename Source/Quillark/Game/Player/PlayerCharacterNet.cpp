// The player's replication, its notifications and the cinematic mode.
#include "Game/Player/PlayerCharacter.h"

#include "Game/Components/Inventory.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogRateLimiter.h"
#include "Navigation/PathFollowingComponent.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"

void APlayerCharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerCharacter, CameraDefaultPitch);
	DOREPLIFETIME(APlayerCharacter, AimTriggerStateIndex);
	DOREPLIFETIME(APlayerCharacter, FireTriggerStateIndex);
	DOREPLIFETIME(APlayerCharacter, bCinematicMode);
	DOREPLIFETIME(APlayerCharacter, bCinematicModeHidePlayer);
	DOREPLIFETIME(APlayerCharacter, DownedState);
	DOREPLIFETIME(APlayerCharacter, DownedReviver);
	DOREPLIFETIME(APlayerCharacter, bInFirstPerson);
	DOREPLIFETIME(APlayerCharacter, bForceClientAuthority);
	DOREPLIFETIME(APlayerCharacter, ServerRoomIndex);
	DOREPLIFETIME(APlayerCharacter, ReplicatedLobbyDeviceSpawn);
	DOREPLIFETIME(APlayerCharacter, bFellOffCliff);
	DOREPLIFETIME(APlayerCharacter, TetherTeleporter);
	DOREPLIFETIME(APlayerCharacter, bClientHasInitiatedRevive);

	// The owning client writes these itself; sending them back would undo its own frame.
	DOREPLIFETIME_CONDITION(APlayerCharacter, bLevelFullyGeneratedOnClient, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, RemoteCameraLocation, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, RemoteCameraRotation, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, InitialSetupData, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, MovementInputWorldSpace, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, GroundMovementType, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, bWantsToFire, COND_SkipOwner);
	DOREPLIFETIME(APlayerCharacter, CurrentGun);
	DOREPLIFETIME(APlayerCharacter, CurrentMeleeWeapon);
	DOREPLIFETIME(APlayerCharacter, CurrentSuperWeapon);
	DOREPLIFETIME_CONDITION(APlayerCharacter, bWantsToSprint, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, AimState, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, AimingTraceHitLocation, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, AimingTraceEndLocation, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(APlayerCharacter, AimingTraceStartLocation, COND_SkipOwner);
}

// ---- Notifications

void APlayerCharacter::OnRep_AimTriggerStateIndex()
{
	OnAimTriggerStateChanged.Broadcast(AimTriggerStateIndex);
}

void APlayerCharacter::OnRep_FireTriggerStateIndex()
{
	OnFireTriggerStateChanged.Broadcast(FireTriggerStateIndex);
}

void APlayerCharacter::OnRep_CinematicModeHidePlayer()
{
	SetVisibility(!bCinematicModeHidePlayer);
}

void APlayerCharacter::SetCinematicMode(bool bInCinematicMode, bool bHidePlayer)
{
	UHealthComponent* Health = GetHealthComponent();
	if (bInCinematicMode != bCinematicMode)
	{
		bCinematicMode = bInCinematicMode;
		bInCinematicMode ? Health->RequestInvulnerabilityEnable() : Health->RequestInvulnerabilityDisable();
		OnCinematicModeChanged.Broadcast(bInCinematicMode);
		bCinematicModeApplied = bInCinematicMode;
	}
	else if (!HasAuthority() && !bInCinematicMode && bCinematicModeApplied)
	{
		Health->RequestInvulnerabilityDisable();
		OnCinematicModeChanged.Broadcast(false);
		bCinematicModeApplied = false;
	}
	if (bHidePlayer && bInCinematicMode != bCinematicModeHidePlayer)
	{
		bCinematicModeHidePlayer = bInCinematicMode;
		SetVisibility(!bInCinematicMode);
	}
	if (HasAuthority())
	{
		ForceNetUpdate();
	}
	TryAltFireToggleExit.Broadcast();
}

void APlayerCharacter::OnRep_LobbyDeviceSpawn()
{
	// A local spawn at a device is not undone by news that is older than it.
	if (!LocalLobbyDeviceSpawn.WillSpawn || ReplicatedLobbyDeviceSpawn.WillSpawn)
	{
		LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	}
}

void APlayerCharacter::OnRep_ServerRoomIndex()
{
	if (IsRoomGameReady(ServerRoomIndex))
	{
		EnteredRoom(ServerRoomIndex);
		return;
	}
	if (PendingRoomIndices.Num() == 0 || PendingRoomIndices.Last() != ServerRoomIndex)
	{
		PendingRoomIndices.Add(ServerRoomIndex);
	}
}

// ---- Remote calls

// Every validation accepts: what the host takes from a client is checked in the bodies, and refused there.

bool APlayerCharacter::RequestScanningStateUpdateMulticast_Validate(UDiscoverableComponent* Discoverable, bool isStarting)
{
	return true;
}

bool APlayerCharacter::ServerSetLevelFullyGeneratedOnClient_Validate(bool bNewValue)
{
	return true;
}

bool APlayerCharacter::ServerNetSetTransform_Validate(const FTransform& Target)
{
	return true;
}

bool APlayerCharacter::ServerSetAimTriggerStateIndex_Validate(int32 NewState)
{
	return true;
}

bool APlayerCharacter::ServerSetFireTriggerStateIndex_Validate(int32 NewState)
{
	return true;
}

bool APlayerCharacter::ServerStartJump_Validate()
{
	return true;
}

bool APlayerCharacter::ServerSetWantsToFire_Validate(bool bNewWantsToFire)
{
	return true;
}

bool APlayerCharacter::ServerStartAiming_Validate(bool bQueueShot)
{
	return true;
}

bool APlayerCharacter::ServerStopAiming_Validate(bool bInterrupted)
{
	return true;
}


bool APlayerCharacter::ServerSetGroundMovementType_Validate(EGroundMovementType NewGroundMovementType)
{
	return true;
}

void APlayerCharacter::ServerSetGroundMovementType_Implementation(EGroundMovementType NewGroundMovementType)
{
	// A peer's byte that names no type would reach the braking switch of every machine: it is
	// dropped, and the peer stays.
	if (static_cast<uint8>(NewGroundMovementType) > static_cast<uint8>(EGroundMovementType::Running))
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::GroundMovementType, TEXT("a ground movement type"), TEXT("it names no type"));
		return;
	}
	MulticastSetGroundMovementType(NewGroundMovementType);
}

void APlayerCharacter::MulticastSetGroundMovementType_Implementation(EGroundMovementType NewGroundMovementType)
{
	ApplyGroundMovementType(NewGroundMovementType);
}

void APlayerCharacter::RequestScanningStateUpdateMulticast_Implementation(UDiscoverableComponent* Discoverable, bool isStarting)
{
	// A scan starts on something to discover, and only after the last one stopped; a stop is
	// always the client's to make.
	if (isStarting && (!IsValid(Discoverable) || Discoverable->IsBeingDestroyed()))
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Scanning, TEXT("a scan"), TEXT("it names nothing to discover"));
		return;
	}
	if (isStarting && CurrentPlayerStatus.bIsScanning && !IsOwnedLocally())
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::Scanning, TEXT("a scan"), TEXT("the character scans already"));
		return;
	}
	MulticastScanningStateUpdate(Discoverable, isStarting);
}

bool APlayerCharacter::NotifyServerItemBought_Validate(UObject* Dealer, UClass* ItemClass, int32 Price)
{
	return true;
}

void APlayerCharacter::NotifyServerItemBought_Implementation(UObject* Dealer, UClass* ItemClass, int32 Price)
{
	// A purchase of nothing, or at a negative price, is no purchase the server's listeners count.
	if (!IsValid(ItemClass) || Price < 0)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::ItemBought, TEXT("a purchase"), TEXT("it names no item or a negative price"));
		return;
	}
	OnItemBought.Broadcast(Dealer, ItemClass, Price);
}

void APlayerCharacter::ServerSetLevelFullyGeneratedOnClient_Implementation(bool bNewValue)
{
	// A client reports once, that its level is ready, and only once the host's game state is
	// gameplay-ready (the client waits for that state to arrive); taking the report back would
	// hold the character in its wait for the level.
	const ACorvainGameState* GameState = GetWorld() != nullptr ? Cast<ACorvainGameState>(GetWorld()->GetGameState()) : nullptr;
	const bool bFromClient = UNetDriver::FindRemoteCallSender(this, FName(TEXT("ServerSetLevelFullyGeneratedOnClient"))) != nullptr;
	if (bFromClient && (!bNewValue || (GameState != nullptr && !GameState->IsGameplayReady())))
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::LevelGenerated, TEXT("a level report"),
			bNewValue ? TEXT("the host's level is not gameplay-ready") : TEXT("a ready level cannot be taken back"));
		return;
	}
	bLevelFullyGeneratedOnClient = bNewValue;
	ForceNetUpdate();
}

void APlayerCharacter::NetSetTransform(const FTransform& Target)
{
	if (!Target.IsValid())
	{
		return;
	}
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
	if (HasAuthority())
	{
		// The client's own teleport logic moves its character to the same place and says so:
		// that echo is the one call of its kind the host takes from it.
		IssuedTransform = Target;
		bIssuedTransformPending = IsRemoteClient();
		// Only a biome teleport is echoed; any other replaces it and ends the hold.
		bHeldForClientArrival = false;
		MulticastNetSetTransform(Target);
	}
	else
	{
		ServerNetSetTransform(Target);
	}
}

bool APlayerCharacter::TakeServerNetTransform(const FTransform& Target)
{
	if (!Target.IsValid())
	{
		return false;
	}
	// The engine lets only the owning connection's calls through, so a call on a character a
	// client owns came from that client, unless the host's own logic issued the same transform.
	if (!IsRemoteClient())
	{
		return true;
	}
	if (!bIssuedTransformPending || !Target.Equals(IssuedTransform, IssuedTransformTolerance))
	{
		return false;
	}
	bIssuedTransformPending = false;
	bHeldForClientArrival = false;
	return true;
}

void APlayerCharacter::HoldUntilClientArrives()
{
	if (HasAuthority() && IsRemoteClient() && bIssuedTransformPending)
	{
		bHeldForClientArrival = true;
		ClientArrivalHoldStart = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.0;
	}
}

bool APlayerCharacter::IsHeldForClientArrival() const
{
	const UWorld* World = GetWorld();
	return bHeldForClientArrival && bIssuedTransformPending && World != nullptr && World->GetTimeSeconds() - ClientArrivalHoldStart < ClientArrivalHoldSeconds;
}

void APlayerCharacter::ServerNetSetTransform_Implementation(const FTransform& Target)
{
	if (!TakeServerNetTransform(Target))
	{
		UE_LOG_RATE_LIMITED(RefusedTransformWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a client's transform %s: no teleport of the host's put it there"),
			*GetName(), *Target.ToString());
		return;
	}
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
	MulticastNetSetTransform(Target);
}

void APlayerCharacter::MulticastNetSetTransform_Implementation(const FTransform& Target)
{
	// What arrives from a peer reaches no transform before it is checked.
	if (!Target.IsValid())
	{
		UE_LOG_RATE_LIMITED(RefusedTransformWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a transform with a number that is not finite"), *GetName());
		return;
	}
	// A client whose own biome switch is still to come stays where its world has a floor: that
	// switch moves it to the same place and echoes it to the host.
	if (IsLocallyControlled() && !HasAuthority())
	{
		const ACorvainGameState* GameState = ACorvainGameState::Get(this);
		const UBiomeTransitionManager* Transitions = GameState != nullptr ? GameState->GetBiomeTransitionManager() : nullptr;
		if (Transitions != nullptr && Transitions->IsBehindHostTeleport())
		{
			return;
		}
	}
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
}

// ---- Possession

void APlayerCharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	AbilitySystemComponent->RefreshAbilityActorInfo();
}

void APlayerCharacter::OnPossessed()
{
	bHasBeenLocallyControlled = bHasBeenLocallyControlled || IsLocallyControlled();
	Super::OnPossessed();
	RequestInitialSetup();
	if (IsValid(CachedController) && IsLocallyControlled())
	{
		UpdateAimTrigger(-999.f);
		UpdateFireTrigger(-999.f);
		CachedController->OnMenuOpened.AddUniqueDynamic(this, &APlayerCharacter::HandleMenuOpened);
	}
	OnPossessionChanged.Broadcast(this);
	if (bFirstPersonReturn)
	{
		bInFirstPerson = false;
		bFirstPersonReturn = false;
		OnRep_InFirstPerson();
	}
	if (IsValid(MinimapObject) && MinimapObject->ObjectType != EMinimapObjectType::DeadPlayer)
	{
		MinimapObject->ObjectType = bHasBeenLocallyControlled ? EMinimapObjectType::Player : EMinimapObjectType::RemotePlayer;
	}
	ACorvainPlayerController* LocalController = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	CachedLocalPlayerController = LocalController;
	CachedCinematicManager = LocalController != nullptr ? LocalController->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
}

void APlayerCharacter::OnUnPossessed()
{
	OnPossessionChanged.Broadcast(this);
	if (CachedController != nullptr)
	{
		CachedController->OnMenuOpened.RemoveDynamic(this, &APlayerCharacter::HandleMenuOpened);
	}
	RequestStopFiringCurrentWeapon();
	AIPathFollowingComponent->Cleanup();
	bWantsToSprint = false;
	if (bIsSprinting)
	{
		bIsSprinting = false;
		OnSprintingChanged.Broadcast(false);
	}
	Super::OnUnPossessed();
}
