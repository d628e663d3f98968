// The audio manager's acoustic layout of a generated map: a volume per room with a theme, a
// portal per door between two acoustic rooms that follows its door, and the shop walk.
#include "Game/Audio/AudioManager.h"

#include "AkAcousticPortal.h"
#include "AkAudioDevice.h"
#include "AkAuxBus.h"
#include "AkComponent.h"
#include "AkLateReverbComponent.h"
#include "AkRoomComponent.h"
#include "AkSurfaceReflectorSetComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Engine/AssetManager.h"
#include "EngineUtils.h"
#include "Game/Audio/AcousticTheme.h"
#include "Game/Audio/AmbienceTheme.h"
#include "Game/Audio/CorvainRoomAudioVolume.h"
#include "Game/Audio/MusicSelection.h"
#include "Game/Audio/RoomAmbienceTweakables.h"
#include "Game/Audio/RoomAudioAssets.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "UObject/UObjectGlobals.h"

namespace AudioRooms
{
	// Room names enter object names only in this form.
	constexpr int32 MaxNamePart = 64;
	// An ordinary door's portal is this high and starts this far above the door's floor.
	constexpr float DoorPortalHeight = 1000.f;
	constexpr float DoorPortalRaise = 300.f;
	constexpr float ConnectorHeightShare = 0.667f;

	// Shortens the name to 64 characters and turns what is not a letter, digit or underscore into
	// an underscore: "Shop Hub-1" gives "Shop_Hub_1". Different names can end up equal, so callers
	// add the room index.
	FString ObjectNamePart(const FString& Name)
	{
		FString Part = Name.Left(MaxNamePart);
		for (int32 Index = 0; Index < Part.Len(); ++Index)
		{
			if (!FChar::IsAlnum(Part[Index]) && Part[Index] != TEXT('_'))
			{
				Part[Index] = TEXT('_');
			}
		}
		return Part;
	}

}

// Returns a map only if its MapData is valid too, which is why callers use MapData without testing
// it.
ULevelGenMapIngame* AAudioManager::GetRunningMap() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	ULevelGenMapIngame* Map = IsValid(Biomes) ? Biomes->GetBiomeMap(Biomes->GetCurrentBiome()) : nullptr;
	return IsValid(Map) && IsValid(Map->MapData) ? Map : nullptr;
}

// Without a biome manager the name is "Empty", so a theme whose variant biome is "Empty" matches
// in that case.
FName AAudioManager::AmbienceBiomeName() const
{
	return IsValid(UBiomeManager::Get(this)) ? CurrentBiomeName : FName(TEXT("Empty"));
}

bool AAudioManager::IsTimeTravelTheme(FName TimeTravelBiome) const
{
	// A theme without a variant biome is never one, even while the biome has no name yet.
	return !TimeTravelBiome.IsNone() && TimeTravelBiome == AmbienceBiomeName();
}

UAkRoomComponent* AAudioManager::BackgroundRoom() const
{
	return IsValid(BackgroundAmbienceState.AkRoom) ? BackgroundAmbienceState.AkRoom : nullptr;
}

// Prepares a spawned volume and fills its state: room, reverb, random parameters, then the
// ambience events. Attributes may be null; the reverb then stays off and no ambience is loaded.
void AAudioManager::SetupRoomVolume(ACorvainRoomAudioVolume* Volume, ULevelGenRoomAttributes* Attributes, FRoomAmbienceState& State, float Priority)
{
	if (!IsValid(Volume))
	{
		return;
	}
	if (USceneComponent* Root = Volume->GetRootComponent())
	{
		// With absolute transforms a parent cannot move, turn or scale the volume, so the
		// placement given later by the caller is final.
		Root->SetUsingAbsoluteLocation(true);
		Root->SetUsingAbsoluteRotation(true);
		Root->SetUsingAbsoluteScale(true);
	}
	State.AudioVolume = Volume;
	if (UAkRoomComponent* Room = Volume->Room)
	{
		// The settings are written before Reinitialize so that the room is set up with them.
		Room->Priority = Priority;
		Room->WallOcclusion = 1.f;
		State.AkRoom = Room;
		Room->Reinitialize();
	}
	if (IsValid(Volume->SurfaceReflectorSet))
	{
		Volume->SurfaceReflectorSet->bEnableSurfaceReflectors = false;
	}
	if (UAkLateReverbComponent* Reverb = Volume->LateReverb; IsValid(Reverb))
	{
		// Off unless an acoustic theme loads below, so a room without one adds no late reverb.
		Reverb->bEnable = false;
		Reverb->Priority = Priority;
		UAcousticTheme* Theme = Attributes != nullptr ? RoomAudioAssets::LoadAs<UAcousticTheme>(Attributes->AcousticTheme) : nullptr;
		if (Theme != nullptr)
		{
			AcousticThemeMap.Add(Attributes->AcousticTheme, Theme);
			UAkAuxBus* Bus = nullptr;
			// Only the bus that fits the current biome is loaded, and the theme object keeps it in
			// the matching field.
			if (IsTimeTravelTheme(Theme->TimeTravelBiome))
			{
				Theme->AuxBus_TTVariantObj = Bus = RoomAudioAssets::LoadAs<UAkAuxBus>(Theme->AuxBus_TTVariant);
			}
			else
			{
				Theme->AuxBusObj = Bus = RoomAudioAssets::LoadAs<UAkAuxBus>(Theme->AuxBus);
			}
			Reverb->AuxBus = Bus;
			Reverb->SendLevel = Theme->SendLevel;
			Reverb->FadeRate = Theme->FadeRate;
			// The theme's own priority replaces the one passed in, for example the -1 from
			// SetUpRoomVolumes. The room component keeps the passed value.
			Reverb->Priority = Theme->Priority;
			Reverb->bEnable = true;
		}
		Reverb->Reinitialize();
	}
	for (const TPair<FName, float>& Range : RandomisedRoomParamRanges)
	{
		// The division turns the random number into a share of the range: a draw of 16384 with a
		// range of 10 gives about 5. It is drawn once per set-up, so a room keeps its values each
		// time SetRoomParams sends them.
		State.RandomisedRoomParams.Add(Range.Key, float(FMath::Rand()) * (1.f / 32767.f) * Range.Value);
	}
	if (IsValid(State.AkRoom))
	{
		State.AkRoom->Reinitialize();
	}
	UAmbienceTheme* Ambience = Attributes != nullptr ? RoomAudioAssets::LoadAs<UAmbienceTheme>(Attributes->AmbienceTheme) : nullptr;
	if (Ambience == nullptr)
	{
		return;
	}
	// A path left empty keeps what its field held.
	auto LoadEvent = [](const FSoftObjectPath& Path, UObject*& Field)
	{
		if (Path.IsValid())
		{
			Field = RoomAudioAssets::LoadAs<UAkAudioEvent>(Path);
		}
	};
	const bool bVariant = IsTimeTravelTheme(Ambience->TimeTravelBiome);
	if (bVariant)
	{
		LoadEvent(Ambience->ExteriorSound_TTVariant, Ambience->ExteriorSound_TTVariantObj);
		LoadEvent(Ambience->ExteriorSoundStop_TTVariant, Ambience->ExteriorSoundStop_TTVariantObj);
	}
	// A variant without both its events plays the normal ambience: those are loaded for it.
	if (!bVariant || !IsValid(Ambience->ExteriorSound_TTVariantObj) || !IsValid(Ambience->ExteriorSoundStop_TTVariantObj))
	{
		LoadEvent(Ambience->ExteriorSound, Ambience->ExteriorSoundObj);
		LoadEvent(Ambience->ExteriorSoundStop, Ambience->ExteriorSoundStopObj);
	}
	// Keyed by the theme's path, so rooms with the same theme share one entry.
	// UpdateRoomAmbienceSounds and StopRoomAmbiences find the loaded events through it.
	AmbienceThemeMap.Add(Attributes->AmbienceTheme, Ambience);
}

// Takes the whole layout down so that a set-up starts from empty arrays. AcousticPortals,
// AcousticPortalDoors and PortalRooms share one index and have to be emptied together.
void AAudioManager::ClearRoomAmbiences()
{
	for (FRoomAmbienceState& State : RoomAmbienceStates)
	{
		if (IsValid(State.AudioVolume))
		{
			// The room component belongs to the volume, so its pointer is dropped before the actor
			// is destroyed.
			State.AkRoom = nullptr;
			State.AudioVolume->Destroy();
			State.AudioVolume = nullptr;
		}
	}
	RoomAmbienceStates.Reset();
	for (AAkAcousticPortal* Portal : AcousticPortals)
	{
		if (IsValid(Portal))
		{
			Portal->Destroy();
		}
	}
	AcousticPortals.Reset();
	for (ADoor* Door : AcousticPortalDoors)
	{
		if (IsValid(Door))
		{
			// Doors belong to the level and can outlive the layout. Without this they would go on
			// reporting to the manager for portals that are gone.
			Door->OnDoorOpenChanged.RemoveDynamic(this, &AAudioManager::OnDoorOpenStateChanged);
			if (Door->OnDestroyed.IsBound())
			{
				Door->OnDestroyed.RemoveDynamic(this, &AAudioManager::OnDoorDestroyed);
			}
		}
	}
	AcousticPortalDoors.Reset();
	PortalRooms.Reset();
	ClosestDoorIndexToShop.Reset();
	for (TPair<int32, FPlayerInfo>& Entry : PlayerInfos)
	{
		// Back to -1, so that UpdateEnemyCounts waits and the next room counts as newly entered
		// even if it has the same index as before.
		Entry.Value.RoomIndex = -1;
		Entry.Value.AmbienceRoomIndex = -1;
	}
	AmbienceThemeMap.Reset();
	AcousticThemeMap.Reset();
	MusicOverrideMap.Reset();
	AudioEventMap.Reset();
}

// Rebuilds the layout for the current map. The order matters: door portals need the rooms made by
// the volumes, and the shop walk needs the doors joined to those portals. Without a running map
// only the music and the ready broadcast remain.
void AAudioManager::SetUpRoomAmbiences()
{
	ClearRoomAmbiences();
	const bool bSwamp = CurrentBiomeName.ToString().Contains(TEXT("Swamp"), ESearchCase::IgnoreCase);
	int32 ShopRoom = -1;
	if (ULevelGenMapIngame* Map = GetRunningMap())
	{
		const TArray<FLevelGenMapRoomInstance>& Rooms = Map->MapData->Rooms;
		// Runs only for a swamp biome and ends at the first shop found. ShopRoom stays -1
		// otherwise, and the walk then returns at once.
		for (int32 Room = 0; Room < Rooms.Num() && bSwamp && ShopRoom == -1; ++Room)
		{
			const ULevelGenRoomInfo* Info = Rooms[Room].Room;
			if (RoomAudioAssets::RoomAttributes(*Map->MapData, Room) != nullptr && Info->GetName().Contains(TEXT("SW_ShopHub_00"), ESearchCase::IgnoreCase))
			{
				ShopRoom = Room;
			}
		}
		SetUpRoomVolumes(*Map);
		SetUpLevelPortals();
		SetUpDoorPortals(*Map);
		if (bSwamp && !UCorvainGameplayStatics::IsChallengeMode(this))
		{
			// One entry per room, starting at -1 for no portal. The shop itself and rooms the walk
			// does not reach keep that value.
			ClosestDoorIndexToShop.Init(-1, Rooms.Num());
			SetUpShopDistances(ShopRoom);
		}
	}
	for (const FMusicStack& Stack : MusicStacks)
	{
		if (IsValid(Stack.MusicEvent))
		{
			MusicPlayback->PostAkEvent(Stack.MusicEvent);
		}
	}
	// Has to be set before the broadcast, or OnPlayerRoomChanged would store the change and bind
	// itself again instead of handling it.
	bRoomAmbiencesSetUp = true;
	onPlayerChangedReady.Broadcast(pCachedPlayerState, CurrentRoomIndex, PendingOldRoomIndex);
}

// Gives each room with an ambience or acoustic theme its own volume and collects the music
// overrides and events. A room without either theme keeps an empty state, and RoomEmitter then
// uses the background for it.
void AAudioManager::SetUpRoomVolumes(ULevelGenMapIngame& Map)
{
	const TArray<FLevelGenMapRoomInstance>& Rooms = Map.MapData->Rooms;
	// One state per map room, so every consumer can index the states by room.
	RoomAmbienceStates.SetNum(Rooms.Num());
	for (int32 Room = 0; Room < Rooms.Num(); ++Room)
	{
		ULevelGenRoomAttributes* Attributes = RoomAudioAssets::RoomAttributes(*Map.MapData, Room);
		if (Attributes == nullptr)
		{
			continue;
		}
		FRoomAmbienceState& State = RoomAmbienceStates[Room];
		if (Attributes->AmbienceTheme.IsValid() || Attributes->AcousticTheme.IsValid())
		{
			const FString BaseName = FString::Printf(TEXT("AudioVolume_%s_Room%d"), *AudioRooms::ObjectNamePart(Rooms[Room].Room->RoomName), Room);
			FActorSpawnParameters Params;
			Params.Owner = this;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// The name must be free: an actor from an earlier set-up may still hold the plain one
			// when the layout is rebuilt.
			Params.Name = MakeFreeObjectName(GetWorld()->PersistentLevel, ACorvainRoomAudioVolume::StaticClass(), FName(*BaseName));
			if (ACorvainRoomAudioVolume* Volume = GetWorld()->SpawnActor<ACorvainRoomAudioVolume>(ACorvainRoomAudioVolume::StaticClass(), FTransform::Identity, Params))
			{
				Volume->SetRoomIndex(Room);
				SetupRoomVolume(Volume, Attributes, State, -1.f);
				// Comes after SetupRoomVolume has made the root absolute. Only the room's origin
				// is used; the volume stays unrotated.
				Volume->GetRootComponent()->SetWorldLocationAndRotation(Rooms[Room].RoomTrn.GetOrigin(), FRotator::ZeroRotator);
			}
		}
		// The override is not loaded here: it counts only if its object is already there and its
		// path is valid, since the path is the key.
		if (UMusicSelection* Override = Cast<UMusicSelection>(Attributes->MusicOverrideObj); Attributes->MusicOverride.IsValid() && IsValid(Override))
		{
			MusicOverrideMap.Add(Attributes->MusicOverride, Override);
		}
		RegisterAudioEvent(Attributes->EnterAudio);
		RegisterAudioEvent(Attributes->ExitAudio);
		// The event is stored on the room component, so a room without a volume has nowhere to
		// keep it.
		if (UAkAudioEvent* Became = RoomAudioAssets::LoadAs<UAkAudioEvent>(Attributes->BecameActiveListenerRoomAudio); Became != nullptr && IsValid(State.AkRoom))
		{
			State.AkRoom->BecameActiveListenerEvent = Became;
		}
	}
}

// Refreshes the portals found in the world. It runs before SetUpDoorPortals, so the portals
// spawned there, which are handed their rooms directly, are not searched again.
void AAudioManager::SetUpLevelPortals()
{
	if (FAkAudioDevice::Get() == nullptr)
	{
		return;
	}
	const UAkRoomComponent* Background = BackgroundRoom();
	const int64 BackgroundId = Background != nullptr ? Background->GetRoomID() : AkRoomId::NoBackgroundRoom;
	for (TActorIterator<AAkAcousticPortal> It(GetWorld()); It; ++It)
	{
		AAkAcousticPortal* Portal = *It;
		if (!IsValid(Portal))
		{
			continue;
		}
		const int64 Front = Portal->GetFrontRoomID();
		const int64 Back = Portal->GetBackRoomID();
		// A side without a room, or one that leads to the background, may now lie inside one of
		// the new volumes. Portals between two other rooms are left as they are.
		if (Front == AkRoomId::None || Back == AkRoomId::None || Front == BackgroundId || Back == BackgroundId)
		{
			Portal->FindConnectedRooms();
			Portal->SetPortalAndCheckValid();
		}
	}
}

// Spawns one portal for each used door that separates two different acoustic rooms, and joins it
// to the door actor if that already exists.
void AAudioManager::SetUpDoorPortals(ULevelGenMapIngame& Map)
{
	TArray<ADoor*> Doors;
	for (TActorIterator<ADoor> It(GetWorld()); It; ++It)
	{
		if (IsValid(*It))
		{
			Doors.Add(*It);
		}
	}
	UAkRoomComponent* Background = BackgroundRoom();
	// A room without its own acoustic room counts as part of the background.
	auto RoomOf = [this, Background](int32 Room)
	{
		UAkRoomComponent* AkRoom = RoomAmbienceStates.IsValidIndex(Room) ? RoomAmbienceStates[Room].AkRoom : nullptr;
		return IsValid(AkRoom) ? AkRoom : Background;
	};
	for (const FLevelGenMapDoorInstance& Door : Map.MapData->UsedDoors)
	{
		UAkRoomComponent* Front = RoomOf(Door.RoomIndexDest);
		UAkRoomComponent* Back = RoomOf(Door.RoomIndex);
		// Two rooms without volumes both resolve to the background, so a door between them
		// separates nothing and gets no portal.
		if (Front == nullptr || Back == nullptr || Front == Back)
		{
			continue;
		}
		if (IsValid(Door.Door) && Door.Door->DoorAttributes.Contains(TEXT("NoAudioPortal")))
		{
			continue;
		}
		AAkAcousticPortal* Portal = SpawnDoorPortal(Map, Door, Front, Back);
		if (Portal == nullptr)
		{
			continue;
		}
		ADoor* const* Actor = Doors.FindByPredicate([&Door](const ADoor* Candidate) { return Candidate->ConnectsRooms(Door.RoomIndex, Door.RoomIndexDest); });
		// Null when the door has not streamed in yet. The slot is still added, and AdoptPortalDoor
		// fills it later.
		ADoor* DoorActor = Actor != nullptr ? *Actor : nullptr;
		AcousticPortals.Add(Portal);
		AcousticPortalDoors.Add(DoorActor);
		PortalRooms.Add(FIntPoint(Door.RoomIndex, Door.RoomIndexDest));
		// Must follow the Add calls, because binding applies the door's state at once and finds
		// the portal by the door's place in the array.
		BindPortalDoor(DoorActor);
	}
}

// Spawns and places the portal for one door, with the destination room in front and the source
// room behind. Size and position depend on the door's type. Returns null if the spawn fails.
AAkAcousticPortal* AAudioManager::SpawnDoorPortal(ULevelGenMapIngame& Map, const FLevelGenMapDoorInstance& Door, UAkRoomComponent* Front, UAkRoomComponent* Back)
{
	const FString BaseName = FString::Printf(TEXT("AudioPortal__%s_Room%d__%s_Room%d"), *AudioRooms::ObjectNamePart(Map.GetRoomName(Door.RoomIndex)), Door.RoomIndex,
		*AudioRooms::ObjectNamePart(Map.GetRoomName(Door.RoomIndexDest)), Door.RoomIndexDest);
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Name = MakeFreeObjectName(GetWorld()->PersistentLevel, AAkAcousticPortal::StaticClass(), FName(*BaseName));
	AAkAcousticPortal* Portal = GetWorld()->SpawnActor<AAkAcousticPortal>(AAkAcousticPortal::StaticClass(), FTransform::Identity, Params);
	if (Portal == nullptr)
	{
		return nullptr;
	}
	Portal->ObstructionRefreshInterval = RoomAmbienceTweakables::Held(RoomAmbienceTweakables::PortalObstructionRefreshInterval);
	Portal->SetFrontAndBackRooms(Front, Back);
	Portal->bRoomsGiven = true;
	const FTransform Placement(Door.Transform);
	FVector Location = Placement.GetLocation();
	const FRotator Turned = Placement.Rotator();
	// The portal is turned a quarter against the door: a door at yaw 90 gives a portal at yaw 0.
	FRotator Rotation(Turned.Pitch, Turned.Yaw - 90.f, Turned.Roll);
	const FName DoorType = IsValid(Door.Door) ? Door.Door->DoorType : NAME_None;
	float Width = RoomAmbienceTweakables::Held(RoomAmbienceTweakables::PortalWidthDoor);
	float Height = AudioRooms::DoorPortalHeight;
	if (DoorType == TEXT("Tower") || DoorType == TEXT("Sidetower"))
	{
		// Tower portals are square and also turned a quarter in roll. Like connectors they stay at
		// the door's own position; only the ordinary doors below are raised.
		Width = Height = RoomAmbienceTweakables::Held(RoomAmbienceTweakables::PortalWidthTower);
		Rotation.Roll -= 90.f;
	}
	else if (DoorType == TEXT("Connector"))
	{
		Width = RoomAmbienceTweakables::Held(RoomAmbienceTweakables::PortalWidthConnector);
		// The height follows the width but not below the ordinary door's: a width of 1200 gives
		// about 800 and is lifted to 1000, a width of 3000 gives about 2001.
		Height = FMath::Max(Width * AudioRooms::ConnectorHeightShare, AudioRooms::DoorPortalHeight);
	}
	else
	{
		Location.Z += AudioRooms::DoorPortalRaise;
	}
	if (USceneComponent* Root = Portal->GetRootComponent())
	{
		Root->SetUsingAbsoluteLocation(true);
		Root->SetUsingAbsoluteRotation(true);
		Root->SetUsingAbsoluteScale(true);
		Root->SetWorldLocationAndRotation(Location, Rotation);
		Root->SetWorldScale3D(FVector(Width, RoomAmbienceTweakables::Held(RoomAmbienceTweakables::PortalDepth), Height));
	}
	// Done after the transform is set, so that the check sees the final place and size.
	Portal->SetPortalAndCheckValid();
	return Portal;
}

// Expects the door to be in AcousticPortalDoors already. It first applies the door's present
// state, which no event would report, and then listens for changes. The unique bindings make a
// second call harmless.
void AAudioManager::BindPortalDoor(ADoor* Door)
{
	if (!IsValid(Door))
	{
		return;
	}
	OnDoorOpenStateChanged(Door);
	Door->OnDoorOpenChanged.AddUniqueDynamic(this, &AAudioManager::OnDoorOpenStateChanged);
	Door->OnDestroyed.AddUniqueDynamic(this, &AAudioManager::OnDoorDestroyed);
}

// Turns the doors into a graph of rooms and starts the walk from the shop. A door's index is also
// its portal's index, so the result can be used on AcousticPortals directly.
void AAudioManager::SetUpShopDistances(int32 ShopRoom)
{
	TArray<FRoomDoorConnectionGraph> Graph;
	Graph.SetNum(ClosestDoorIndexToShop.Num());
	for (int32 DoorIndex = 0; DoorIndex < AcousticPortalDoors.Num(); ++DoorIndex)
	{
		if (!IsValid(AcousticPortalDoors[DoorIndex]))
		{
			continue;
		}
		int32 A = -1;
		int32 B = -1;
		URadudLocatorSpawnInfoComponent::GetRadudSpawnIndices(AcousticPortalDoors[DoorIndex], A, B);
		if (Graph.IsValidIndex(A))
		{
			// Each door is entered at both ends, as it can be walked either way. If the other end
			// is not a valid room, the walk skips that entry.
			Graph[A].ConnectedRoomsDoors.Add({B, DoorIndex});
		}
		if (Graph.IsValidIndex(B))
		{
			Graph[B].ConnectedRoomsDoors.Add({A, DoorIndex});
		}
	}
	SetClosestDoorIndexToShopRecursiveUsingGraph(ShopRoom, -1, Graph);
}

void AAudioManager::SetClosestDoorIndexToShopRecursiveUsingGraph(int32 RoomIndex, int32 FromRoomIndex, TArray<FRoomDoorConnectionGraph>& Graph)
{
	// Breadth first from the shop with a visited set: a door cycle cannot loop, and each room
	// keeps the portal of its shortest way to the shop.
	if (!Graph.IsValidIndex(RoomIndex))
	{
		return;
	}
	TArray<bool> Visited;
	Visited.Init(false, Graph.Num());
	Visited[RoomIndex] = true;
	// Marks a room the walk must not pass through. SetUpShopDistances passes -1, which blocks
	// none.
	if (Graph.IsValidIndex(FromRoomIndex))
	{
		Visited[FromRoomIndex] = true;
	}
	TArray<int32> Queue;
	Queue.Add(RoomIndex);
	// Runs by index because the queue grows while it is read.
	for (int32 Next = 0; Next < Queue.Num(); ++Next)
	{
		for (const FRoomDoorConnection& Connection : Graph[Queue[Next]].ConnectedRoomsDoors)
		{
			if (!Graph.IsValidIndex(Connection.RoomIndex) || Visited[Connection.RoomIndex])
			{
				continue;
			}
			// Marked when queued, not when read, so a room reached through two doors enters the
			// queue only once.
			Visited[Connection.RoomIndex] = true;
			// With shop 0 joined to room 1 by door 5, and room 1 to room 2 by door 7, room 1 gets
			// 5 and room 2 gets 7: the door to take next, not the one at the shop.
			ClosestDoorIndexToShop[Connection.RoomIndex] = Connection.DoorIndex;
			Queue.Add(Connection.RoomIndex);
		}
	}
}

// Carries the door's state over to its portal. A door that is in no slot changes nothing and is
// not broadcast.
void AAudioManager::OnDoorOpenStateChanged(ADoor* Door)
{
	const int32 Index = AcousticPortalDoors.Find(Door);
	AAkAcousticPortal* Portal = AcousticPortals.IsValidIndex(Index) ? AcousticPortals[Index] : nullptr;
	// The door is tested as well because a search for null can hit an empty slot and would return
	// another door's portal.
	if (Door == nullptr || !IsValid(Portal))
	{
		return;
	}
	if (Door->IsDoorOpen())
	{
		if (Portal->GetCurrentState() == EAkAcousticPortalState::Closed)
		{
			Portal->OpenPortal();
		}
		Portal->SetPortalDoorClosedState(false);
	}
	else
	{
		// Recorded even when the setting below keeps the portal itself open.
		Portal->SetPortalDoorClosedState(true);
		if (Portal->GetCurrentState() == EAkAcousticPortalState::Open && !RoomAmbienceTweakables::DisallowPortalClose.Get())
		{
			Portal->ClosePortal();
		}
	}
	BP_OnDoorOpenStateChanged.Broadcast();
}

// Frees the portal's slot and leaves the portal open, since nothing blocks the doorway any more.
void AAudioManager::OnDoorDestroyed(AActor* DestroyedActor)
{
	ADoor* Door = Cast<ADoor>(DestroyedActor);
	const int32 Index = Door != nullptr ? AcousticPortalDoors.Find(Door) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return;
	}
	// Emptied and not removed: removing it would shift the later doors against their portals. An
	// empty slot can be taken by AdoptPortalDoor when the door streams in again.
	AcousticPortalDoors[Index] = nullptr;
	if (AAkAcousticPortal* Portal = AcousticPortals.IsValidIndex(Index) ? AcousticPortals[Index] : nullptr; IsValid(Portal))
	{
		if (Portal->GetCurrentState() == EAkAcousticPortalState::Closed)
		{
			Portal->OpenPortal();
		}
		Portal->SetPortalDoorClosedState(false);
	}
}

int32 AAudioManager::AdoptPortalDoor(ADoor* Door)
{
	// Doors stream in with their rooms, mostly after the set-up: the first report of a door joins
	// it to the portal of its rooms that has none yet.
	for (int32 Index = 0; Index < PortalRooms.Num() && IsValid(Door); ++Index)
	{
		if (AcousticPortalDoors[Index] == nullptr && Door->ConnectsRooms(PortalRooms[Index].X, PortalRooms[Index].Y))
		{
			// Filled before the binding, which looks the door up in this array. If two portals
			// join the same rooms, the first door takes the first empty slot and the next door the
			// other.
			AcousticPortalDoors[Index] = Door;
			BindPortalDoor(Door);
			return Index;
		}
	}
	return INDEX_NONE;
}

// Opens or closes the door's portal as the door starts or stops ticking, and joins a door not seen
// before to its portal first. A null or unmatched door ends with no index and does nothing.
void AAudioManager::UpdateDoorTickStatus(ADoor* Door, bool bTicking)
{
	int32 Index = Door != nullptr ? AcousticPortalDoors.Find(Door) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		Index = AdoptPortalDoor(Door);
	}
	AAkAcousticPortal* Portal = AcousticPortals.IsValidIndex(Index) ? AcousticPortals[Index] : nullptr;
	if (!IsValid(Portal))
	{
		return;
	}
	// The tick follows the rooms' activity, not the door: the closing rule does not apply.
	if (bTicking && Portal->GetCurrentState() == EAkAcousticPortalState::Closed)
	{
		Portal->OpenPortal();
	}
	else if (!bTicking && Portal->GetCurrentState() == EAkAcousticPortalState::Open)
	{
		Portal->ClosePortal();
	}
}

AAkAcousticPortal* AAudioManager::GetClosestRadudPortalToLocation(FVector WorldLocation) const
{
	AAkAcousticPortal* Closest = nullptr;
	float ClosestDistance = 0.f;
	for (AAkAcousticPortal* Portal : AcousticPortals)
	{
		if (!IsValid(Portal))
		{
			continue;
		}
		const FVector Location = Portal->GetRootComponent() != nullptr ? Portal->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		const float Distance = FVector::DistSquared(WorldLocation, Location);
		// The first valid portal is taken whatever its distance, so the starting value of 0 does
		// not matter. Distances stay squared, which keeps their order. With no valid portal the
		// result is null.
		if (Closest == nullptr || Distance < ClosestDistance)
		{
			Closest = Portal;
			ClosestDistance = Distance;
		}
	}
	return Closest;
}

// Adds one line of text per room with its volume, ambience and portals. A portal is counted for
// the rooms on both its sides, so the counts can add up to more than the number of portals.
void AAudioManager::DescribeRooms(TArray<FString>& OutLines) const
{
	const ULevelGenMapIngame* Map = GetRunningMap();
	for (int32 Room = 0; Room < RoomAmbienceStates.Num(); ++Room)
	{
		const FRoomAmbienceState& State = RoomAmbienceStates[Room];
		int32 Portals = 0;
		int32 Open = 0;
		for (const AAkAcousticPortal* Portal : AcousticPortals)
		{
			const int64 Id = IsValid(State.AkRoom) ? State.AkRoom->GetRoomID() : AkRoomId::NoBackgroundRoom;
			if (IsValid(Portal) && (Portal->GetFrontRoomID() == Id || Portal->GetBackRoomID() == Id))
			{
				++Portals;
				Open += Portal->GetCurrentState() == EAkAcousticPortalState::Open ? 1 : 0;
			}
		}
		OutLines.Add(FString::Printf(TEXT("Audio: room %d %s, volume %s, ambience %s, portals %d (%d open)"), Room, Map != nullptr ? *Map->GetRoomName(Room) : TEXT("<unknown>"),
			IsValid(State.AudioVolume) ? *State.AudioVolume->GetName() : TEXT("none"), State.bIsPlayingAmbienceSound ? TEXT("playing") : TEXT("stopped"), Portals, Open));
	}
}
