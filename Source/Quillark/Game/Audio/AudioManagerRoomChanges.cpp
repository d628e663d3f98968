// The audio manager follows the local player from room to room: the rooms' ambiences, their exit
// and enter events, music overrides and the listener's acoustic room; the fight as counts of the
// enemies in combat and the combat state.
#include "Game/Audio/AudioManager.h"

#include "AkAcousticPortal.h"
#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AkRoomComponent.h"
#include "AkZRNAudioDevice.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Audio/AmbienceTheme.h"
#include "Game/Audio/CorvainRoomAudioVolume.h"
#include "Game/Audio/MusicSelection.h"
#include "Game/Audio/RoomAudioAssets.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerState.h"

namespace AudioRoomChanges
{
	// Sent with a room's emitter as the game object, while the total below goes out with a null
	// actor and so is not tied to one emitter.
	const FName RoomEnemyCountParameter(TEXT("Ambience_RadudRoom_RoomEnemyCount"));
	const FName TotalEnemyCountParameter(TEXT("EnemyCount_Total"));

	// The themes hold their events as plain object pointers. Null, an object of another class and
	// one already marked for destruction all come out as null, so callers need a single test.
	UAkAudioEvent* EventOf(UObject* Object)
	{
		UAkAudioEvent* Event = Cast<UAkAudioEvent>(Object);
		return IsValid(Event) ? Event : nullptr;
	}

	// Cuts the prefix in place and ignores case: "bp_Frog_C" with "BP_" leaves "Frog_C". An empty
	// prefix or one found further inside the name changes nothing.
	void RemovePrefix(FString& Name, const FString& Prefix)
	{
		if (!Prefix.IsEmpty() && Name.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			Name.RightChopInline(Prefix.Len());
		}
	}
}

void AAudioManager::NotifyRoomCleared()
{
	TryPostEvent(RoomClearedEvent, this);
}

// Lets through only the local player's own room changes. The controller must already have its info
// entry, and the pawn of the reporting player state must be the local third-person character.
bool AAudioManager::AcceptRoomChange(const APlayerState* PlayerState)
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetWorld()->GetFirstPlayerController());
	if (PlayerState == nullptr || !IsValid(Controller) || GetLocalPlayerInfo(Controller) == nullptr)
	{
		return false;
	}
	const APlayerCharacter* Local = UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this);
	// The null test comes first because a player state without a pawn would otherwise match a
	// local character that does not exist yet.
	return Local != nullptr && Local == PlayerState->GetPawn();
}

// Handles one room change in a fixed order: ambiences, exit of the old room, entry of the new one,
// stinger, then music. Before the set-up is done it only stores the change and binds itself for
// the replay.
void AAudioManager::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	if (!AcceptRoomChange(PlayerState))
	{
		return;
	}
	// Stored before the readiness test, since SetUpRoomAmbiences broadcasts this field as the new
	// room when it replays the change.
	CurrentRoomIndex = NewRoomIndex;
	if (!bRoomAmbiencesSetUp)
	{
		// Replayed once, with the latest change, when the set-up is ready.
		pCachedPlayerState = PlayerState;
		PendingOldRoomIndex = OldRoomIndex;
		onPlayerChangedReady.AddUniqueDynamic(this, &AAudioManager::OnPlayerRoomChanged);
		return;
	}
	// The replay arrives through this same binding, so it is dropped here. Left bound, the next
	// set-up would replay an old change.
	onPlayerChangedReady.RemoveDynamic(this, &AAudioManager::OnPlayerRoomChanged);
	const ULevelGenMapIngame* Map = GetRunningMap();
	const FPlayerInfo* Info = GetLocalPlayerInfo(Cast<ACorvainPlayerController>(GetWorld()->GetFirstPlayerController()));
	if (Map == nullptr || Info == nullptr)
	{
		return;
	}
	// A negative index falls back to the room recorded by the last UpdateRoomAmbiences. That can
	// be -1 too, after ClearRoomAmbiences, which is why the calls below check the index
	// themselves.
	const int32 Room = NewRoomIndex >= 0 ? NewRoomIndex : Info->RoomIndex;
	if (FAkAudioDevice::Get() != nullptr)
	{
		UpdateRoomAmbienceSounds(*Map, Room, *Info);
	}
	// The exit has to come before the entry: it builds its event name from CurrentRoomName, which
	// PostRoomEntry overwrites.
	UMusicSelection* OldOverride = PostRoomExit(*Map, OldRoomIndex);
	UMusicSelection* NewOverride = PostRoomEntry(*Map, Room);
	TriggerReaperStinger(Room);
	ApplyMusicOverride(OldOverride, NewOverride, *Info);
}

// Keeps the ambience playing in the player's room and its neighbours and stops it elsewhere. With
// the player in room 4 next to 3 and 5, those three start if silent, and room 2 stops if it was
// playing. With Room at -1 nothing counts as near, so playing rooms are only stopped.
void AAudioManager::UpdateRoomAmbienceSounds(const ULevelGenMapIngame& Map, int32 Room, const FPlayerInfo& Info)
{
	ULevelGenMap& MapData = *Map.MapData;
	for (int32 K = 0; K < RoomAmbienceStates.Num(); ++K)
	{
		const ULevelGenRoomAttributes* Attributes = RoomAudioAssets::RoomAttributes(MapData, K);
		if (Attributes == nullptr)
		{
			continue;
		}
		FRoomAmbienceState& State = RoomAmbienceStates[K];
		UAmbienceTheme* const* Found = AmbienceThemeMap.Find(Attributes->AmbienceTheme);
		if (!IsValid(State.AudioVolume))
		{
			// A room without a volume has its parameters sent to the background emitter instead,
			// once on entry: AmbienceRoomIndex still holds the previous room until
			// UpdateRoomAmbiences writes it. The null state means no randomised values are sent.
			if (K == Room && Room != Info.AmbienceRoomIndex && Found == nullptr && IsValid(BackgroundAmbienceState.AudioVolume))
			{
				SetRoomParams(BackgroundAmbienceState.AudioVolume, nullptr, *Attributes);
			}
			continue;
		}
		const UAmbienceTheme* Theme = Found != nullptr && IsValid(*Found) ? *Found : nullptr;
		if (Theme == nullptr)
		{
			continue;
		}
		if (K == Room || (Room >= 0 && MapData.CheckIfRoomNeighbors(Room, K)))
		{
			// A room can stay a neighbour while the player walks on, and the flag keeps its start
			// event from being posted a second time. If StartRoomAmbience finds no usable events
			// the flag stays false and the next room change tries again.
			if (!State.bIsPlayingAmbienceSound)
			{
				UE_LOG(LogAudioManager, Log, TEXT("room ambience %s in room %d (%s)"), *Theme->GetName(), K, *Map.GetRoomName(K));
				StartRoomAmbience(State, *Theme);
				SetRoomParams(State.AudioVolume, &State, *Attributes);
				SetRoomEnemyCount(State.AudioVolume, K);
			}
			continue;
		}
		if (State.bIsPlayingAmbienceSound)
		{
			// The stop must belong to the start that was posted, so the choice follows the flag
			// stored by StartRoomAmbience and not the present biome.
			UAkAudioEvent* Stop = AudioRoomChanges::EventOf(State.bIsPlayingTimeTravelVariant ? Theme->ExteriorSoundStop_TTVariantObj : Theme->ExteriorSoundStopObj);
			if (Stop != nullptr)
			{
				// The device is used without a test because OnPlayerRoomChanged calls this method
				// only when there is one.
				FAkAudioDevice::Get()->PostEvent(Stop, State.AudioVolume);
				State.bIsPlayingAmbienceSound = false;
				UE_LOG(LogAudioManager, Log, TEXT("room ambience %s in room %d (%s) stopped"), *Theme->GetName(), K, *Map.GetRoomName(K));
			}
		}
	}
}

// Prefers the time travel variant when the theme's variant biome is the current one, and otherwise
// takes the normal ambience. Either is started only if its stop event is loaded as well, or the
// sound could not be ended later. Returns false when neither pair is complete.
bool AAudioManager::StartRoomAmbience(FRoomAmbienceState& State, const UAmbienceTheme& Theme)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAkAudioEvent* VariantStart = AudioRoomChanges::EventOf(Theme.ExteriorSound_TTVariantObj);
	if (Device != nullptr && IsTimeTravelTheme(Theme.TimeTravelBiome) && VariantStart != nullptr && AudioRoomChanges::EventOf(Theme.ExteriorSoundStop_TTVariantObj) != nullptr)
	{
		Device->PostEvent(VariantStart, State.AudioVolume);
		State.bIsPlayingAmbienceSound = true;
		State.bIsPlayingTimeTravelVariant = true;
		return true;
	}
	UAkAudioEvent* Start = AudioRoomChanges::EventOf(Theme.ExteriorSoundObj);
	if (Device != nullptr && Start != nullptr && AudioRoomChanges::EventOf(Theme.ExteriorSoundStopObj) != nullptr)
	{
		Device->PostEvent(Start, State.AudioVolume);
		State.bIsPlayingAmbienceSound = true;
		State.bIsPlayingTimeTravelVariant = false;
		return true;
	}
	return false;
}

// Sends the state's randomised values first and the room's fixed ones second, so a fixed value
// wins where both use the same name. The interpolation time of 0 applies them at once.
void AAudioManager::SetRoomParams(AActor* Emitter, const FRoomAmbienceState* State, const ULevelGenRoomAttributes& Attributes)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr || !IsValid(Emitter))
	{
		return;
	}
	if (State != nullptr)
	{
		for (const TPair<FName, float>& Param : State->RandomisedRoomParams)
		{
			Device->SetRTPCValue(Param.Key, Param.Value, 0, Emitter);
		}
	}
	for (const FRoomAudioParam& Param : Attributes.AudioParams)
	{
		Device->SetRTPCValue(Param.RTPCName, Param.Value, 0, Emitter);
	}
}

void AAudioManager::SetRoomEnemyCount(AActor* Emitter, int32 Room)
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (IsValid(Enemies) && Device != nullptr)
	{
		// Enemies still waiting to spawn count too: 2 present and 3 unspawned send 5.
		Device->SetRTPCValue(AudioRoomChanges::RoomEnemyCountParameter, float(Enemies->GetEnemiesInRoomCount(Room) + Enemies->GetNumberOfUnspawnedEnemiesInRoom(Room)), 0, Emitter);
	}
}

// Falls back from the room's own volume to the background volume and then to the manager itself,
// so callers always get an actor to post on.
AActor* AAudioManager::RoomEmitter(int32 Room)
{
	if (RoomAmbienceStates.IsValidIndex(Room) && IsValid(RoomAmbienceStates[Room].AudioVolume))
	{
		return RoomAmbienceStates[Room].AudioVolume;
	}
	return IsValid(BackgroundAmbienceState.AudioVolume) ? static_cast<AActor*>(BackgroundAmbienceState.AudioVolume) : this;
}

// Posts the exit sounds and returns the music override of the room left, or null, for
// ApplyMusicOverride to remove.
UMusicSelection* AAudioManager::PostRoomExit(const ULevelGenMapIngame& Map, int32 OldRoomIndex)
{
	int32 Exit = -1;
	// An unusable old index is replaced by the room of the last exit: -1 after an exit from room 3
	// means room 3 again. That remembered index can come from an earlier map, so it is checked
	// against the present one as well.
	if (RoomAmbienceStates.IsValidIndex(OldRoomIndex))
	{
		Exit = OldRoomIndex;
	}
	else if (RoomAmbienceStates.IsValidIndex(LastExitRoomIndex) && Map.MapData->Rooms.IsValidIndex(LastExitRoomIndex))
	{
		Exit = LastExitRoomIndex;
	}
	if (Exit == -1)
	{
		return nullptr;
	}
	LastExitRoomIndex = Exit;
	const ULevelGenRoomAttributes* Attributes = RoomAudioAssets::RoomAttributes(*Map.MapData, Exit);
	if (Attributes == nullptr)
	{
		return nullptr;
	}
	UMusicSelection* const* Override = MusicOverrideMap.Find(Attributes->MusicOverride);
	AActor* Emitter = RoomEmitter(Exit);
	TryPostEvent(Attributes->ExitAudio, Emitter);
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		// The room entered last is the one being left.
		Device->PostEvent(CurrentRoomName + TEXT("_Exit"), Emitter);
	}
	return Override != nullptr ? *Override : nullptr;
}

// Makes Room the current one, posts its enter sounds and returns its music override. A room out of
// range or without attributes changes nothing and returns null, so ApplyMusicOverride then drops
// the old room's music.
UMusicSelection* AAudioManager::PostRoomEntry(const ULevelGenMapIngame& Map, int32 Room)
{
	const ULevelGenRoomAttributes* Attributes = RoomAmbienceStates.IsValidIndex(Room) ? RoomAudioAssets::RoomAttributes(*Map.MapData, Room) : nullptr;
	if (Attributes == nullptr)
	{
		return nullptr;
	}
	CurrentRoomType = Attributes->RoomType;
	CurrentRoomName = Map.MapData->Rooms[Room].Room->RoomName;
	OnRadudRoomChanged(CurrentRoomName);
	UMusicSelection* const* Override = MusicOverrideMap.Find(Attributes->MusicOverride);
	AActor* Emitter = RoomEmitter(Room);
	TryPostEvent(Attributes->EnterAudio, Emitter);
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		// Set ahead of the enter event so that a sound started by it already finds this room's
		// count on the emitter.
		SetRoomEnemyCount(Emitter, Room);
		// Posted by name: a room called "Cave" posts "Cave_Enter", and PostRoomExit later builds
		// "Cave_Exit" from the same field.
		Device->PostEvent(CurrentRoomName + TEXT("_Enter"), Emitter);
		// Together these flags tell PostDeferredRoomEnter that the enter event for this change has
		// already gone out.
		bListenerRoomEnterPending = false;
		bRoomEnterEventPosted = true;
	}
	return Override != nullptr ? *Override : nullptr;
}

// Moves the music source to the portal on the way to the shop. ClosestDoorIndexToShop is filled
// only for swamp maps outside challenge mode and holds -1 for the shop room itself, so elsewhere
// this returns early.
void AAudioManager::TriggerReaperStinger(int32 Room)
{
	const int32 PortalIndex = ClosestDoorIndexToShop.IsValidIndex(Room) ? ClosestDoorIndexToShop[Room] : INDEX_NONE;
	const AAkAcousticPortal* Portal = AcousticPortals.IsValidIndex(PortalIndex) ? AcousticPortals[PortalIndex] : nullptr;
	if (Portal == nullptr)
	{
		return;
	}
	const FVector Location = Portal->GetRootComponent() != nullptr ? Portal->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
	MusicPlayback->SetWorldLocation(Location);
	const APlayerController* Controller = GetWorld()->GetFirstPlayerController();
	const APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	// Both sides are squared to save the root. If the minimum were 2000, a pawn 2500 away would
	// compare 6250000 with 4000000 and trigger the stinger.
	if (Pawn != nullptr && FVector::DistSquared(Pawn->GetActorLocation(), Location) > FMath::Square(MusicReaperEventMinDistance))
	{
		onSwampReaperMusicStingerTriggered.Broadcast();
	}
}

void AAudioManager::ApplyMusicOverride(UMusicSelection* OldOverride, UMusicSelection* NewOverride, const FPlayerInfo& Info)
{
	// Two rooms that share an override leave the music alone, so it plays on across the door. Two
	// rooms without one end here as well.
	if (OldOverride == NewOverride)
	{
		return;
	}
	if (OldOverride != nullptr)
	{
		RemoveMusicElement(this, OldOverride);
	}
	if (NewOverride == nullptr)
	{
		return;
	}
	AddMusicElement(this, NewOverride);
	// The fight's music stays above a room's.
	if (IsValid(CombatMusic) && Info.bInCombat)
	{
		RemoveMusicElement(this, CombatMusic);
		AddMusicElement(this, CombatMusic);
	}
}

// Settles the room index, then updates combat, the listener's room and any enter event still owed,
// and last records the room in the player's info. OnPlayerRoomChanged posts the sounds of a
// change; this only keeps the state current.
void AAudioManager::UpdateRoomAmbiences(APawn* Pawn, ACorvainPlayerController* Controller)
{
	// Without the rooms (a single room, an arena) the player explores.
	CurrentGameplayType = EAudioGameplayType::Explore;
	FPlayerInfo* Info = GetLocalPlayerInfo(Controller);
	if (Info == nullptr || !bRoomAmbiencesSetUp || GetRunningMap() == nullptr)
	{
		return;
	}
	int32 Room = CurrentRoomIndex;
	if (Room < 0)
	{
		// Written back to CurrentRoomIndex, so the lookup is repeated only while it still gives a
		// negative index.
		Room = CurrentRoomIndex = UCorvainGameplayStatics::GetLocalPlayerRoomIndex(this);
	}
	if (Room < 0)
	{
		Room = Info->RoomIndex;
	}
	UpdateCombatState(Room, *Info);
	if (bBackgroundAmbienceReady || bRoomAmbiencesSetUp)
	{
		UpdateListenerRoom();
	}
	// Has to follow UpdateListenerRoom, which raises the pending flag and sets the name compared
	// here.
	PostDeferredRoomEnter(Room);
	Info->RoomIndex = Room;
	// UpdateEnemyCounts waits for this to leave -1, and UpdateRoomAmbienceSounds compares against
	// it to recognise a newly entered room.
	Info->AmbienceRoomIndex = Room;
}

// Acts only when the listener's room differs from the remembered one, so the broadcast goes out
// once per change and not on each call.
void AAudioManager::UpdateListenerRoom()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAkComponent* Listener = Device != nullptr ? Device->GetSpatialAudioListener() : nullptr;
	if (!IsValid(Listener) || Listener->GetCurrentRoom() == currentListenerRoom)
	{
		return;
	}
	Listener->UpdateSpatialAudioRoomImmediate();
	// Read again because the forced update above may have given another room than the one
	// compared. A null result is stored too, so coming back to the earlier room counts as a
	// change.
	currentListenerRoom = Listener->GetCurrentRoom();
	if (!IsValid(currentListenerRoom))
	{
		return;
	}
	currentListenerRoom->InvokeBecameActiveListenerEnvironment();
	const FString AuxBusName = currentListenerRoom->GetAuxBusName();
	bListenerRoomEnterPending = true;
	ActiveListenerRoomName = currentListenerRoom->GetName();
	onActiveListenerChangedDelegate.Broadcast(ActiveListenerRoomName, AuxBusName);
}

// Posts the enter event late, once the listener's acoustic room has caught up with the player's
// room, unless PostRoomEntry has already posted it.
void AAudioManager::PostDeferredRoomEnter(int32 Room)
{
	if (!bListenerRoomEnterPending || !RoomAmbienceStates.IsValidIndex(Room) || RoomAmbienceStates[Room].AudioVolume == nullptr)
	{
		return;
	}
	ACorvainRoomAudioVolume* Volume = RoomAmbienceStates[Room].AudioVolume;
	if (!ActiveListenerRoomName.Equals(Volume->GetName(), ESearchCase::IgnoreCase))
	{
		// The listener is still in another room. The request stays pending and the posted flag is
		// cleared, so a later call can post the event when the names agree.
		bRoomEnterEventPosted = false;
		return;
	}
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (bRoomEnterEventPosted || Device == nullptr)
	{
		return;
	}
	Device->PostEvent(ActiveListenerRoomName + TEXT("_Enter"), RoomEmitter(Room));
	bListenerRoomEnterPending = false;
}

// Derives combat from the enemy manager's threat level and acts only when it changes, so one added
// combat track is matched by one removal. Without an enemy manager the threat is 0.
void AAudioManager::UpdateCombatState(int32 Room, FPlayerInfo& Info)
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	const int32 ThreatLevel = IsValid(Enemies) ? Enemies->GetCurrentAudioThreatLevel() : 0;
	if (ThreatLevel != LoggedThreatLevel)
	{
		LoggedThreatLevel = ThreatLevel;
		UE_LOG(LogAudioManager, Log, TEXT("threat level %d"), ThreatLevel);
	}
	// Both parts are needed: threat 1 in room 2 is combat, threat 3 with room -1 is not.
	const bool bInCombat = Room != -1 && ThreatLevel > 0;
	const bool bWasInCombat = Info.bInCombat;
	if (bInCombat != bWasInCombat)
	{
		if (IsValid(CombatMusic))
		{
			if (bInCombat)
			{
				AddMusicElement(this, CombatMusic);
			}
			else
			{
				RemoveMusicElement(this, CombatMusic);
			}
		}
		FAkAudioDevice* Device = FAkAudioDevice::Get();
		if (ZRNAudio::FAkZRNAudioDevice* Extension = Device != nullptr ? Device->GetZRNDevice() : nullptr)
		{
			// Reflections cost the sound engine most while a fight fills the room.
			Extension->ActivateReflections(!bInCombat);
		}
	}
	Info.bInCombat = bInCombat;
	CurrentGameplayType = bInCombat ? EAudioGameplayType::Combat : EAudioGameplayType::Explore;
}

void AAudioManager::RemoveBiomeSpecificName(FString& Name) const
{
	// The prefixes are tried in list order on the name as already shortened, so more than one can
	// come off and the order of the list matters.
	for (const FString& Prefix : BiomeBPSpecifierNames)
	{
		AudioRoomChanges::RemovePrefix(Name, Prefix);
	}
}

// Builds the parameter name once per class and caches it. With "SW_" among the biome prefixes,
// "BP_SW_Frog_C" becomes "EnemyCount_Frog". The reference points into the map, so use it before
// another name is added.
const FString& AAudioManager::EnemyCountRTPCName(FName ClassName)
{
	if (const FString* Known = EnemyCountRTPCNames.Find(ClassName))
	{
		return *Known;
	}
	FString Name = ClassName.ToString();
	// Has to come off first, because the biome prefixes are matched only at the start of the name.
	AudioRoomChanges::RemovePrefix(Name, TEXT("BP_"));
	RemoveBiomeSpecificName(Name);
	if (Name.EndsWith(TEXT("_C"), ESearchCase::IgnoreCase))
	{
		Name.LeftChopInline(2);
	}
	return EnemyCountRTPCNames.Add(ClassName, TEXT("EnemyCount_") + Name);
}

// Counts the enemies in combat by class and sends only the values that differ from those sent
// before. EnemyCounts keeps the last counts, CountScratch the new ones.
void AAudioManager::UpdateEnemyCounts()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Outside single-room play the counts wait until the local player has a tracked room.
	// Returning here leaves the earlier values as they are.
	if (IsValid(Biomes) && Biomes->GetBootMode() != EBootMode::SingleRoomPIE)
	{
		const FPlayerInfo* Local = GetLocalPlayerInfo(Cast<ACorvainPlayerController>(GetWorld()->GetFirstPlayerController()));
		if (Local == nullptr || Local->AmbienceRoomIndex == -1)
		{
			return;
		}
	}
	CountScratch.Reset();
	int32 Total = 0;
	if (AEnemyManager* Enemies = AEnemyManager::Get(this); IsValid(Enemies))
	{
		for (AEnemyBase* Enemy : Enemies->GetEnemies())
		{
			if (!IsValid(Enemy) || Enemies->GetAudioThreatForEnemy(Enemy) <= 0.f)
			{
				continue;
			}
			const UHealthComponent* Health = Enemy->GetHealthComponent();
			// Compares by the order of the enum, so states after EAS_InCombat count as well.
			// Reordering its values would change who is counted.
			if (Health == nullptr || !Health->IsAlive() || Enemy->GetCurrentEnemyStatus().AggressionState < uint8(EAggressionState::EAS_InCombat))
			{
				continue;
			}
			// A new class starts at 0 and is raised to 1 here. Enemies of one class share an
			// entry.
			++CountScratch.FindOrAdd(Enemy->GetClass()->GetFName());
			++Total;
		}
	}
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Total != TotalEnemyCount)
	{
		TotalEnemyCount = Total;
		if (Device != nullptr)
		{
			Device->SetRTPCValue(AudioRoomChanges::TotalEnemyCountParameter, float(Total), 0, nullptr);
		}
	}
	// Classes with no fighter left are set to 0 and forgotten, or the sound engine would keep
	// their last count. From A 2 and B 1 to A 3, B is sent 0 here and A is sent 3 by the loop
	// below.
	for (auto It = EnemyCounts.CreateIterator(); It; ++It)
	{
		const FString* Parameter = EnemyCountRTPCNames.Find(It->Key);
		if (!CountScratch.Contains(It->Key) && Parameter != nullptr)
		{
			if (Device != nullptr)
			{
				Device->SetRTPCValue(FName(**Parameter), 0.f, 0, nullptr);
			}
			It.RemoveCurrent();
		}
	}
	for (const TPair<FName, int32>& Count : CountScratch)
	{
		if (const int32* Sent = EnemyCounts.Find(Count.Key); Sent != nullptr && *Sent == Count.Value)
		{
			continue;
		}
		EnemyCounts.Add(Count.Key, Count.Value);
		const FString& Parameter = EnemyCountRTPCName(Count.Key);
		if (Device != nullptr)
		{
			Device->SetRTPCValue(FName(*Parameter), float(Count.Value), 0, nullptr);
		}
	}
}

// Needs the volumes and AmbienceThemeMap still in place, so it has to run before
// ClearRoomAmbiences, which empties both. The volumes themselves are left standing.
void AAudioManager::StopRoomAmbiences()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	const ULevelGenMapIngame* Map = GetRunningMap();
	if (Map != nullptr && Device != nullptr)
	{
		for (int32 Room = 0; Room < RoomAmbienceStates.Num(); ++Room)
		{
			FRoomAmbienceState& State = RoomAmbienceStates[Room];
			const ULevelGenRoomAttributes* Attributes = RoomAudioAssets::RoomAttributes(*Map->MapData, Room);
			UAmbienceTheme* const* Theme = Attributes != nullptr ? AmbienceThemeMap.Find(Attributes->AmbienceTheme) : nullptr;
			if (!IsValid(State.AudioVolume) || Theme == nullptr || !IsValid(*Theme) || !State.bIsPlayingAmbienceSound)
			{
				continue;
			}
			// A playing variant is ended by its own stop event, with the normal stop as the
			// fallback when that one is not loaded.
			UAkAudioEvent* Variant = State.bIsPlayingTimeTravelVariant ? AudioRoomChanges::EventOf((*Theme)->ExteriorSoundStop_TTVariantObj) : nullptr;
			UAkAudioEvent* Stop = Variant != nullptr ? Variant : AudioRoomChanges::EventOf((*Theme)->ExteriorSoundStopObj);
			if (Stop != nullptr)
			{
				Device->PostEvent(Stop, State.AudioVolume);
				State.bIsPlayingAmbienceSound = false;
				State.bIsPlayingTimeTravelVariant = false;
			}
		}
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	// The background has no room index, so its theme is found through the attributes listed for
	// the current biome.
	ULevelGenRoomAttributes* const* Background = IsValid(Biomes) ? BackgroundRoomAttributes.Find(Biomes->GetCurrentBiome()) : nullptr;
	UAmbienceTheme* const* Theme = Background != nullptr && IsValid(*Background) ? AmbienceThemeMap.Find((*Background)->AmbienceTheme) : nullptr;
	if (Device != nullptr && IsValid(BackgroundAmbienceState.AudioVolume) && BackgroundAmbienceState.bIsPlayingAmbienceSound && Theme != nullptr && IsValid(*Theme)
		&& AudioRoomChanges::EventOf((*Theme)->ExteriorSoundObj) != nullptr && AudioRoomChanges::EventOf((*Theme)->ExteriorSoundStopObj) != nullptr)
	{
		Device->PostEvent(AudioRoomChanges::EventOf((*Theme)->ExteriorSoundStopObj), BackgroundAmbienceState.AudioVolume);
		BackgroundAmbienceState.bIsPlayingAmbienceSound = false;
	}
}
