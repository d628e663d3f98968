/*
 * Runs a per-player state machine on the server that moves its own player to the partner when the
 * two are too far apart, when a room locks between them, or on request. Each tick measures the
 * distance, lets it change the state, then acts on that state: TryingToTeleport waits until
 * nothing blocks the trip, TeleportTriggered plays the departure and teleports, TeleportArrived
 * plays the arrival and returns to Normal. SetTetheringState is the server's way to change state
 * and copies it into ReplicatedTetheringStatus, from which the owning client repeats the side
 * effects through TetheringStateChanged. InitTethering has to supply the partner's controller
 * before any of this runs.
 */
#include "Game/Components/PlayerTetheringComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainGameplayTags.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerTetheringSettingsDataAsset.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogTethering, Log, All);

namespace
{
	// Only the value 1 lets the update run; with any other value it returns before touching the
	// state.
	TAutoConsoleVariable<int32> CVarTetheringEnabled(TEXT("Corvain.Player.TetheringEnabled"), 1, TEXT("Is Player Tethering enabled?"), ECVF_Default);
	// Scales the warning and the trigger distance alike, so a trigger of 1000 acts at 2000 with
	// the default of 2 and the ratio between the two is kept.
	TAutoConsoleVariable<float> CVarHorizontalMultiplier(TEXT("Corvain.Player.TetheringHorizontalDistanceMultiplier"), 2.f,
		TEXT("Multiplies the horizontal Tethering distance by this value"), ECVF_Default);
	TAutoConsoleVariable<float> CVarVerticalMultiplier(TEXT("Corvain.Player.TetheringVerticalDistanceMultiplier"), 1.f,
		TEXT("Multiplies the vertical Tethering distance by this value"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarTetheringStreamer(TEXT("Corvain.Player.TetheringStreamer"), 1, TEXT("Tethering will attempt to stream in the tethering location level(s)"), ECVF_Default);
	TAutoConsoleVariable<float> CVarTetheringAutoInterval(TEXT("Corvain.Player.TetheringAutoInterval"), -1.f, TEXT("Automatically tethers the client to the host every X seconds"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarAutoTeleportClientToHost(TEXT("Quillark.Player.AutoTeleportClientToHost"), 0,
		TEXT("Automatically teleports the client player to the host player's position every few seconds."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarAutoTeleportHostToClient(TEXT("Quillark.Player.AutoTeleportHostToClient"), 0,
		TEXT("Automatically teleports the host player to the client player's position every few seconds."), ECVF_Default);
	TAutoConsoleVariable<float> CVarAutoTeleportTimeInterval(TEXT("Quillark.Player.AutoTeleportTimeInterval"), 10.f,
		TEXT("When AutoTeleportHostToClient or AutoTeleportClientToHost is enabled, sets the time interval between teleports."), ECVF_Default);

	// Each reason is one bit, so a set of reasons fits in one mask; a client's request is checked
	// against this one.
	constexpr uint8 DefinedReasons = 1 | 2 | 4 | 8 | 16;
	// How many frames a failing teleport is retried before the mover goes to its own safe place.
	constexpr int32 MaxFailedTeleportFrames = 30;
	// Has to outlive every call, because GetBiomeDistanceSettings hands out a reference to it.
	const FPlayerTetheringSettings FallbackSettings;

	// False for null as well, so callers can pass a pointer without testing it first.
	bool IsLive(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	bool IsDownedOrCollapsing(const APlayerCharacter& Player)
	{
		return Player.GetDownedState() == EDownedState::Collapsing || Player.GetDownedState() == EDownedState::Downed;
	}
}

UPlayerTetheringComponent::UPlayerTetheringComponent()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UPlayerTetheringComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The owner is a player controller, so these values concern only the client that owns it; the
	// condition keeps them off other connections.
	DOREPLIFETIME_CONDITION(UPlayerTetheringComponent, ReplicatedTetheringStatus, COND_AutonomousOnly);
	DOREPLIFETIME_CONDITION(UPlayerTetheringComponent, DistanceBetweenPlayers, COND_AutonomousOnly);
	DOREPLIFETIME_CONDITION(UPlayerTetheringComponent, ZDiffBetweenPlayers, COND_AutonomousOnly);
	DOREPLIFETIME_CONDITION(UPlayerTetheringComponent, WarningStateTimer, COND_AutonomousOnly);
}

void UPlayerTetheringComponent::BeginPlay()
{
	Super::BeginPlay();
	// Runs before the authority check because the client needs its controller too, when a
	// replicated state arrives.
	SecureOwnerController();
	if (GetOwner() == nullptr || !GetOwner()->HasAuthority())
	{
		// The state machine runs on the server alone; a client's component only follows through
		// OnRep_TetheringStatus.
		SetComponentTickEnabled(false);
		return;
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomLockdownChanged.AddUniqueDynamic(this, &UPlayerTetheringComponent::HandleRoomLockdownChanged);
	}
}

// A component that goes mid-teleport leaves no protection, effect, timer or fade behind.
void UPlayerTetheringComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomLockdownChanged.RemoveDynamic(this, &UPlayerTetheringComponent::HandleRoomLockdownChanged);
	}
	if (bTeleportInProgress)
	{
		SetTeleportInProgress(false);
	}
	SetGlitched(false);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(CameraFadeTimerHandle);
	}
	if (bLocalCameraFadeActive)
	{
		SetLocalCameraFade(false, 0.f);
	}
	Super::EndPlay(EndPlayReason);
}

void UPlayerTetheringComponent::InitTethering(ACorvainPlayerController* Friend)
{
	// The tick returns early until this is set, because a live partner controller is one of its
	// first conditions.
	FriendControllerOnServer = Friend;
}

void UPlayerTetheringComponent::ShutdownTethering()
{
	SetTetheringState(EPlayerTetheringState::Disabled);
	// Clearing the partner also keeps the tether off: with it still set, the next tick could turn
	// Disabled back into Normal.
	FriendControllerOnServer = nullptr;
}

ACorvainPlayerController* UPlayerTetheringComponent::SecureOwnerController()
{
	// The component sits on the controller itself, so its owner is cast directly. The lookup is
	// repeated once the stored controller is no longer live.
	if (!IsLive(OwnerController))
	{
		OwnerController = Cast<ACorvainPlayerController>(GetOwner());
	}
	return OwnerController;
}

APlayerCharacter* UPlayerTetheringComponent::GetOwnPawn() const
{
	// Reads OwnerController as it stands, so SecureOwnerController has to run first, as BeginPlay
	// and each update see to. Null covers a missing controller, a missing pawn and a pawn being
	// destroyed.
	APlayerCharacter* Pawn = IsLive(OwnerController) ? OwnerController->GetThirdPersonPawn() : nullptr;
	return IsLive(Pawn) ? Pawn : nullptr;
}

APlayerCharacter* UPlayerTetheringComponent::GetFriendPawn() const
{
	APlayerCharacter* Pawn = IsLive(FriendControllerOnServer) ? FriendControllerOnServer->GetThirdPersonPawn() : nullptr;
	return IsLive(Pawn) ? Pawn : nullptr;
}

UPlayerTetheringComponent* UPlayerTetheringComponent::GetFriendComponent() const
{
	return IsLive(FriendControllerOnServer) ? FriendControllerOnServer->GetPlayerTetheringComponent() : nullptr;
}

bool UPlayerTetheringComponent::IsHostComponent() const
{
	// Tells host from client only on the server, where the host's controller is the local one; on
	// a client's machine its own controller is local too.
	return IsLive(OwnerController) && OwnerController->IsLocalController();
}

const FPlayerTetheringSettings& UPlayerTetheringComponent::GetBiomeDistanceSettings() const
{
	if (TetheringSettings == nullptr)
	{
		return FallbackSettings;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Three levels: the current biome's entry, then the asset's DefaultSettings when the biome has
	// none or there is no biome manager, and FallbackSettings when there is no asset.
	const FPlayerTetheringSettings* PerBiome = Biomes != nullptr ? TetheringSettings->SettingsPerBiome.Find(Biomes->GetCurrentBiome()) : nullptr;
	return PerBiome != nullptr ? *PerBiome : TetheringSettings->DefaultSettings;
}

float UPlayerTetheringComponent::GetWarningDistanceHorizontal() const
{
	return GetBiomeDistanceSettings().WarningDistanceHorizontal * CVarHorizontalMultiplier.GetValueOnGameThread();
}

float UPlayerTetheringComponent::GetWarningDistanceVertical() const
{
	return GetBiomeDistanceSettings().WarningDistanceVertical * CVarVerticalMultiplier.GetValueOnGameThread();
}

float UPlayerTetheringComponent::GetTriggerDistanceHorizontal() const
{
	return GetBiomeDistanceSettings().TriggerDistanceHorizontal * CVarHorizontalMultiplier.GetValueOnGameThread();
}

float UPlayerTetheringComponent::GetTriggerDistanceVertical() const
{
	return GetBiomeDistanceSettings().TriggerDistanceVertical * CVarVerticalMultiplier.GetValueOnGameThread();
}

bool UPlayerTetheringComponent::ShouldUseEasingForReason(EPlayerTetheringReason Reason) const
{
	// SuddenTetheringReasons is a mask: with a value of 5, a reason of 4 is eased (5 & 4 = 4) and
	// a reason of 2 is not (5 & 2 = 0).
	return TetheringSettings != nullptr && TetheringSettings->bSuddenTetheringEase && (TetheringSettings->SuddenTetheringReasons & static_cast<uint8>(Reason)) != 0;
}

void UPlayerTetheringComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UpdateTethetingState(DeltaTime);
}

void UPlayerTetheringComponent::UpdateTethetingState(float DeltaTime)
{
	if (!IsLive(SecureOwnerController()) || !IsLive(FriendControllerOnServer) || CVarTetheringEnabled.GetValueOnGameThread() != 1)
	{
		return;
	}
	// Without its settings the tether cannot tell a distance: it stays off and says so once.
	if (TetheringSettings == nullptr)
	{
		if (!bWarnedOfMissingSettings)
		{
			UE_LOG(LogTethering, Warning, TEXT("%s: no tethering settings asset; tethering stays disabled"), *GetNameSafe(GetOwner()));
			bWarnedOfMissingSettings = true;
		}
		SetTetheringState(EPlayerTetheringState::Disabled);
		return;
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Without a biome manager, or in SingleRoomPIE, the biome's state doesn't matter. The pawn
	// tests have to stay ahead of the steps below, which use both pawns without checking them
	// again.
	if ((Biomes != nullptr && Biomes->GetBootMode() != EBootMode::SingleRoomPIE && Biomes->GetCurrentBiomeState() != EBiomeState::Running) || GetOwnPawn() == nullptr
		|| GetFriendPawn() == nullptr)
	{
		SetTetheringState(EPlayerTetheringState::Disabled);
		return;
	}
	const EPlayerTetheringState DistanceState = UpdateStateFromDistance_Internal();
	// Runs before the switch so that a state set here is handled in the same tick: a player who
	// crosses the trigger distance starts streaming the destination without losing a frame.
	ReactToStateFromDistanceChanges_Internal(DistanceState);
	switch (CurrentTetheringState)
	{
	case EPlayerTetheringState::Normal:
		RemoveDestinationStreamer(false);
		break;
	case EPlayerTetheringState::TryingToTeleport:
		HandleTryingToTeleport_Internal(DistanceState);
		break;
	case EPlayerTetheringState::TeleportTriggered:
		HandleTeleportTriggered_Internal(DeltaTime);
		break;
	case EPlayerTetheringState::TeleportArrived:
		RemoveDestinationStreamer(false);
		HandleTeleportArrived_Internal(DeltaTime);
		break;
	// Reaching this case means every condition above holds again, so the tether wakes up in Normal
	// and starts judging distance on the next tick.
	case EPlayerTetheringState::Disabled:
		RemoveDestinationStreamer(false);
		SetTetheringState(EPlayerTetheringState::Normal);
		break;
	default:
		break;
	}
}

// The distance is measured in a straight line, the height apart on its own; a distance equal to
// a threshold does not cross it.
EPlayerTetheringState UPlayerTetheringComponent::UpdateStateFromDistance_Internal()
{
	const FVector Own = GetOwnPawn()->GetActorLocation();
	const FVector Friend = GetFriendPawn()->GetActorLocation();
	ZDiffBetweenPlayers = FMath::Abs(Friend.Z - Own.Z);
	// Height counts in both figures: 300 apart on the ground and 400 in height gives a distance of
	// 500 and a height difference of 400. That crosses a horizontal trigger of 450 even when the
	// vertical trigger is 600.
	DistanceBetweenPlayers = FVector::Dist(Own, Friend);
	// Tested before the warning, because a distance past both thresholds has to report the
	// stronger state.
	if (DistanceBetweenPlayers > GetTriggerDistanceHorizontal() || ZDiffBetweenPlayers > GetTriggerDistanceVertical())
	{
		return EPlayerTetheringState::TryingToTeleport;
	}
	if (DistanceBetweenPlayers > GetWarningDistanceHorizontal() || ZDiffBetweenPlayers > GetWarningDistanceVertical())
	{
		return EPlayerTetheringState::Warning;
	}
	return EPlayerTetheringState::Normal;
}

void UPlayerTetheringComponent::ReactToStateFromDistanceChanges_Internal(EPlayerTetheringState DistanceState)
{
	const UPlayerTetheringComponent* Friend = GetFriendComponent();
	const EPlayerTetheringState FriendState = Friend != nullptr ? Friend->CurrentTetheringState : EPlayerTetheringState::Disabled;
	// Distance alone is acted on by the client's component, not the host's, so the two don't both
	// set off. It also holds still while the partner is about to travel, since that trip will
	// close the gap. A missing partner component counts as Disabled and holds nothing back.
	if (IsHostComponent() || FriendState == EPlayerTetheringState::TryingToTeleport || FriendState == EPlayerTetheringState::TeleportTriggered)
	{
		return;
	}
	if (CurrentTetheringState == EPlayerTetheringState::Normal)
	{
		if (DistanceState == EPlayerTetheringState::Warning)
		{
			SetTetheringState(EPlayerTetheringState::Warning);
		}
		else if (DistanceState == EPlayerTetheringState::TryingToTeleport)
		{
			TriggerPlayersTooFarTether();
		}
	}
	else if (CurrentTetheringState == EPlayerTetheringState::Warning)
	{
		if (DistanceState == EPlayerTetheringState::TryingToTeleport)
		{
			TriggerPlayersTooFarTether();
		}
		else if (DistanceState == EPlayerTetheringState::Normal)
		{
			SetTetheringState(EPlayerTetheringState::Normal);
		}
		// A client that doesn't work out the distance itself depends on the replicated values, so
		// while the warning stands they are pushed out without waiting for the normal update rate.
		if (!TetheringSettings->bCalculateDistanceForUiOnClient && GetOwner() != nullptr)
		{
			GetOwner()->ForceNetUpdate();
		}
	}
}

// A downed client far away brings the host to it: the host is moved, never the downed one.
void UPlayerTetheringComponent::TriggerPlayersTooFarTether()
{
	APlayerCharacter* Own = GetOwnPawn();
	UPlayerTetheringComponent* Friend = GetFriendComponent();
	if (Own == nullptr || !IsLive(FriendControllerOnServer))
	{
		return;
	}
	// A component moves only its own player, so bringing the host over means handing the request
	// to the host's component.
	if (IsDownedOrCollapsing(*Own))
	{
		if (Friend != nullptr)
		{
			Friend->TetherToOtherPlayer(EPlayerTetheringReason::TooFarDowned);
		}
		return;
	}
	TetherToOtherPlayer(EPlayerTetheringReason::TooFar);
}

// The later request wins: the two players never travel towards each other at once.
void UPlayerTetheringComponent::TetherToOtherPlayer(EPlayerTetheringReason Reason)
{
	// A request already waiting keeps its reason, and a teleport under way is not restarted.
	if (CurrentTetheringState == EPlayerTetheringState::TryingToTeleport || bTeleportInProgress)
	{
		return;
	}
	// Set before the state, because SetTetheringState reads the reason for the easing time and
	// copies it into the replicated status.
	CurrentTetheringReason = Reason;
	SetTetheringState(EPlayerTetheringState::TryingToTeleport);
	UPlayerTetheringComponent* Friend = GetFriendComponent();
	if (Friend != nullptr && Friend->CurrentTetheringState == EPlayerTetheringState::TryingToTeleport)
	{
		Friend->SetTetheringState(EPlayerTetheringState::Normal);
	}
}

void UPlayerTetheringComponent::ServerTetherToOtherPlayer_Implementation(EPlayerTetheringReason Reason)
{
	const bool bFromClient = UNetDriver::FindRemoteCallSender(this, TEXT("ServerTetherToOtherPlayer")) != nullptr;
	const uint8 Bits = static_cast<uint8>(Reason);
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// A call without a remote sender skips every check. One from a client has to carry exactly one
	// defined bit: 4 passes, 3 fails as two bits, 32 lies outside the mask. Zero is tested on its
	// own because the power-of-two test lets it through. The order matters as well, since
	// FindUnheldReason expects a single defined reason.
	const TCHAR* Why = !bFromClient ? nullptr
		: Bits == 0 || (Bits & ~DefinedReasons) != 0 || !FMath::IsPowerOfTwo(Bits) ? TEXT("no defined reason")
		: Biomes == nullptr || Biomes->GetCurrentBiomeState() != EBiomeState::Running ? TEXT("the biome is not running")
																						: FindUnheldReason(Reason);
	if (Why != nullptr)
	{
		UE_LOG_RATE_LIMITED(RefusedTetherWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTethering, TEXT("%s: refused ServerTetherToOtherPlayer: %s"), *GetNameSafe(GetOwner()), Why);
		return;
	}
	TetherToOtherPlayer(Reason);
}

const TCHAR* UPlayerTetheringComponent::FindUnheldReason(EPlayerTetheringReason Reason) const
{
	// Judges the client's claim by the server's own view of both players. Null means that the
	// claim holds; otherwise the text goes into the log.
	const APlayerCharacter* Own = GetOwnPawn();
	const APlayerCharacter* Friend = GetFriendPawn();
	if (Own == nullptr || Friend == nullptr)
	{
		return TEXT("a player is missing");
	}
	const bool bApart = !IsWithinTrigger(Own->GetActorLocation(), Friend->GetActorLocation());
	const bool bDown = Own->GetDownedState() == EDownedState::Collapsing || Own->GetDownedState() == EDownedState::Downed;
	switch (Reason)
	{
	case EPlayerTetheringReason::TooFar:
		return bApart && !bDown ? nullptr : TEXT("the players are not too far apart, or it is down");
	case EPlayerTetheringReason::TooFarDowned:
		return bApart && bDown ? nullptr : TEXT("the players are not too far apart, or it is not down");
	case EPlayerTetheringReason::RoomLockdown:
		return Own->GetCurrentRoomIndex() != Friend->GetCurrentRoomIndex() ? nullptr : TEXT("it is in its partner's room");
	case EPlayerTetheringReason::FromTeleportPad:
		// One pad that doesn't refuse the player is enough, so the search stops at the first.
		for (TActorIterator<ATeleport> It(GetWorld()); It; ++It)
		{
			if (It->FindClientDepartureRefusal(Own) == nullptr)
			{
				return nullptr;
			}
		}
		return TEXT("it stands at no enabled pad");
	default:
		return nullptr;
	}
}

void UPlayerTetheringComponent::HandleTryingToTeleport_Internal(EPlayerTetheringState DistanceState)
{
	// Asked first, so a request that has lost its cause ends before anything is streamed for it.
	const EPlayerTetheringState Decision = TryDenyTeleportRequest_Internal(DistanceState);
	if (Decision != EPlayerTetheringState::TryingToTeleport)
	{
		SetTetheringState(Decision);
		return;
	}
	// Has to come before the block test: that test waits for the destination room to be ready, and
	// streaming is what asks for the room. While the trip is blocked, this runs again every tick
	// and follows the partner.
	TryStreamInDestination();
	if (IsTetheringBlockedByAnything_Internal())
	{
		return;
	}
	if (GetOwnPawn() != nullptr && GetFriendPawn() != nullptr)
	{
		SetTetheringState(EPlayerTetheringState::TeleportTriggered);
	}
}

EPlayerTetheringState UPlayerTetheringComponent::TryDenyTeleportRequest_Internal(EPlayerTetheringState DistanceState) const
{
	switch (CurrentTetheringReason)
	{
	case EPlayerTetheringReason::TooFar:
	case EPlayerTetheringReason::TooFarDowned:
		// A player who walks back inside the trigger distance cancels the request and lands in the
		// state that fits: Warning between the two thresholds, Normal below both.
		return DistanceState == EPlayerTetheringState::Normal || DistanceState == EPlayerTetheringState::Warning ? DistanceState : EPlayerTetheringState::TryingToTeleport;
	case EPlayerTetheringReason::RoomLockdown:
	{
		const APlayerCharacter* Own = GetOwnPawn();
		const APlayerCharacter* Friend = GetFriendPawn();
		// Sharing a room is not enough: while some door of that room can't lock, the request stays
		// open and the teleport may still go ahead.
		const bool bTogether = Own != nullptr && Friend != nullptr && Own->GetCurrentRoomIndex() == Friend->GetCurrentRoomIndex()
			&& URoomLockdownControlComponent::CanAllDoorsLockDown(const_cast<UPlayerTetheringComponent*>(this), Own->GetCurrentRoomIndex());
		return bTogether ? EPlayerTetheringState::Normal : EPlayerTetheringState::TryingToTeleport;
	}
	default:
		return EPlayerTetheringState::TryingToTeleport;
	}
}

bool UPlayerTetheringComponent::IsWithinTrigger(const FVector& From, const FVector& To) const
{
	// The exact opposite of the trigger test in UpdateStateFromDistance_Internal, so a distance
	// equal to the threshold counts as within; change the two together.
	return FVector::Dist(From, To) <= GetTriggerDistanceHorizontal() && FMath::Abs(From.Z - To.Z) <= GetTriggerDistanceVertical();
}

FVector UPlayerTetheringComponent::GetDestination() const
{
	const APlayerCharacter* Friend = GetFriendPawn();
	if (Friend == nullptr)
	{
		// The zero vector stands for a missing partner, not for a place to go. The tick checks the
		// partner's pawn before it acts on a destination.
		return FVector::ZeroVector;
	}
	return Friend->SafeLocationComponent->GetTeleportSafeLocation();
}

bool UPlayerTetheringComponent::IsTetheringBlockedByAnything_Internal() const
{
	const APlayerCharacter* Own = GetOwnPawn();
	const APlayerCharacter* Friend = GetFriendPawn();
	// A block doesn't cancel the request: it stays in TryingToTeleport and is tested again next
	// tick. Only the travelling player has to be clear of teleports and hazards here.
	if (Own == nullptr || Friend == nullptr || !Own->IsOutsideTeleportAndHazard())
	{
		return true;
	}
	const APlayerCharacter* Host = IsHostComponent() ? Own : Friend;
	const APlayerCharacter* Client = IsHostComponent() ? Friend : Own;
	const auto HookShotting = [](const APlayerCharacter* Player) { return Player->HookShotAbilityComponent->IsHookShotting(); };
	// The switch-off tag, cinematics and the hook shot block the trip when either player has them;
	// being immobilized counts only for the one who travels.
	if (Host->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Player_PlayerTetheringOff) || Client->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Player_PlayerTetheringOff)
		|| OwnerController->IsInCinematicMode(true) || Own->IsInCinematicMode() || FriendControllerOnServer->IsInCinematicMode(true) || Friend->IsInCinematicMode()
		|| HookShotting(Host) || HookShotting(Client) || Own->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Immobilized))
	{
		return true;
	}
	// The host's safe location can trail behind the host. With a trigger of 2000, the client at 0,
	// the host at 2500 and its safe location at 1500, the players are too far apart, yet the
	// client is already in range of where it would land, so it waits.
	if (CurrentTetheringReason == EPlayerTetheringReason::TooFar && !IsHostComponent() && TetheringSettings->bCheckMinDistanceToTargetSafeLocation
		&& IsWithinTrigger(Client->GetActorLocation(), Host->SafeLocationComponent->GetSafeLocation()))
	{
		return true;
	}
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	if ((Enemies != nullptr && Enemies->IsBossFightInProgress()) || UCorvainGameplayStatics::IsAnyPlayerMistElevatoring(this))
	{
		return true;
	}
	// For this reason the partner has to be close to its own safe location, or the traveller would
	// arrive far from it; a distance equal to the limit passes.
	if (CurrentTetheringReason == EPlayerTetheringReason::RabbitHole
		&& FVector::Dist(Friend->GetActorLocation(), Friend->SafeLocationComponent->GetSafeLocation()) > TetheringSettings->HostMaxDistanceToSafeLocation)
	{
		return true;
	}
	// A destination in no known room gives -1 and doesn't block; a known room has to be ready for
	// play first.
	const int32 DestinationRoom = UMasterOverseer::GetRoomIndexAtPosition(this, GetDestination(), -1);
	return DestinationRoom >= 0 && !UCorvainGameplayStatics::IsRoomMPGameplayReadByRoomIndex(const_cast<UPlayerTetheringComponent*>(this), DestinationRoom);
}

// A teleport that keeps failing (the destination does not fit the mover) gives up after a while:
// the mover goes to its own safe place and the tether stands down with every protection lifted.
void UPlayerTetheringComponent::HandleTeleportTriggered_Internal(float DeltaTime)
{
	StateElapsedTime += DeltaTime;
	APlayerCharacter* Own = GetOwnPawn();
	APlayerCharacter* Friend = GetFriendPawn();
	// Departure time runs out before the move. Easing lengthens StateDuration but not
	// DepartGlitchOnTime: with 1 second plus 0.5 of easing and a glitch time of 0.6, the glitch
	// starts at 0.6 and the teleport comes at 1.5.
	if (StateElapsedTime < StateDuration)
	{
		if (StateElapsedTime >= TetheringSettings->DepartGlitchOnTime)
		{
			SetGlitched(true);
		}
		return;
	}
	const FVector Destination = GetDestination();
	FRotator Facing = (Friend->GetActorLocation() - Destination).Rotation();
	// Keeps the character upright when the partner stands higher or lower.
	Facing.Pitch = 0.f;
	// The last two arguments ask for a real move with the collision check on, so this fails where
	// the character doesn't fit.
	if (Own->TeleportTo(Destination, Facing, false, false))
	{
		// A client's player moves where its own machine moves it: the host hands it the place.
		if (!Own->IsLocallyControlled())
		{
			Own->NetSetTransform(Own->GetActorTransform());
		}
		FailedTeleportFrames = 0;
		SetTetheringState(EPlayerTetheringState::TeleportArrived);
		RemoveDestinationStreamer(false);
		return;
	}
	// The elapsed time stays past the duration, so the teleport is tried again every tick.
	// Failures 1 to 29 return here and the 30th gives up, after about half a second at 60 frames
	// per second.
	if (++FailedTeleportFrames < MaxFailedTeleportFrames)
	{
		return;
	}
	UE_LOG(LogTethering, Warning, TEXT("%s: the teleport to the partner failed %d frames running; back to its own safe location"), *GetNameSafe(Own), FailedTeleportFrames);
	FailedTeleportFrames = 0;
	Own->SafeLocationComponent->ReturnToSafeLocation();
	// This way out skips the arrival phase that normally ends the glitch, so it is ended here; the
	// change to Normal then lifts the teleport protection.
	SetGlitched(false);
	SetTetheringState(EPlayerTetheringState::Normal);
}

void UPlayerTetheringComponent::HandleTeleportArrived_Internal(float DeltaTime)
{
	StateElapsedTime += DeltaTime;
	if (StateElapsedTime >= StateDuration)
	{
		// Leaving TeleportArrived is what ends the teleport in progress, so its protection lasts
		// through the whole arrival time.
		SetTetheringState(EPlayerTetheringState::Normal);
	}
	else if (StateElapsedTime >= TetheringSettings->ArriveGlitchOffTime)
	{
		SetGlitched(false);
	}
}

void UPlayerTetheringComponent::SetTetheringState(EPlayerTetheringState NewState, bool bUpdateNow)
{
	// Setting the same state again neither restarts its timer nor announces it twice.
	if (NewState == CurrentTetheringState)
	{
		return;
	}
	PreviousTetheringState = CurrentTetheringState;
	CurrentTetheringState = NewState;
	if (NewState == EPlayerTetheringState::TeleportTriggered)
	{
		StateElapsedTime = 0.f;
		// Without settings the duration is 0, so the state's work is done on the next update that
		// handles it.
		StateDuration = TetheringSettings != nullptr ? TetheringSettings->DepartDuration : 0.f;
		if (ShouldUseEasingForReason(CurrentTetheringReason))
		{
			// Needs no null test of its own: ShouldUseEasingForReason is false without settings.
			StateDuration += TetheringSettings->SuddenTetheringEaseDuration;
		}
	}
	else if (NewState == EPlayerTetheringState::TeleportArrived)
	{
		StateElapsedTime = 0.f;
		StateDuration = TetheringSettings != nullptr ? TetheringSettings->ArriveDuration : 0.f;
	}
	else if (NewState == EPlayerTetheringState::Disabled && bGlitched)
	{
		SetGlitched(false);
	}
	// State and reason travel in one struct, so the client's notification finds both.
	ReplicatedTetheringStatus.TetheringState = NewState;
	ReplicatedTetheringStatus.TetheringReason = CurrentTetheringReason;
	if (GetOwner() != nullptr)
	{
		GetOwner()->ForceNetUpdate();
	}
	TetheringStateChanged(PreviousTetheringState);
	if (bUpdateNow)
	{
		// Runs the new state's step at once with no time passed, instead of waiting for the next
		// tick.
		UpdateTethetingState(0.f);
	}
}

void UPlayerTetheringComponent::OnRep_TetheringStatus()
{
	SecureOwnerController();
	// Replication brings the latest value, not each step, so a client can go from TryingToTeleport
	// straight to TeleportArrived. The side effects are therefore worked out from the old and new
	// state, and a change of reason alone triggers none.
	const EPlayerTetheringState Previous = CurrentTetheringState;
	CurrentTetheringState = ReplicatedTetheringStatus.TetheringState;
	CurrentTetheringReason = ReplicatedTetheringStatus.TetheringReason;
	if (Previous != CurrentTetheringState)
	{
		TetheringStateChanged(Previous);
	}
}

void UPlayerTetheringComponent::TetheringStateChanged(EPlayerTetheringState Previous)
{
	const EPlayerTetheringState Now = CurrentTetheringState;
	// Protection spans departure and arrival: going from TeleportTriggered to TeleportArrived
	// keeps it, while any other way out of TeleportTriggered, such as giving up, ends it.
	if (Previous == EPlayerTetheringState::TeleportArrived || (Previous == EPlayerTetheringState::TeleportTriggered && Now != EPlayerTetheringState::TeleportArrived))
	{
		SetTeleportInProgress(false);
	}
	if (Now == EPlayerTetheringState::TeleportTriggered)
	{
		SetTeleportInProgress(true);
	}
	if (Now == EPlayerTetheringState::TeleportArrived && Previous != EPlayerTetheringState::TeleportArrived)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(UntilArrivedEffectsHandle);
		APlayerCharacter* Own = IsLive(OwnerController) ? Cast<APlayerCharacter>(OwnerController->GetPawn()) : nullptr;
		// The partner is looked up by character because this also runs on the client, where the
		// other player's controller doesn't exist.
		const APlayerCharacter* Partner = Own != nullptr ? UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Own) : nullptr;
		if (IsLive(Partner))
		{
			FRotator Facing = (Partner->GetActorLocation() - Own->GetActorLocation()).Rotation();
			// Turns the view 20 degrees to the left of the partner, who then appears right of
			// centre: a partner at yaw 90 gives a view at 70.
			Facing.Yaw -= 20.f;
			OwnerController->SetControlRotation(Facing);
		}
	}
	OnTetherStateChanged.Broadcast(CurrentTetheringState, CurrentTetheringReason);
	UpdateTetheringUI();
}

void UPlayerTetheringComponent::SetDestinationStreaming(bool bStream)
{
	bStream ? TryStreamInDestination() : RemoveDestinationStreamer(false);
}

void UPlayerTetheringComponent::TryStreamInDestination()
{
	APlayerCharacter* Friend = GetFriendPawn();
	UWorld* World = GetWorld();
	if (Friend == nullptr || CVarTetheringStreamer.GetValueOnGameThread() == 0 || World == nullptr)
	{
		return;
	}
	const FVector Destination = Friend->SafeLocationComponent->GetTeleportSafeLocation();
	const FRotator Facing = (Friend->GetActorLocation() - Destination).Rotation();
	AActor* Streamer = SpawnedMPTetherStreamingActor.Get();
	// Spawned once and then moved along with the partner's safe location, since this is called
	// every tick while a request waits. Without a streamer class nothing is streamed.
	if (Streamer == nullptr && MPTetheringRoomStreamerActorClass.Get() != nullptr)
	{
		Streamer = World->SpawnActor<AActor>(MPTetheringRoomStreamerActorClass.Get(), Destination, Facing);
		SpawnedMPTetherStreamingActor = Streamer;
	}
	else if (Streamer != nullptr)
	{
		Streamer->SetActorLocation(Destination);
	}
	if (Streamer != nullptr)
	{
		// A lifespan of 0 cancels the countdown that RemoveDestinationStreamer may have started,
		// so a streamer needed again doesn't vanish under the request.
		Streamer->SetLifeSpan(0.f);
	}
}

// The destination stays streamed a while after the tether stops needing it.
void UPlayerTetheringComponent::RemoveDestinationStreamer(bool bDestroyNow)
{
	AActor* Streamer = SpawnedMPTetherStreamingActor.Get();
	if (Streamer == nullptr || CVarTetheringStreamer.GetValueOnGameThread() == 0)
	{
		return;
	}
	if (bDestroyNow)
	{
		Streamer->Destroy();
		SpawnedMPTetherStreamingActor.Reset();
	}
	else if (Streamer->GetLifeSpan() == 0.f)
	{
		// Started only when no countdown is running: Normal calls this every tick, and setting 5
		// seconds anew each time would keep the streamer alive forever.
		Streamer->SetLifeSpan(5.f);
	}
}

void UPlayerTetheringComponent::CancelPendingTethering()
{
	// Only a waiting request can be withdrawn; once the departure has started, the teleport runs
	// its course.
	if (CurrentTetheringState == EPlayerTetheringState::TryingToTeleport)
	{
		SetTetheringState(EPlayerTetheringState::Normal);
	}
}

// A lockdown of the partner's room brings the player left outside to the one inside.
void UPlayerTetheringComponent::HandleRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source)
{
	const APlayerCharacter* Own = GetOwnPawn();
	const APlayerCharacter* Friend = GetFriendPawn();
	// Both players' components hear this, and each judges its own player. If room 4 locks with one
	// player in room 3 and the other in room 4, only the component of the player in room 3 acts;
	// with both inside or both outside, neither does.
	if (bLocked && Own != nullptr && Friend != nullptr && Own->GetCurrentRoomIndex() != RoomIndex && Friend->GetCurrentRoomIndex() == RoomIndex)
	{
		TetherToOtherPlayer(EPlayerTetheringReason::RoomLockdown);
	}
}
