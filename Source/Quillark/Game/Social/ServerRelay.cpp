/*
 * Runs both ends of the remote calls one player's machine exchanges with the host. On the host, a
 * handler checks a request against the relay's owner, the current map or the relay's own counters
 * before acting on it, and refusals are mostly logged through rate limiters. What passes is
 * answered with a client call, stored in host state, or run as a multicast whose body does the
 * local work. The map transfer depends on order: the size answer starts the client's load, and the
 * byte chunks then feed it. Since a relay is relevant only to its owner, an event for the other
 * players has to go out through their own relays.
 */
#include "ServerRelay.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Social/RelayedGameplayFlags.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "Game/Player/PlayerCharacter.h"

DEFINE_LOG_CATEGORY_STATIC(LogServerRelay, Log, All);

AServerRelay::AServerRelay()
{
	InitRelayDefaults();
}

AServerRelay::AServerRelay(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	InitRelayDefaults();
}

// Shared by both constructors, so the relay has the same settings whichever one builds it.
void AServerRelay::InitRelayDefaults()
{
	PrimaryActorTick.bCanEverTick = false;
	bReplicates = true;
	// Limits replication to the owning player's connection. A multicast on this relay therefore
	// runs on the host and on that one client, which is why the house countdown also walks the
	// other relays.
	bOnlyRelevantToOwner = true;
	Tags.Add(TEXT("Persistent"));
}

void AServerRelay::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		// The unique form keeps a single binding even if BeginPlay runs again on the same relay; a
		// plain add would then call the handler twice per change.
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &AServerRelay::BiomeStateChanged);
	}
}

void AServerRelay::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Registers the array for replication; without this the client would get neither the icons nor
	// the OnRep call.
	DOREPLIFETIME(AServerRelay, DetachedMinimapIcons);
}

// A client has controllers only for its own players, so for another player's character this gives
// null there. Callers have to test the result.
AServerRelay* AServerRelay::Get(APlayerCharacter* PlayerCharacter)
{
	if (!IsValid(PlayerCharacter))
	{
		return nullptr;
	}
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(PlayerCharacter->GetController());
	return IsValid(Controller) ? Controller->ServerRelay : nullptr;
}

AServerRelay* AServerRelay::GetLocalServerRelay(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		// On the host the iterator also yields the remote players' controllers, hence the local
		// test. A local controller without a valid relay is passed over and the search goes on.
		if (IsValid(Controller) && Controller->IsLocalController() && IsValid(Controller->ServerRelay))
		{
			return Controller->ServerRelay;
		}
	}
	return nullptr;
}

AServerRelay* AServerRelay::GetPlayerControllerServerRelay(APlayerController* PlayerController)
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(PlayerController);
	return IsValid(Controller) ? Controller->ServerRelay : nullptr;
}

void AServerRelay::ServerGetGeneratedMapDataSize_Implementation()
{
	// The server's game state exists for as long as players can call it; the map may not yet.
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (!ensureMsgf(GameState, TEXT("A client asked for the generated map before the server had a game state")))
	{
		return;
	}
	// Leaves without an answer and without stamping the time, so waiting for the map costs the
	// client nothing: its first poll after the map is ready is answered.
	if (UBiomeManager::GetCurrentBiomeMap(this) == nullptr || GameState->GetGeneratedMapData().IsEmpty())
	{
		return;
	}
	// A client polls once a second until it has the size.
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// The flag lets the first request through even when the clock is still below half a second: at
	// 0.3 s, with the last answer at its default of 0, the time test alone would refuse it. If the
	// clock reads earlier than the last answer, the request is answered too, instead of being
	// refused until the clock catches up.
	if (bMapSizeAnswered && Now >= LastMapSizeAnswer && Now - LastMapSizeAnswer < 0.5)
	{
		UE_LOG_RATE_LIMITED(RefusedMapSizeWarning, Now, LogServerRelay, TEXT("ServerGetGeneratedMapDataSize dropped on %s: asked again within half a second"),
			*GetName());
		return;
	}
	bMapSizeAnswered = true;
	LastMapSizeAnswer = Now;
	ClientSetGeneratedMapDataSize(GameState->GetGeneratedMapData().Num());
}

void AServerRelay::ServerGetGeneratedMapDataBytes_Implementation(int32 StartOffset, int32 NumBytes)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (!ensureMsgf(GameState, TEXT("A client asked for generated map bytes before the server had a game state")))
	{
		return;
	}
	const TArray<uint8>& Buffer = GameState->GetGeneratedMapData();
	// An empty buffer refuses every request here, since any offset of 0 or more is at or past its
	// end. After these tests the offset lies inside the buffer, so the subtraction below stays
	// positive, and no sum of offset and length is formed that could overflow.
	if (StartOffset < 0 || NumBytes <= 0 || StartOffset >= Buffer.Num() || Buffer.Num() < NumBytes)
	{
		WarnOfRefusedMapRequest(StartOffset, NumBytes, TEXT("outside the map buffer"));
		return;
	}
	// Shortens the last chunk to what is left: with 1000 bytes in the buffer, a request for 256 at
	// offset 900 gets 100.
	const int32 Count = FMath::Min(NumBytes, Buffer.Num() - StartOffset);
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// Opens a new window once a second has passed, or when the clock has gone back behind the
	// window's start, which would otherwise hold the old count for too long.
	if (Now < MapWindowStart || Now - MapWindowStart >= 1.0)
	{
		MapWindowStart = Now;
		MapBytesInWindow = 0;
	}
	// Tests the shortened count, so a fetch of the whole buffer fits one window exactly. With 1000
	// bytes in the buffer and 900 already served, 100 more pass and 101 are refused; a refused
	// request is not added to the count.
	if (MapBytesInWindow + Count > Buffer.Num())
	{
		WarnOfRefusedMapRequest(StartOffset, NumBytes, TEXT("more than the whole map in a second"));
		return;
	}
	MapBytesInWindow += Count;
	ClientSetGeneratedMapDataBytes(StartOffset, TArray<uint8>(Buffer.GetData() + StartOffset, Count));
}

void AServerRelay::WarnOfRefusedMapRequest(int32 StartOffset, int32 NumBytes, const TCHAR* Why)
{
	UE_LOG_RATE_LIMITED(RefusedMapRequestWarning, UGameplayStatics::GetRealTimeSeconds(this), LogServerRelay, TEXT("ServerGetGeneratedMapDataBytes(%d, %d) dropped on %s: %s"), StartOffset,
		NumBytes, *GetName(), Why);
}

void AServerRelay::ClientSetGeneratedMapDataSize_Implementation(int32 NumBytes)
{
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->StartLoadingGeneratedMapData(NumBytes);
	}
}

void AServerRelay::ClientSetGeneratedMapDataBytes_Implementation(int32 StartOffset, const TArray<uint8>& Bytes)
{
	// A negative offset or an empty chunk is dropped before it reaches the game state.
	if (StartOffset < 0 || Bytes.IsEmpty())
	{
		return;
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->ReceiveGeneratedMapData(StartOffset, Bytes);
	}
}

bool AServerRelay::AcceptsFlagFromClient(FName Flag, const TCHAR* Call)
{
	// The engine takes a server call only from the connection that owns the relay; the relay must
	// still belong to a player, so a relay without an owning controller never writes save games.
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	// The host's own relay has no net connection, so its local controller is what admits it; a
	// remote player's relay is admitted by its connection.
	if (!IsValid(Owner) || (GetNetConnection() == nullptr && !Owner->IsLocalController()))
	{
		UE_LOG_RATE_LIMITED(OwnerlessFlagWarning, UGameplayStatics::GetRealTimeSeconds(this), LogServerRelay, TEXT("%s dropped on %s: the relay has no owning player"), Call, *GetName());
		return false;
	}
	const FString Reason = FRelayedGameplayFlags::GetRefusalReason(Flag);
	if (!Reason.IsEmpty())
	{
		// Bounded, so a hostile client cannot flood the log with a long name.
		UE_LOG_RATE_LIMITED(RefusedFlagWarning, UGameplayStatics::GetRealTimeSeconds(this), LogServerRelay, TEXT("%s dropped on %s: %s (%s)"), Call, *GetName(), *Reason,
			*Flag.ToString().Left(FRelayedGameplayFlags::MaxNameLength));
		return false;
	}
	return true;
}

void AServerRelay::ServerSetPersistentGameplayFlag_Implementation(FName Flag)
{
	if (!AcceptsFlagFromClient(Flag, TEXT("ServerSetPersistentGameplayFlag")))
	{
		return;
	}
	// Looking the flag up first lets a client repeat one it has already set when the limit is
	// reached: with 1024 names held, a known name passes and a new one is dropped. Clearing a flag
	// does not take it out of the set, so setting, clearing and setting it again counts once and
	// frees no room.
	if (!ClientSetFlags.Contains(Flag) && ClientSetFlags.Num() >= MaxClientSetFlags)
	{
		UE_LOG_RATE_LIMITED(RefusedFlagWarning, UGameplayStatics::GetRealTimeSeconds(this), LogServerRelay, TEXT("ServerSetPersistentGameplayFlag dropped on %s: the client set %d flags already"),
			*GetName(), MaxClientSetFlags);
		return;
	}
	ClientSetFlags.Add(Flag);
	MulticastSetPersistentGameplayFlag(Flag);
}

void AServerRelay::ServerClearPersistentGameplayFlag_Implementation(FName Flag)
{
	// Clears have no count limit, because they add nothing to the client's set.
	if (AcceptsFlagFromClient(Flag, TEXT("ServerClearPersistentGameplayFlag")))
	{
		MulticastClearPersistentGameplayFlag(Flag);
	}
}

void AServerRelay::MulticastSetPersistentGameplayFlag_Implementation(FName Flag)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->SetFlag(Flag);
	}
}

void AServerRelay::MulticastClearPersistentGameplayFlag_Implementation(FName Flag)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->ClearFlag(Flag);
	}
}

// Finds the pawn through the relay's owner and never through an argument of the call, so handlers
// can compare what a client names against it.
APawn* AServerRelay::GetCallerPawn() const
{
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	APawn* Pawn = IsValid(Owner) ? Owner->GetPawn() : nullptr;
	return IsValid(Pawn) ? Pawn : nullptr;
}

void AServerRelay::WarnOfRefusedCall(FLogRateLimiter& Limiter, const TCHAR* Call, const TCHAR* Why)
{
	UE_LOG_RATE_LIMITED(Limiter, UGameplayStatics::GetRealTimeSeconds(this), LogServerRelay, TEXT("%s dropped on %s: %s"), Call, *GetName(), Why);
}

void AServerRelay::ServerPopgameplayEffects_Implementation(FCorvainGameplayEffectHandle Handle)
{
	APawn* Pawn = GetCallerPawn();
	// The null test has to stay: a handle without an actor also yields null and would otherwise
	// match a caller without a pawn.
	if (Pawn == nullptr || Handle.AbilityActor.Get() != Pawn)
	{
		WarnOfRefusedCall(RefusedEffectPopWarning, TEXT("ServerPopgameplayEffects"), TEXT("the handle is not of the caller's pawn"));
		return;
	}
	UAltFireComponent* AltFire = Pawn->FindComponentByClass<UAltFireComponent>();
	// The handle is taken from the component before the multicast, so only one that the pawn's
	// alternate fire gives up is popped.
	if (AltFire == nullptr || !AltFire->TakeEffectHandleForPop(Handle))
	{
		WarnOfRefusedCall(RefusedEffectPopWarning, TEXT("ServerPopgameplayEffects"), TEXT("the pawn holds no such handle"));
		return;
	}
	MutlicastPopgameplayEffects(Handle);
}

void AServerRelay::MutlicastPopgameplayEffects_Implementation(FCorvainGameplayEffectHandle Handle)
{
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
}

void AServerRelay::ServerSendLockOnTarget_Implementation(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* Target, bool IsPointingAtLockableTarget,
	bool IsHoldingLockOnButton)
{
	const APawn* Pawn = GetCallerPawn();
	if (!IsValid(LockOnComponent) || Pawn == nullptr || LockOnComponent->GetOwner() != Pawn)
	{
		WarnOfRefusedCall(RefusedLockOnWarning, TEXT("ServerSendLockOnTarget"), TEXT("the lock-on component is not of the caller's pawn"));
		return;
	}
	// A null target means no target and passes without a warning. A refused one is logged and also
	// becomes null, while the two flags are still applied, so a bad target does not lose the rest
	// of the update.
	ULockOnTargetComponent* Taken = Target != nullptr && AcceptsLockOnTarget(*Pawn, Target) ? Target : nullptr;
	LockOnComponent->ServerApplyLockOnTarget(Taken, IsPointingAtLockableTarget, IsHoldingLockOnButton);
}

bool AServerRelay::AcceptsLockOnTarget(const APawn& Pawn, const ULockOnTargetComponent* Target)
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwner());
	const UAimAssistComponent* AimAssist = Controller != nullptr ? Controller->GetAimAssistComponent() : nullptr;
	// Validity is tested first, so the distance check below reads the location only of a component
	// that is live and known to the caller's aim assist.
	if (!IsValid(Target) || !IsValid(AimAssist) || !AimAssist->GetLiveComponents().Contains(Target))
	{
		WarnOfRefusedCall(RefusedLockOnWarning, TEXT("ServerSendLockOnTarget"), TEXT("the target is no live target of the caller's aim assist"));
		return false;
	}
	// Measured from the pawn, a tenth further for its camera standing off it.
	const float Reach = LockOnTweakables::BreakDistance.Get() * 1.1f;
	// Compares squares to avoid a square root. With a break distance of 1000 the reach is 1100, so
	// a target 1050 away passes (1102500 against 1210000); one exactly at the reach passes too.
	if (FVector::DistSquared(Pawn.GetActorLocation(), Target->GetComponentLocation()) > Reach * Reach)
	{
		WarnOfRefusedCall(RefusedLockOnWarning, TEXT("ServerSendLockOnTarget"), TEXT("the target is beyond the lock's break distance"));
		return false;
	}
	return true;
}

void AServerRelay::ServerLoadedRoomsInfo_Implementation(APawn* Player, const TArray<int32>& Rooms)
{
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	ACorvainPlayerState* State = IsValid(Owner) ? Owner->GetPlayerState<ACorvainPlayerState>() : nullptr;
	if (!IsValid(State))
	{
		WarnOfRefusedCall(RefusedLoadedRoomsWarning, TEXT("ServerLoadedRoomsInfo"), TEXT("the relay has no player"));
		return;
	}
	// Each room of the map once: the list never outgrows the map, whatever the client sends.
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	// Without a map the count is 0, so every room is dropped and an empty list is stored.
	const int32 RoomCount = Map != nullptr ? Map->GetRoomCount() : 0;
	TArray<bool> Taken;
	Taken.Init(false, RoomCount);
	TArray<int32> Kept;
	// Reserves by the smaller count, so an overlong list from the client cannot drive the size of
	// the allocation.
	Kept.Reserve(FMath::Min(Rooms.Num(), RoomCount));
	for (const int32 Room : Rooms)
	{
		// The range tests must come before the lookup, which would otherwise index outside the
		// array. With 10 rooms, the list 3, 3, 12, -1 keeps just the first 3; kept rooms stay in
		// the order sent.
		if (Room >= 0 && Room < RoomCount && !Taken[Room])
		{
			Taken[Room] = true;
			Kept.Add(Room);
		}
	}
	// Logs at most one complaint per call, dropped rooms before a foreign pawn. Neither stops the
	// update: the kept rooms are stored for the caller's own state below.
	if (Kept.Num() != Rooms.Num())
	{
		WarnOfRefusedCall(RefusedLoadedRoomsWarning, TEXT("ServerLoadedRoomsInfo"), TEXT("rooms outside the current map or given twice"));
	}
	else if (const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Owner); Player != nullptr && Controller != nullptr && !Controller->OwnsPawn(Player))
	{
		WarnOfRefusedCall(RefusedLoadedRoomsWarning, TEXT("ServerLoadedRoomsInfo"), TEXT("it names another player's pawn; only the caller's list changes"));
	}
	State->SetLoadedRooms(MoveTemp(Kept));
}

void AServerRelay::ServerBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration)
{
	const TCHAR* Call = TEXT("ServerBeginHouseLeaveCountdown");
	// The null test keeps a missing triggerer from matching a relay that has no owner.
	if (Triggerer == nullptr || Triggerer != GetOwner())
	{
		WarnOfRefusedCall(RefusedHouseCountdownWarning, Call, TEXT("the triggerer is not the caller's own controller"));
		return;
	}
	// Both ends are allowed, so 0 and 60 pass and 60.5 does not; NaN and infinity fail the finite
	// test.
	const auto InRange = [](float Seconds) { return FMath::IsFinite(Seconds) && Seconds >= 0.f && Seconds <= MaxHouseCountdownSeconds; };
	if (!InRange(Delay) || !InRange(Duration))
	{
		WarnOfRefusedCall(RefusedHouseCountdownWarning, Call, TEXT("a delay or duration outside 0 to 60 s"));
		return;
	}
	MulticastBeginHouseLeaveCountdown(Triggerer, Delay, Duration);
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		// Skips those the multicast has already served: the relay's owner and the host's local
		// player. If client A triggers with B also connected, the multicast runs on the host and
		// on A, and this loop reaches B. If the host triggers, it reaches A and B.
		if (IsValid(Controller) && Controller != GetOwner() && !Controller->IsLocalController() && IsValid(Controller->ServerRelay))
		{
			Controller->ServerRelay->ClientBeginHouseLeaveCountdown(Triggerer, Delay, Duration);
		}
	}
}

void AServerRelay::MulticastBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration)
{
	if (UHouseManager* House = UHouseManager::Get(this))
	{
		House->RecieveLeaveCountdown(Triggerer, Delay, Duration);
	}
}

void AServerRelay::ClientBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration)
{
	// Calls the body directly, so both routes do the same local work and nothing is sent again.
	MulticastBeginHouseLeaveCountdown_Implementation(Triggerer, Delay, Duration);
}
