/*
 * Tracks which room each player is in and, from that, which rooms are explored, exited, cleared or
 * locked down, along with the enabled teleports and the gameplay clock. SetPlayerRoom takes in the
 * players' moves and refreshes the lockdowns. Lockdowns are held as requests, and RefreshLockdowns
 * turns them into the set of locked rooms on a timed tick and after each change of request. The
 * host publishes its cleared rooms as an array, which clients replay through SetRoomCleared. Biome
 * state changes drive the rest: Booting may restart the totals, Running restores a resumed run,
 * and Shutdown empties the biome's state.
 */
#include "ProgressManager.h"

#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "EngineUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManagerSaveData.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapPainter.h"

namespace ProgressManagerNames
{
	static const FName RestartGameContinueCycle(TEXT("RestartGameContinueCycle"));
	// IsRequestActive compares a request's mode with these two texts, ignoring case; a request
	// with any other text never locks a room.
	static const TCHAR* const EnemiesMode = TEXT("Enemies");
	static const TCHAR* const ManualMode = TEXT("Manual");
}

namespace ProgressManagerRoomData
{
	static const FName TotalCounterExclusion(TEXT("TotalCounterExclusion"));
	static const FName Lockdown(TEXT("Lockdown"));

	// The room's instance in the current biome map, null without a map or outside it.
	static const FLevelGenMapRoomInstance* FindRoom(const UObject* Context, int32 RoomIndex)
	{
		// The result points into the map's own room array, so use it at once and do not keep it
		// across a change of biome.
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Context);
		const ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
		return MapData != nullptr && MapData->Rooms.IsValidIndex(RoomIndex) ? &MapData->Rooms[RoomIndex] : nullptr;
	}

	// An entry of the room's own data: the attributes its description was authored with.
	static const FString* FindEntry(const FLevelGenMapRoomInstance& Room, FName Key)
	{
		// Null covers three cases alike: no room description, no attributes, or no entry under the
		// key.
		const ULevelGenRoomAttributes* Attributes = Room.Room != nullptr ? Room.Room->Attributes : nullptr;
		return Attributes != nullptr ? Attributes->RoomAttributes.Find(Key) : nullptr;
	}
}

namespace ProgressManagerLive
{
	// Stricter than IsValid alone: an actor whose destruction has begun already counts as gone.
	// The IsA test has to come first, because it is what makes the static_cast to AActor correct.
	static bool IsLive(const UObject* Object)
	{
		return IsValid(Object) && !(Object->IsA<AActor>() && static_cast<const AActor*>(Object)->IsPendingKillPending());
	}
}
using ProgressManagerLive::IsLive;

UProgressManager::UProgressManager()
{
	// The tick is needed because a lockdown can change without a call to this component, as when
	// the last enemy dies or a request's source is destroyed. Such a change is noticed within
	// about 0.69 seconds. Replication is switched on for the two replicated arrays and the
	// lockdown multicast.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = 0.69f;
	SetIsReplicatedByDefault(true);
}

UProgressManager* UProgressManager::Get(const UObject* WorldContextObject)
{
	// Null without a game state, so callers test the result.
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetProgressManager() : nullptr;
}

void UProgressManager::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this); IsValid(BiomeManager))
	{
		// AddUniqueDynamic keeps a single binding even if play begins again; a manager that does
		// not exist is skipped.
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &UProgressManager::OnBiomeStateChanged);
	}
	const UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this);
	if (USocialChallengeManager* Challenges = SocialManager != nullptr ? SocialManager->GetChallengeManager() : nullptr; IsValid(Challenges))
	{
		Challenges->OnChallengeModeBegin.AddUniqueDynamic(this, &UProgressManager::ChallengeModeBegin);
		Challenges->OnChallengeModeEnd.AddUniqueDynamic(this, &UProgressManager::ChallengeModeEnd);
	}
}

void UProgressManager::ChallengeModeBegin(USocialChallengeGameMode* GameMode)
{
	// An end time of -1 marks a running clock: GetGameplayTime then measures up to the present.
	GameplayStartTime = Now();
	GameplayEndTime = -1.f;
}

void UProgressManager::ChallengeModeEnd(USocialChallengeGameMode* GameMode)
{
	// The clock is not touched yet; it restarts when a biome next reports Running.
	bResetGameplayTimePending = true;
}

void UProgressManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	RefreshLockdowns();
}

void UProgressManager::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Only these two of the component's own fields are registered. ClearedRooms is a TSet, which
	// Unreal does not replicate, so its contents travel as the HostClearedRooms array.
	DOREPLIFETIME(UProgressManager, EnabledTeleports);
	DOREPLIFETIME(UProgressManager, HostClearedRooms);
}

// Records a player's move and everything that follows from it; -1 means outside any room. For a
// move from room 4 to room 7 the change event carries (7, 4), room 4 joins the exited rooms, and
// room 7 is explored if nobody entered it before.
void UProgressManager::SetPlayerRoom(APlayerState* PlayerState, int32 RoomIndex)
{
	if (!IsLive(PlayerState))
	{
		return;
	}
	const APlayerCharacter* Pawn = PlayerState->GetPawn<APlayerCharacter>();
	if (!IsLive(Pawn))
	{
		return;
	}
	const int32 PlayerId = PlayerState->GetPlayerId();
	const bool bLocal = Pawn->IsLocallyControlled();
	// Rooms activate as players move, so the activation manager hears every call, also a repeat.
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		if (!bLocal)
		{
			// A remote player's -1 is passed on, the local player's is not.
			Activation->SetRemotePlayerRoom(this, PlayerId, RoomIndex);
		}
		else if (RoomIndex != -1)
		{
			Activation->SetLocalPlayerRoom(this, RoomIndex);
		}
	}
	const int32* Existing = PlayerIdToRoomIndex.Find(PlayerId);
	// The old index is copied out before Add below overwrites the entry that Existing points to.
	const int32 OldRoomIndex = Existing != nullptr ? *Existing : -1;
	if (RoomIndex != OldRoomIndex)
	{
		PlayerIdToRoomIndex.Add(PlayerId, RoomIndex);
		if (bLocal)
		{
			LocalPlayerRoomIndex = RoomIndex;
		}
		OnPlayerRoomChanged.Broadcast(PlayerState, RoomIndex, OldRoomIndex);
		// Entering the exempt room ends its exemption, so its lockdown requests count again. The
		// test against -1 is needed because -1 also means that no room is exempt.
		if (RoomIndex != -1 && RoomIndex == RoomIndexWithLockDisabled)
		{
			RoomIndexWithLockDisabled = -1;
			RefreshLockdowns();
		}
		// This must follow the update of PlayerIdToRoomIndex, from which the refresh reads whose
		// room data asks for a lockdown.
		RefreshLockdowns();
		if (OldRoomIndex != -1)
		{
			ExitedRooms.Add(OldRoomIndex);
		}
	}
	// The explored set is shared by all players, so only the first entry by any of them passes
	// this point.
	if (RoomIndex == -1 || ExploredRooms.Contains(RoomIndex))
	{
		return;
	}
	ExploredRooms.Add(RoomIndex);
	// A room left out of the totals still stays in ExploredRooms and counts towards
	// GetExplorationProgress.
	if (DoesRoomCount(RoomIndex, ECountedAs::Explored))
	{
		++TotalExploredRooms;
		++BiomeExploredRooms;
	}
	// Exclusion silences the event only; the room has been recorded and counted by now.
	if (!ExcludedExploreRooms.Contains(RoomIndex))
	{
		OnRoomExplored.Broadcast(RoomIndex);
	}
}

void UProgressManager::SetRoomCleared(int32 RoomIndex, bool bCleared)
{
	// The game state hears every call, repeats included; everything below acts on real changes
	// only.
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->SetRoomCleared(RoomIndex, bCleared);
	}
	if (!bCleared)
	{
		// Remove returns 0 for a room that was not cleared, which keeps the total from falling
		// twice for one room.
		if (ClearedRooms.Remove(RoomIndex) > 0 && DoesRoomCount(RoomIndex, ECountedAs::Cleared))
		{
			--TotalClearedRooms;
		}
		PublishClearedRooms();
		return;
	}
	if (ClearedRooms.Contains(RoomIndex))
	{
		return;
	}
	// The set is updated before anyone is told, so a listener that asks already finds the room
	// cleared.
	ClearedRooms.Add(RoomIndex);
	PublishClearedRooms();
	if (DoesRoomCount(RoomIndex, ECountedAs::Cleared))
	{
		++TotalClearedRooms;
	}
	const APlayerCharacter* LocalCharacter = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (ACorvainPlayerState* LocalState = IsValid(LocalCharacter) ? LocalCharacter->GetPlayerState<ACorvainPlayerState>() : nullptr)
	{
		LocalState->RoomCleared(RoomIndex);
	}
	OnRoomCleared.Broadcast(RoomIndex);
	// The sound cue belongs to the room the local player stands in; a room cleared elsewhere only
	// raises the event.
	if (RoomIndex == LocalPlayerRoomIndex)
	{
		if (AAudioManager* Audio = AAudioManager::Get(this); IsValid(Audio))
		{
			Audio->NotifyRoomCleared();
		}
	}
}

void UProgressManager::PublishClearedRooms()
{
	// Only the authority writes the replicated array. On a client this returns at once, which also
	// lets OnRep_HostClearedRooms loop over the array while SetRoomCleared runs.
	const AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	HostClearedRooms = ClearedRooms.Array();
	// A set has no dependable order, so sorting gives the same rooms the same array: cleared as 9,
	// 2, 5 or as 5, 9, 2, both publish 2, 5, 9 and replication sees no false change.
	HostClearedRooms.Sort();
}

// Brings the client's set in line with the host's by the same path the host took, so events,
// totals and player stats follow. The first loop walks a copy, because SetRoomCleared removes
// entries from the set itself.
void UProgressManager::OnRep_HostClearedRooms()
{
	// Un-clearing first: a room the host cleared again after a reset is announced again.
	for (const int32 RoomIndex : ClearedRooms.Array())
	{
		if (!HostClearedRooms.Contains(RoomIndex))
		{
			SetRoomCleared(RoomIndex, false);
		}
	}
	// Rooms already cleared here return early in SetRoomCleared, so only new ones are announced.
	for (const int32 RoomIndex : HostClearedRooms)
	{
		SetRoomCleared(RoomIndex, true);
	}
}

void UProgressManager::ExcludeRoomExploration(int32 RoomIndex)
{
	// Takes effect only if called before the room is first entered, since the explored event is
	// raised just once. Negative indices are ignored.
	if (RoomIndex >= 0)
	{
		ExcludedExploreRooms.Add(RoomIndex);
	}
}

void UProgressManager::SecretAreaFound(const UObject* WorldContextObject)
{
	if (UProgressManager* Progress = Get(WorldContextObject))
	{
		Progress->OnSecretAreaFound.Broadcast();
	}
}

float UProgressManager::GetExplorationProgress(const UObject* WorldContextObject)
{
	// Without a manager, a map or any rooms the answer is 1, fully explored, which also avoids
	// dividing by zero. Otherwise 6 explored rooms of 24 give 0.25.
	const UProgressManager* Progress = Get(WorldContextObject);
	const ULevelGenMapIngame* Map = UBiomeManager::Get(WorldContextObject) ? UBiomeManager::GetCurrentBiomeMap(WorldContextObject) : nullptr;
	const int32 RoomCount = Map != nullptr ? Map->GetRoomCount() : 0;
	if (Progress == nullptr || RoomCount <= 0)
	{
		return 1.f;
	}
	return FMath::Clamp(float(Progress->ExploredRooms.Num()) / float(RoomCount), 0.f, 1.f);
}

// Decides whether a room adds to the explored or cleared totals. Whatever cannot be looked up
// counts: no biome manager, no room or no entry all give true. The generation tag excludes the
// room from both totals.
bool UProgressManager::DoesRoomCount(int32 RoomIndex, ECountedAs CountedAs) const
{
	// Only the tower leaves rooms out of the totals, by its rooms' tags and data.
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (BiomeManager == nullptr || !IsTowerBiome(BiomeManager->GetCurrentBiome()))
	{
		return true;
	}
	const FLevelGenMapRoomInstance* Room = ProgressManagerRoomData::FindRoom(this, RoomIndex);
	if (Room == nullptr)
	{
		return true;
	}
	if (Room->GenerationTags.Contains(ProgressManagerRoomData::TotalCounterExclusion))
	{
		return false;
	}
	const FString* Exclusion = ProgressManagerRoomData::FindEntry(*Room, ProgressManagerRoomData::TotalCounterExclusion);
	if (Exclusion == nullptr)
	{
		return true;
	}
	// Case-insensitive searches: the same answer as the upper-cased value's.
	const TCHAR* Counted = CountedAs == ECountedAs::Cleared ? TEXT("NOCLEARED") : TEXT("NOEXPLORED");
	// ALL must be the entry's whole value and excludes the room from both totals, while the other
	// words may stand anywhere in the text. An entry of "NoCleared" keeps the room out of the
	// cleared total but leaves it in the explored one.
	return !Exclusion->Equals(TEXT("ALL"), ESearchCase::IgnoreCase) && !Exclusion->Contains(Counted, ESearchCase::IgnoreCase);
}

// Adds a manual request and returns true only if that request is what locked the room. If source A
// locks room 5 it gets true; source B then gets false, but its request is kept and holds the room
// after A lets go. A second request from the same source for the same room is refused.
bool UProgressManager::ActivateRoomLockdown(int32 RoomIndex, UObject* Source)
{
	if (RoomIndex == -1 || !IsLive(Source) || !CanRoomBeLockedDown(RoomIndex))
	{
		return false;
	}
	for (const FLockdownRoomInfo& Request : LockdownInfos)
	{
		if (Request.RoomIndex == RoomIndex && Request.Source == Source)
		{
			return false;
		}
	}
	FLockdownRoomInfo& Request = LockdownInfos.AddDefaulted_GetRef();
	Request.RoomIndex = RoomIndex;
	Request.LockdownMode = ProgressManagerNames::ManualMode;
	Request.Source = Source;
	// Read before the refresh, which may lock the room. The refresh can also grow LockdownInfos
	// and move its entries, so the Request reference must not be used after it.
	const bool bWasLocked = IsRoomLockeddown(RoomIndex);
	RefreshLockdowns();
	return !bWasLocked && IsRoomLockeddown(RoomIndex);
}

bool UProgressManager::CanRoomBeLockedDown(int32 RoomIndex) const
{
	UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	const ALevelGenRoomAttributeActor* Marker = Overseer != nullptr ? Overseer->GetRoomPersistenceData(RoomIndex).RoomAttributesActor.Get() : nullptr;
	// Permission is the default: only a marker actor with attributes that say no can forbid it.
	// Manual requests are checked here; requests from room data are not.
	return Marker == nullptr || Marker->Attributes == nullptr || Marker->Attributes->bCanBeLockedDown;
}

bool UProgressManager::ActivateRoomLockdownForSource(UObject* Source)
{
	const AActor* Actor = Cast<AActor>(Source);
	if (const UActorComponent* Component = Cast<UActorComponent>(Source))
	{
		// A component is placed by its owner's room, but the component itself stays the request's
		// source. Releasing the lockdown therefore takes the same component, not its owner.
		Actor = Component->GetOwner();
	}
	const int32 RoomIndex = Actor != nullptr ? ARoomOverseer::GetActorRoomIndex(Actor, -1) : -1;
	return ActivateRoomLockdown(RoomIndex, Source);
}

// Withdraws the source's requests, for one room or, with -1, for all. The result tells whether
// fewer rooms are locked afterwards, so it is false while another request still holds the room.
bool UProgressManager::DeactivateRoomLockdown(UObject* Source, int32 RoomIndex)
{
	if (!IsLive(Source))
	{
		return false;
	}
	const int32 LockedBefore = RoomsOnLockdown.Num();
	LockdownInfos.RemoveAll([Source, RoomIndex](const FLockdownRoomInfo& Request)
		{ return Request.Source == Source && (RoomIndex == -1 || Request.RoomIndex == RoomIndex); });
	RefreshLockdowns();
	return RoomsOnLockdown.Num() < LockedBefore;
}

bool UProgressManager::DeactivateRoomLockdowns(AActor* Source)
{
	return DeactivateRoomLockdown(Source, -1);
}

bool UProgressManager::IsRoomSourceOfLockDown(int32 RoomIndex) const
{
	// True for any recorded request, even one that holds nothing at the moment.
	return LockdownInfos.ContainsByPredicate([RoomIndex](const FLockdownRoomInfo& Request) { return Request.RoomIndex == RoomIndex; });
}

// Tells whether a request holds its room now. The exempt room beats both modes. The Enemies mode
// reads the set filled by GatherRoomsWithLockdownEnemies, so that must have run first.
bool UProgressManager::IsRequestActive(const FLockdownRoomInfo& Request) const
{
	if (Request.RoomIndex == RoomIndexWithLockDisabled)
	{
		return false;
	}
	if (Request.LockdownMode.Equals(ProgressManagerNames::EnemiesMode, ESearchCase::IgnoreCase))
	{
		return RoomsWithLockdownEnemies.Contains(Request.RoomIndex);
	}
	if (Request.LockdownMode.Equals(ProgressManagerNames::ManualMode, ESearchCase::IgnoreCase))
	{
		// A manual request lapses with its source and pauses while any disable request is counted;
		// a paused one takes hold again at the refresh after the count drops below 1.
		return IsLive(Request.Source) && ManualLockdownDisableRequests < 1;
	}
	return false;
}

// Finds which rooms under an Enemies request still hold an enemy that counts. EnemyRoomsToFind
// starts with those rooms and shrinks as they are settled, so the search stops once each has one.
void UProgressManager::GatherRoomsWithLockdownEnemies()
{
	RoomsWithLockdownEnemies.Reset();
	EnemyRoomsToFind.Reset();
	for (const FLockdownRoomInfo& Request : LockdownInfos)
	{
		if (Request.RoomIndex != RoomIndexWithLockDisabled && Request.LockdownMode.Equals(ProgressManagerNames::EnemiesMode, ESearchCase::IgnoreCase))
		{
			EnemyRoomsToFind.AddUnique(Request.RoomIndex);
		}
	}
	// Without an Enemies request the manager stays null and no enemy is looked at.
	const AEnemyManager* EnemyManager = EnemyRoomsToFind.Num() > 0 ? AEnemyManager::Get(this) : nullptr;
	if (!IsLive(EnemyManager))
	{
		return;
	}
	// Finding an enemy's room tests the room meshes at its place; an enemy outside the bounds
	// of every room still to find cannot stand in one, so most enemies cost a few box tests.
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
	for (const AEnemyBase* Enemy : EnemyManager->GetEnemies())
	{
		if (!IsLive(Enemy) || !Enemy->IsRelevantForRoomLockdown())
		{
			continue;
		}
		if (MapData != nullptr)
		{
			const FVector Location = Enemy->GetActorLocation();
			const bool bMayBeInOne = EnemyRoomsToFind.ContainsByPredicate([MapData, &Location](int32 RoomIndex)
				{ return MapData->Rooms.IsValidIndex(RoomIndex) && MapData->Rooms[RoomIndex].Collision.AABB.IsInsideOrOn(Location); });
			if (!bMayBeInOne)
			{
				continue;
			}
		}
		const UHealthComponent* Health = Enemy->GetHealthComponent();
		// An immortal enemy is passed over because it could never be killed to open the room.
		if (!IsValid(Health) || !Health->IsAlive() || Health->IsImmortal())
		{
			continue;
		}
		const int32 RoomIndex = Enemy->GetCurrentRoomIndex();
		// Remove doubles as the membership test: it returns 0 for a room nobody asked about and
		// for one already settled by an earlier enemy.
		if (EnemyRoomsToFind.Remove(RoomIndex) > 0)
		{
			RoomsWithLockdownEnemies.Add(RoomIndex);
			if (EnemyRoomsToFind.Num() == 0)
			{
				return;
			}
		}
	}
}

void UProgressManager::AddRoomDataLockdownRequests()
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	// Room data asks for lockdowns only while the biome runs, and only for rooms that hold a
	// player.
	if (BiomeManager == nullptr || BiomeManager->GetCurrentBiomeState() != EBiomeState::Running)
	{
		return;
	}
	for (const TPair<int32, int32>& PlayerRoom : PlayerIdToRoomIndex)
	{
		const int32 RoomIndex = PlayerRoom.Value;
		const FLevelGenMapRoomInstance* Room = ProgressManagerRoomData::FindRoom(this, RoomIndex);
		const FString* Mode = Room != nullptr ? ProgressManagerRoomData::FindEntry(*Room, ProgressManagerRoomData::Lockdown) : nullptr;
		if (Mode == nullptr)
		{
			continue;
		}
		// One request a mode and room, whoever asked for it: two players in the room add one.
		const bool bRequested = LockdownInfos.ContainsByPredicate([RoomIndex, Mode](const FLockdownRoomInfo& Request)
			{ return Request.RoomIndex == RoomIndex && Request.LockdownMode == *Mode; });
		if (!bRequested)
		{
			// The request names no source, so RefreshLockdowns drops it once it holds nothing, and
			// a later refresh adds it again while a player is in the room. If the players leave
			// while it is active, it stays.
			FLockdownRoomInfo& Request = LockdownInfos.AddDefaulted_GetRef();
			Request.RoomIndex = RoomIndex;
			Request.LockdownMode = *Mode;
		}
	}
}

void UProgressManager::RefreshLockdowns()
{
	// The order matters: room data may add Enemies requests, the enemy search needs those, and
	// IsRequestActive needs the search's result.
	AddRoomDataLockdownRequests();
	GatherRoomsWithLockdownEnemies();
	// The rooms are copied to a list of their own because the loop below removes entries from
	// LockdownInfos.
	RequestedRooms.Reset();
	for (const FLockdownRoomInfo& Request : LockdownInfos)
	{
		RequestedRooms.AddUnique(Request.RoomIndex);
	}
	for (const int32 RoomIndex : RequestedRooms)
	{
		const FLockdownRoomInfo* Active = LockdownInfos.FindByPredicate([this, RoomIndex](const FLockdownRoomInfo& Request)
			{ return Request.RoomIndex == RoomIndex && IsRequestActive(Request); });
		// Only a difference between the wanted and the present state is passed on, so a steady
		// lockdown raises no events on each tick. The first active request supplies the reported
		// source.
		if (RoomsOnLockdown.Contains(RoomIndex) != (Active != nullptr))
		{
			SetRoomLockdownState(RoomIndex, Active != nullptr, Active != nullptr ? Cast<AActor>(Active->Source) : nullptr);
		}
		if (Active == nullptr)
		{
			// A dead source can never release its request, so it goes once it holds nothing.
			LockdownInfos.RemoveAll([RoomIndex](const FLockdownRoomInfo& Request) { return Request.RoomIndex == RoomIndex && !IsLive(Request.Source); });
		}
	}
	// Second pass: rooms still locked though their last request was withdrawn. They are collected
	// first, since unlocking removes them from the set being walked.
	RequestedRooms.Reset();
	for (const int32 RoomIndex : RoomsOnLockdown)
	{
		if (!LockdownInfos.ContainsByPredicate([RoomIndex](const FLockdownRoomInfo& Request) { return Request.RoomIndex == RoomIndex; }))
		{
			RequestedRooms.Add(RoomIndex);
		}
	}
	for (const int32 RoomIndex : RequestedRooms)
	{
		SetRoomLockdownState(RoomIndex, false, nullptr);
	}
}

void UProgressManager::SetRoomLockdownState(int32 RoomIndex, bool bLock, AActor* Source)
{
	if (bLock)
	{
		bool bAlreadyLocked = false;
		// Add reports whether the room was already in the set; a repeat leaves before the event
		// and the doors are reached again.
		RoomsOnLockdown.Add(RoomIndex, &bAlreadyLocked);
		if (bAlreadyLocked)
		{
			return;
		}
	}
	else if (RoomsOnLockdown.Remove(RoomIndex) == 0)
	{
		return;
	}
	// Listeners run after RoomsOnLockdown has changed but before the doors are told.
	MulticastLockdownChanged(RoomIndex, bLock, Source);
	TSet<ADoor*> Doors;
	GetRoomDoors(RoomIndex, Doors);
	for (ADoor* Door : Doors)
	{
		Door->SetLockdownCounted(bLock);
	}
}

void UProgressManager::MulticastLockdownChanged_Implementation(int32 RoomIndex, bool bNewLock, UObject* Source)
{
	OnRoomLockdownChanged.Broadcast(RoomIndex, bNewLock, Source);
}

void UProgressManager::GetRoomDoors(int32 RoomIndex, TSet<ADoor*>& OutDoors) const
{
	OutDoors.Reset();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// This walks every door in the world, which is affordable because it runs only when a room's
	// lock state changes.
	for (TActorIterator<ADoor> It(World); It; ++It)
	{
		ADoor* Door = *It;
		if (IsLive(Door) && Door->IsConnectedToRoom(RoomIndex) && RoomIndex != -1)
		{
			OutDoors.Add(Door);
		}
	}
}

const TArray<ATeleport*>& UProgressManager::GetEnabledTeleports()
{
	// Dead teleports are dropped on reading. The caller gets the live array itself, so it must not
	// add or remove teleports while looping over it.
	EnabledTeleports.RemoveAll([](const ATeleport* Teleport) { return !IsLive(Teleport); });
	return EnabledTeleports;
}

void UProgressManager::AddEnabledTeleport(ATeleport* Teleport)
{
	// Both flags are tested at this moment only; a teleport that is switched off later has to be
	// taken out through RemoveEnabledTeleport.
	if (IsLive(Teleport) && Teleport->bIsEnabled && Teleport->bShowsOnMap)
	{
		EnabledTeleports.AddUnique(Teleport);
	}
}

void UProgressManager::RemoveEnabledTeleport(ATeleport* Teleport)
{
	EnabledTeleports.Remove(Teleport);
}

void UProgressManager::AddCombatRoomActivation()
{
	// The first counter belongs to the biome and is cleared by Reset, the second to the run and is
	// cleared by ResetTotals. The event reports the biome's.
	++CombatRoomActivations;
	++TotalCombatRoomActivations;
	SendAnalyticsEvent(TEXT("combat_room_activations_increased"), TEXT("int32:combat_room_activations"), CombatRoomActivations);
}

float UProgressManager::Now() const
{
	const UWorld* World = GetWorld();
	// World time stands still while the game is paused, so pauses do not count as gameplay time.
	return World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
}

void UProgressManager::StartGameplay()
{
	bGameplayActive = true;
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	// Remove consumes the flag, so it spares the clock for one start only. EndGameplay merely
	// looks at it, which leaves it in place for this call.
	const bool bContinueCycle = GameInstance != nullptr && GameInstance->GetCycleFlags().Remove(ProgressManagerNames::RestartGameContinueCycle) > 0;
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const bool bResuming = GameState != nullptr && GameState->IsResumedCycle();
	if (!bContinueCycle && !bResuming)
	{
		GameplayStartTime = Now();
		GameplayEndTime = -1.f;
	}
	OnGameplayStarted.Broadcast();
}

void UProgressManager::EndGameplay()
{
	bGameplayActive = false;
	// An end time of 0 or more means the run has already ended; a second call neither moves it nor
	// raises the event.
	if (GameplayEndTime >= 0.f)
	{
		return;
	}
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	const bool bContinueCycle = GameInstance != nullptr && GameInstance->GetCycleFlags().Contains(ProgressManagerNames::RestartGameContinueCycle);
	// A continuing cycle keeps its totals and its clock running, yet the ended event is still
	// raised.
	if (!bContinueCycle)
	{
		GameplayEndTime = Now();
		ResetTotals();
	}
	OnGameplayEnded.Broadcast();
}

float UProgressManager::GetGameplayTime() const
{
	// With a start of 100 and an end of 160 this gives 60; with the end at -1 and the present at
	// 130 it gives 30.
	const float End = GameplayEndTime >= 0.f ? GameplayEndTime : Now();
	return FMath::Max(0.f, End - GameplayStartTime);
}

void UProgressManager::ResetTotals()
{
	// Clears the counters only; the sets of explored and cleared rooms belong to Reset.
	TotalCombatRoomActivations = 0;
	TotalExploredRooms = 0;
	TotalClearedRooms = 0;
	BiomeExploredRooms = 0;
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->ResetCycle();
	}
}

void UProgressManager::OnBiomeStateChanged(EBiome Biome, EBiomeState State)
{
	if (Biome == EBiome::NoBiome)
	{
		return;
	}
	switch (State)
	{
	case EBiomeState::Booting:
	{
		// Tower totals are their own: entering or leaving the tower starts them over, but the
		// tower's first boot from the menu has nothing to start over.
		const bool bIntoTower = IsTowerBiome(Biome) && !IsTowerBiome(ShutdownBiome) && ShutdownBiome != EBiome::NoBiome;
		// ShutdownBiome was stored when the previous biome closed, so this compares the place left
		// with the place entered.
		const bool bOutOfTower = !IsTowerBiome(Biome) && IsTowerBiome(ShutdownBiome);
		if (bIntoTower || bOutOfTower)
		{
			ResetTotals();
		}
		break;
	}
	case EBiomeState::Running:
		// The pending restart must come before RestoreResumedRun, which sets the clock from the
		// save; the other way round it would wipe the resumed time.
		if (bResetGameplayTimePending)
		{
			bResetGameplayTimePending = false;
			GameplayStartTime = Now();
			GameplayEndTime = -1.f;
		}
		SendProgressAnalytics(this, TEXT("biome_begin"));
		RestoreResumedRun();
		break;
	case EBiomeState::Shutdown:
	{
		const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
		// A shutdown reported for any biome but the current one leaves the present state alone.
		if (BiomeManager != nullptr && BiomeManager->GetCurrentBiome() == Biome)
		{
			ShutdownBiome = Biome;
			Reset();
			if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
			{
				GameState->ResetBiome(false);
			}
		}
		break;
	}
	default:
		break;
	}
}

// Empties what belongs to one biome while the run's explored and cleared totals stay. With the
// player map empty, each player's next room counts as entered from -1. Locked rooms are dropped
// without unlock events or door calls. Publishing comes last so that clients receive the emptied
// list.
void UProgressManager::Reset()
{
	LocalPlayerRoomIndex = -1;
	RoomIndexWithLockDisabled = -1;
	CombatRoomActivations = 0;
	ManualLockdownDisableRequests = 0;
	BiomeExploredRooms = 0;
	PlayerIdToRoomIndex.Empty();
	EnabledTeleports.Empty();
	LockdownInfos.Empty();
	ExploredRooms.Empty();
	ExcludedExploreRooms.Empty();
	ExitedRooms.Empty();
	ClearedRooms.Empty();
	RoomsOnLockdown.Empty();
	PublishClearedRooms();
}

void UProgressManager::WriteSaveData(FProgressManagerSaveData& OutData) const
{
	OutData.CombatRoomActivations = CombatRoomActivations;
	OutData.ExploredRooms = ExploredRooms;
	OutData.ExitedRooms = ExitedRooms;
	OutData.ClearedRooms = ClearedRooms;
	OutData.GameplayStartTime = GameplayStartTime;
	// The present is stored as the end even while the clock runs, so end minus start is the time
	// played so far.
	OutData.GameplayEndTime = Now();
	OutData.bResetGameplayTimePending = bResetGameplayTimePending;
	OutData.CurrentPlayerRoomIndex = LocalPlayerRoomIndex;
}

void UProgressManager::ApplySaveData(const FProgressManagerSaveData& Data)
{
	// The sets are assigned directly, so no explored or cleared events are raised and the totals
	// do not change.
	CombatRoomActivations = Data.CombatRoomActivations;
	ExploredRooms = Data.ExploredRooms;
	ExitedRooms = Data.ExitedRooms;
	ClearedRooms = Data.ClearedRooms;
	PublishClearedRooms();
	// Shifts the start so that the time played carries over to this world's clock. A save from 50
	// to 350 holds 300 seconds; loaded at 20, the start becomes -280 and the clock reads 300 at
	// once.
	GameplayStartTime = Now() - (Data.GameplayEndTime - Data.GameplayStartTime);
	GameplayEndTime = -1.f;
	bResetGameplayTimePending = Data.bResetGameplayTimePending;
}

void UProgressManager::RestoreResumedRun()
{
	const USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(this);
	const USusResSaveGame* Saved = USusResSaveGame::Get(this);
	// Runs each time a biome starts, so all of these must hold before the saved progress may
	// replace the current one.
	if (SuspendAndResume == nullptr || Saved == nullptr || !USuspendAndResume::IsResumingRestorePoint(this) || !SuspendAndResume->IsSuspendDataUsable())
	{
		return;
	}
	ApplySaveData(Saved->SuspendAndResumeData.ProgressManagerData);
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (AMinimapPainter* Painter = GameState != nullptr ? GameState->GetMinimapPainter() : nullptr; IsValid(Painter))
	{
		// Loading raised no explored events, so the restored rooms are revealed on the minimap one
		// by one.
		for (const int32 RoomIndex : ExploredRooms)
		{
			Painter->RevealHiddenRoom(RoomIndex);
		}
	}
}

int32 UProgressManager::GetRemotePlayerRoom() const
{
	const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0);
	const APlayerState* PlayerState = Remote ? Remote->GetPlayerState() : nullptr;
	const int32* Room = PlayerState ? PlayerIdToRoomIndex.Find(PlayerState->GetPlayerId()) : nullptr;
	// -1 stands both for no remote player or no recorded room and for a player outside every room.
	return Room ? *Room : -1;
}
