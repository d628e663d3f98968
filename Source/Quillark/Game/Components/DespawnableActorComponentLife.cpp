// The despawnable component's life: identity, the orphan check, where BeginPlay takes its state
// from, and when the component counts as initialised.
#include "Game/Components/DespawnableActorComponent.h"

#include "ActorUtil.h"
#include "CorvainHelperLibrary.h"
#include "Engine/Level.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "GameFramework/Actor.h"
#include "UObject/ObjectMacros.h"

// A single slot shared by all components; a valid GUID in it means that an info is waiting to be
// taken.
FDespawnedActorInfo UDespawnableActorComponent::HackyInfo;

namespace DespawnableLifeImpl
{
	const ULevelGenMapIngame* LiveMap(const UObject* Context)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Context);
		return IsValid(Map) ? Map : nullptr;
	}

}

bool UDespawnableActorComponent::IsLiveActor(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

UDespawnableActorComponent* UDespawnableActorComponent::FindLive(const AActor* Actor)
{
	// An actor under destruction counts as having no component, so callers need to test only for
	// null.
	UDespawnableActorComponent* Component = IsLiveActor(Actor) ? Actor->FindComponentByClass<UDespawnableActorComponent>() : nullptr;
	return IsValid(Component) && !Component->IsBeingDestroyed() ? Component : nullptr;
}

UDespawnableActorComponent::UDespawnableActorComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	// Without this flag the engine does not call InitializeComponent, and the GUID would be
	// neither salted nor checked there.
	bWantsInitializeComponent = true;
}

// ---- Identity

void UDespawnableActorComponent::RegenerateUniqueActorGUID()
{
	UniqueActorGUID = FGuid::NewGuid();
}

void UDespawnableActorComponent::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	// A GUID stored in a template would be inherited by the instances made from it.
	if (!IsTemplate())
	{
		PreSaveUniqueActorGUIDUpdate();
	}
}

void UDespawnableActorComponent::PreSaveUniqueActorGUIDUpdate()
{
	bHandplaced = true;
	AActor* Owner = GetOwner();
	if (!UniqueActorGUID.IsValid())
	{
		if (IsLiveActor(Owner))
		{
			RegenerateUniqueActorGUID();
		}
		return;
	}
	const ULevel* Level = Owner != nullptr ? Owner->GetLevel() : nullptr;
	if (Level == nullptr)
	{
		return;
	}
	for (AActor* Other : Level->Actors)
	{
		if (!IsLiveActor(Other))
		{
			continue;
		}
		TArray<UDespawnableActorComponent*> Components;
		Other->GetComponents(Components);
		for (UDespawnableActorComponent* Component : Components)
		{
			// The component being saved keeps its GUID and the others that share it draw new ones.
			// If A, B and C hold the same GUID, saving A renews B and C, and their own saves then
			// find no match. Other components on the same actor are compared too.
			if (Component != this && IsValid(Component) && Component->UniqueActorGUID == UniqueActorGUID)
			{
				Component->RegenerateUniqueActorGUID();
			}
		}
	}
}

void UDespawnableActorComponent::HandleUniqueActorGUIDModification(const ULevelGenMapIngame* Map)
{
	if (UMasterOverseer::GetLive(this) == nullptr)
	{
		return;
	}
	int32 LevelRoom = -1;
	const int32 Room = ARoomOverseer::GetPlacedActorSaltRoomIndex(GetOwner(), Map, LevelRoom);
	// Spawned actors are left out, as are owners for which no room is found (-1). The flag makes
	// the addition happen once: a fourth word of 10 in room 3 becomes 13, and a second run would
	// make it 16, which no snapshot entry would match.
	if (Room != -1 && bHandplaced && !bGUIDSaltedWithRoom)
	{
		// Unsigned: the word wraps.
		UniqueActorGUID.D += static_cast<uint32>(Room);
		bGUIDSaltedWithRoom = true;
	}
}

// Must run after the salting, because the snapshot is searched by the GUID as it stands at that
// moment.
void UDespawnableActorComponent::HandleOrphanActorDestruction()
{
	const ULevelGenMapIngame* Map = DespawnableLifeImpl::LiveMap(this);
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(this);
	if (bSkipOrphanCheck || Map == nullptr || Overseer == nullptr)
	{
		return;
	}
	int32 LevelRoom = -1;
	const int32 Room = ARoomOverseer::GetPlacedActorSaltRoomIndex(GetOwner(), Map, LevelRoom);
	if (Room == -1 || !bConsiderForPersistence)
	{
		return;
	}
	const FRoomSnapshot& Snapshot = Overseer->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(this, Room));
	// A placed actor captured when its room began to hide, whose entry has gone since (it died,
	// was collected or despawned), must not come back with its level.
	if (bHandplaced && LevelRoom != -1 && Snapshot.bOnRoomBeginHideSnapshotCapturedOnce && Snapshot.Find(UniqueActorGUID) == INDEX_NONE)
	{
		FActorUtil::DestroyActor(GetOwner());
	}
}

// ---- Initialisation

void UDespawnableActorComponent::InitializeComponent()
{
	Super::InitializeComponent();
	const AActor* Owner = GetOwner();
	// Decided anew from the load flag, so an actor spawned at runtime is not treated as placed,
	// whatever value was saved.
	bHandplaced = Owner != nullptr && Owner->HasAnyFlags(RF_WasLoaded);
	if (!UniqueActorGUID.IsValid())
	{
		// A component without a GUID gets one in InitializeDespawnableComponent. As the deferred
		// flag stays unset here, that new GUID is not salted.
		return;
	}
	if (const ULevelGenMapIngame* Map = DespawnableLifeImpl::LiveMap(this))
	{
		HandleUniqueActorGUIDModification(Map);
		HandleOrphanActorDestruction();
		return;
	}
	// No map yet, so the room cannot be determined; InitializeDespawnableComponent does the
	// salting and the orphan check later.
	bGUIDHandlingDeferred = true;
}

void UDespawnableActorComponent::BeginPlay()
{
	// The state is restored before Super::BeginPlay, so the component's Blueprint BeginPlay
	// already sees it. The snapshots are searched only when no hand-over was taken.
	if (!IsTemplate() && !TryRestoreFromHackyInfo())
	{
		TryRestoreFromRoomSnapshots();
	}
	Super::BeginPlay();
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Initialises at once when there is no usable biome manager to wait for, in single room play,
	// or when the biome already runs. Otherwise the state event does it.
	if (!IsValid(Biomes) || Biomes->IsBeingDestroyed() || ARoomOverseer::IsSingleRoomPIE(this) || Biomes->GetCurrentBiomeState() == EBiomeState::Running)
	{
		InitializeDespawnableComponent();
		return;
	}
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &UDespawnableActorComponent::HandleBiomeStateChanged);
}

bool UDespawnableActorComponent::TryRestoreFromHackyInfo()
{
	const AActor* Owner = GetOwner();
	// The slot is shared, so another actor that begins play during the spawn could reach it; the
	// exact class comparison turns away those of a different class.
	if (!HackyInfo.UniqueActorGUID.IsValid() || Owner == nullptr || HackyInfo.ActorClass.Get() != Owner->GetClass())
	{
		return false;
	}
	// The respawned actor is the one its entry was captured from: it keeps that identity, so what
	// is keyed by it (its next capture, its icon, its room data) still finds it.
	UniqueActorGUID = HackyInfo.UniqueActorGUID;
	RestoreActorFromInfo(HackyInfo);
	// Marks the slot as empty, so the next actor of this class does not take the same identity and
	// state.
	HackyInfo.UniqueActorGUID.Invalidate();
	return true;
}

void UDespawnableActorComponent::TryRestoreFromRoomSnapshots()
{
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(this);
	if (Overseer == nullptr || !UniqueActorGUID.IsValid())
	{
		return;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const bool bBootLayer = UCorvainHelperLibrary::IsActorPartOfDestinationBootlayer(GetOwner());
	if (IsValid(Biomes) && Biomes->GetCurrentBiomeState() == EBiomeState::Running && bBootLayer)
	{
		return;
	}
	// The rooms are copied first: a snapshot lookup may add to the records.
	TArray<int32> Rooms;
	for (const FRoomPersistenceData& Record : Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(this)).RoomPersistenceDatas)
	{
		Rooms.Add(Record.RoomIndex);
	}
	for (const int32 Room : Rooms)
	{
		FRoomSnapshot& Snapshot = Overseer->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(this, Room));
		const int32 Entry = Snapshot.IsValidSnapshot() ? Snapshot.Find(UniqueActorGUID) : INDEX_NONE;
		if (Entry != INDEX_NONE)
		{
			// Copied before the removal, which takes the entry out of the snapshot. Removing it
			// before the restore means that the listeners run with the entry already used up.
			FDespawnedActorInfo Info = Snapshot[Entry];
			Snapshot.Remove(this, UniqueActorGUID, TEXT("restored at begin play"));
			RestoreActorFromInfo(Info);
			return;
		}
	}
}

void UDespawnableActorComponent::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	const AActor* Owner = GetOwner();
	if (Biome == EBiome::NoBiome || NewBiomeState != EBiomeState::Running || !IsLiveActor(Owner) || !IsValid(Owner->GetWorld()))
	{
		return;
	}
	// The owner needs a room, either one it is found in or the one its locator gave. Without
	// either it stays uninitialised, but the binding remains, so a later change to Running tries
	// again.
	if (ARoomOverseer::GetActorRoomIndex(Owner, -1) != -1 || RadudSpawnRoomIndex != -1)
	{
		InitializeDespawnableComponent();
	}
}

// May run more than once: the GUID is drawn only if invalid, the deferred work clears its flag
// first, and OriginalRoomIndex is written only while it is -1.
void UDespawnableActorComponent::InitializeDespawnableComponent()
{
	if (!UniqueActorGUID.IsValid() && IsLiveActor(GetOwner()))
	{
		RegenerateUniqueActorGUID();
	}
	if (bGUIDHandlingDeferred)
	{
		bGUIDHandlingDeferred = false;
		if (const ULevelGenMapIngame* Map = DespawnableLifeImpl::LiveMap(this))
		{
			HandleUniqueActorGUIDModification(Map);
			HandleOrphanActorDestruction();
		}
	}
	const int32 Room = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	if (Room != -1 && OriginalRoomIndex == -1)
	{
		OriginalRoomIndex = Room;
	}
	bDespawnableInitialized = true;
}

// ---- Locator spawns

void UDespawnableActorComponent::SetRadudSpawnInfo(int32 RoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator)
{
	AActor* Owner = GetOwner();
	if (!IsValid(this) || Owner == nullptr)
	{
		return;
	}
	// The owner's present transform is the fallback for when the map or the locator is not
	// available.
	RadudSpawnTransform = Owner->GetActorTransform();
	const ULevelGenMapIngame* Map = DespawnableLifeImpl::LiveMap(this);
	if (IsValid(UBiomeManager::Get(this)) && Map != nullptr && IsValid(OriginalLocator))
	{
		// The locator's matrix is applied first, then the room's, which takes a place within the
		// room to the world. Without rotation or scale, a locator at (100, 0, 0) in a room at
		// (2000, 0, 0) gives (2100, 0, 0).
		const FMatrix World = OriginalLocator->TranformMtx * Map->GetRoomTransform(RoomIndex).ToMatrixWithScale();
		RadudSpawnTransform = FTransform(World);
	}
	// Also lets HandleBiomeStateChanged initialise an owner that is not found in any room.
	RadudSpawnRoomIndex = RoomIndex;
	bSpawnedByRadud = true;
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(this);
	if (bConsiderForSuspendAndResume && Overseer != nullptr && RoomIndex != -1 && Owner->FindComponentByClass<URoomTrackerComponent>() != nullptr)
	{
		Overseer->LocatorSpawnExclusions.Add(RadudSpawnTransform);
	}
	// Comes last because the door's stored state is looked up by the translation of
	// RadudSpawnTransform set above.
	RestoreResumedDoor(RoomIndex, ReferredRoomIndex);
}

void UDespawnableActorComponent::RestoreResumedDoor(int32 RoomIndex, int32 ReferredRoomIndex)
{
	// A generated door has no room tracker, so no room snapshot holds it: a resumed run finds
	// its state by the place the generator puts it. The indices are the ones this call gives
	// the door's own spawn info, whatever order its components are told in.
	const ADoor* Door = Cast<ADoor>(GetOwner());
	const USusResSaveGame* Payload = USusResSaveGame::Get(this);
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// An owner that is no door makes the cast null and ends here, as does a run that was not
	// resumed or an index of -1.
	if (!IsLiveActor(Door) || !IsValid(Payload) || !IsValid(GameState) || !GameState->IsResumedCycle() || RoomIndex == -1 || ReferredRoomIndex == -1)
	{
		return;
	}
	// With no entry at this place the door stays as it was generated.
	if (const FDespawnedActorInfo* Stored = Payload->SuspendAndResumeData.LevelGenMapData.DoorSpecialCaseSuspendSerializations.Find(RadudSpawnTransform.GetTranslation()))
	{
		// A copy: reading the entry never changes the resume point (a faulty read marks only it).
		FDespawnedActorInfo Entry = *Stored;
		RestoreActorFromInfo(Entry);
	}
}
