// Suspend and resume's creation of resume points.
#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainOnlineSessionClient.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"

using namespace SuspendAndResumeConsoleVariables;

namespace
{
	// A hit this recent still counts as a fight.
	constexpr float RecentDamageSeconds = 4.0f;

	// Gathers refusals into one result. It holds a reference, so the const Add can still write,
	// and the result must outlive it.
	struct FReasons
	{
		FResumePointCreationResult& Result;

		// Can only turn success off, so the order of the checks does not affect the verdict. Both
		// arguments are evaluated before the call even when the check passes, so a caller must
		// guard its own pointers.
		void Add(bool bFails, const FString& Reason) const
		{
			if (bFails)
			{
				Result.bSuccess = false;
				Result.FailureReasons.Add(Reason);
			}
		}
	};

	// A missing instance, or a session client of another class, counts as not disconnecting,
	// because the cast then gives null.
	bool IsOnlineSessionDisconnecting(const UCorvainGameInstance* Instance)
	{
		const UCorvainOnlineSessionClient* Session = Instance != nullptr ? Cast<UCorvainOnlineSessionClient>(Instance->GetOnlineSession()) : nullptr;
		return Session != nullptr && Session->IsDisconnecting();
	}

	// The character's own reasons: fights, hazards, health, cinematics, movement, safe location, tags.
	void AddCharacterReasons(const FReasons& Reasons, const APlayerCharacter& Character, const UWorld* World)
	{
		if (const AEnemyManager* Enemies = AEnemyManager::Get(&Character))
		{
			Reasons.Add(Enemies->HasAggroedEnemiesInRange(const_cast<APlayerCharacter*>(&Character), Read(CVarCombatRange), 1), TEXT("Combat"));
			Reasons.Add(const_cast<AEnemyManager*>(Enemies)->IsNonEnemyThreatAggroed(), TEXT("Hazard"));
		}
		else
		{
			// With no manager to ask, combat and hazards cannot be ruled out, so the point is
			// refused.
			Reasons.Add(true, TEXT("NoEnemyMgr"));
		}
		const UHealthComponent* Health = Character.GetHealthComponent();
		Reasons.Add(!Health->IsAlive(), TEXT("Dead"));
		// A last-hit time below 0 is no hit at all (a level just started).
		const bool bRecentHit = World != nullptr && Health->GetLastHitTime() >= 0.f && World->GetTimeSeconds() - Health->GetLastHitTime() < RecentDamageSeconds;
		// A hit at 10.0 s still refuses at 13.5 s (3.5 is under 4) and no longer does at 14.0 s.
		// Damage over time refuses however old the last hit is.
		Reasons.Add(Health->IsTakingDamageOverTime() || bRecentHit, TEXT("Dmg"));
		Reasons.Add(Character.IsInCinematicMode(), TEXT("Cine"));
		const UCharacterMovementComponent* Movement = Character.GetCharacterMovement();
		Reasons.Add(Movement == nullptr, TEXT("NoCharMove"));
		// Walking is the one mode that passes. Falling, swimming, flying and the rest refuse, with
		// the mode's own name as the reason; a null component was already reported just above.
		if (Movement != nullptr && Movement->MovementMode != MOVE_Walking)
		{
			Reasons.Add(true, ZRNUEnumToString(Movement->MovementMode.GetValue()));
		}
		const USafeLocationComponent* SafeLocation = Character.SafeLocationComponent;
		Reasons.Add(!IsValid(SafeLocation), TEXT("NoSafeLocComp"));
		if (IsValid(SafeLocation))
		{
			Reasons.Add(!SafeLocation->HasSafeLocation(), TEXT("NoSafeLocSet"));
			const float MaxDistance = Read(CVarMaxSafeLocationDistance);
			// Comparing squares avoids a root: with a limit of 500, a player 400 units away gives
			// 160000 against 250000 and passes. The test also runs when no safe location is set,
			// so both reasons can appear together.
			Reasons.Add(FVector::DistSquared(Character.GetActorLocation(), SafeLocation->GetSafeLocation()) > MaxDistance * MaxDistance, TEXT("SafeLocFar"));
		}
		Reasons.Add(Character.HasMatchingGameplayTagByName(TEXT("Status.BlockSuspendPointCreation")), TEXT("GameplayTag"));
	}

	// One locked room is enough to refuse, whichever player stands in it, not just the local one.
	bool IsAnyPlayerRoomOnLockdown(const UProgressManager& Progress)
	{
		for (const TPair<int32, int32>& Entry : Progress.PlayerIdToRoomIndex)
		{
			if (Progress.IsRoomLockeddown(Entry.Value))
			{
				return true;
			}
		}
		return false;
	}
}

// A block is identified by its source and holder together. Adding the same pair twice keeps one
// entry, so a single RemoveSavingBlock lifts it; there is no counting. A null source or holder is
// ignored.
void USuspendAndResume::AddSavingBlock(const UObject* Source, const UObject* Holder)
{
	const bool bHeld = SavingBlocks.ContainsByPredicate([Source, Holder](const FSavingBlock& Block) { return Block.Source == Source && Block.Holder == Holder; });
	if (!bHeld && Source != nullptr && Holder != nullptr)
	{
		SavingBlocks.Add({Source, Holder});
	}
}

void USuspendAndResume::RemoveSavingBlock(const UObject* Source, const UObject* Holder)
{
	SavingBlocks.RemoveAll([Source, Holder](const FSavingBlock& Block) { return Block.Source == Source && Block.Holder == Holder; });
}

// A listed block counts only while both its source and its holder are still valid, so a holder
// that goes away stops blocking without a matching remove. bSavingBlocked is a separate switch
// that blocks regardless of the list.
bool USuspendAndResume::IsSavingBlocked() const
{
	return bSavingBlocked || SavingBlocks.ContainsByPredicate([](const FSavingBlock& Block) { return Block.Source.IsValid() && Block.Holder.IsValid(); });
}

// Runs every check that its pointers allow instead of stopping at the first failure, so
// FailureReasons lists all that stands in the way at this moment. Since nothing returns early,
// each later step has to guard against the null world, instance or manager that an earlier step
// reported. It changes no state and can be asked repeatedly.
FResumePointCreationResult USuspendAndResume::CanResumePointBeCreated() const
{
	FResumePointCreationResult Result;
	Result.bSuccess = true;
	const FReasons Reasons{Result};
	UCorvainGameInstance* Instance = GetInstance();
	UWorld* World = GetRunWorld();
	const UBiomeManager* Biomes = UBiomeManager::Get(World);
	Reasons.Add(bResumingRestorePoint, TEXT("Resuming"));
	Reasons.Add(bSuspendDataInvalidated, TEXT("Background"));
	Reasons.Add(IsSavingBlocked(), TEXT("Saving Manually Blocked"));
	Reasons.Add(Instance == nullptr || !IsValid(Instance->SaveGame), TEXT("NoSave"));
	Reasons.Add(!IsValid(Biomes), TEXT("NoBiomeManager"));
	Reasons.Add(!IsValid(ACorvainGameState::Get(World)), TEXT("NoGameState"));
	// A missing manager is treated as Incomplete, so it yields two reasons: NoBiomeManager and the
	// biome state.
	const EBiomeState BiomeState = IsValid(Biomes) ? Biomes->GetCurrentBiomeState() : EBiomeState::Incomplete;
	Reasons.Add(BiomeState != EBiomeState::Running, FString::Printf(TEXT("Biome%s"), *ZRNUEnumToString(BiomeState)));
	if (UCorvainMultiplayerStatics::IsMultiplayerClient(World))
	{
		Reasons.Add(true, TEXT("MPClient"));
	}
	else
	{
		// Reached only when this machine is not a client; a host or offline game is refused just
		// while its session is closing.
		Reasons.Add(IsOnlineSessionDisconnecting(Instance), TEXT("MPClient disconnecting"));
	}
	Reasons.Add(World != nullptr && UCorvainGameplayStatics::IsTimelessTowerMode(World), TEXT("Tower"));
	// This asks about any player, whereas AddCharacterReasons asks about the local character, so
	// "Dead" can be listed twice.
	Reasons.Add(World == nullptr || !UCorvainGameplayStatics::AnyPlayersAlive(World, nullptr), TEXT("Dead"));
	APlayerController* First = World != nullptr ? UCorvainGameplayStatics::GetLocalPlayerController(World, 0) : nullptr;
	Reasons.Add(First == nullptr, TEXT("NoController"));
	if (First != nullptr)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(First);
		Reasons.Add(!IsValid(Controller), TEXT("WrongController"));
		Reasons.Add(IsValid(Controller) && Controller->IsInFirstPerson(), TEXT("1stPerson"));
		const APlayerCharacter* Character = Cast<APlayerCharacter>(First->GetPawn());
		Reasons.Add(!IsValid(Character), TEXT("NoChar"));
		if (IsValid(Character))
		{
			AddCharacterReasons(Reasons, *Character, World);
		}
	}
	Reasons.Add(World != nullptr && UCorvainGameplayStatics::IsChallengeMode(World), TEXT("Challenge"));
	if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(Instance))
	{
		const ESocialMultiplayerState State = Social->GetMultiplayerState();
		// Only the two settled states pass; every other multiplayer state refuses. Without a
		// social manager no reason is added.
		Reasons.Add(State != ESocialMultiplayerState::Offline && State != ESocialMultiplayerState::Online, TEXT("MPState"));
	}
	const UProgressManager* Progress = UProgressManager::Get(World);
	Reasons.Add(!IsValid(Progress), TEXT("NoProgressMgr"));
	Reasons.Add(IsValid(Progress) && IsAnyPlayerRoomOnLockdown(*Progress), TEXT("Lockdown"));
	return Result;
}

// Checks first and saves only when nothing refuses; on refusal the stored point is left untouched
// and the caller gets the reasons.
FResumePointCreationResult USuspendAndResume::CreateResumePoint()
{
	FResumePointCreationResult Result = CanResumePointBeCreated();
	if (Result.bSuccess)
	{
		SaveSuspendData();
		if (USusResSaveGame* Payload = GetPayload())
		{
			// Stamped here because FillPayload does not set this field, and after the save because
			// SaveSuspendData clears the old data before it writes.
			Payload->SuspendAndResumeData.ResumePointCreationTime = FDateTime::Now();
			UE_LOG(LogQuillark, Log, TEXT("SuspendAndResume: resume point %d made: %s"), Payload->PayloadSequence, *DescribePayload(*Payload));
		}
	}
	return Result;
}

// Replaces the current resume point in memory: old data cleared, a new number taken, the marker
// stamped, then the payload filled. It makes only the biome check itself; the full set of
// conditions is CanResumePointBeCreated's, which CreateResumePoint runs beforehand.
void USuspendAndResume::SaveSuspendData()
{
	const UBiomeManager* Biomes = UBiomeManager::Get(GetRunWorld());
	if (!IsValid(Biomes) || Biomes->GetCurrentBiomeState() != EBiomeState::Running)
	{
		return;
	}
	bSavingSuspendData = true;
	USusResSaveGame* Payload = GetPayload();
	USusResValidSaveGame* Marker = GetMarker();
	ClearSuspendData();
	// One number goes into both objects. IsSuspendDataUsable and FindIntegrityFault compare the
	// two, so numbering them separately would make every point look mismatched.
	const int32 Sequence = Journal.TakeNextSequence();
	if (Marker != nullptr)
	{
		Marker->SusResSaveVersion = Marker->CurrentSusResSaveVersion;
		// This validates the point in memory. Whether the marker may reach the disk is a separate
		// question, answered by FSuspendDataJournal::CanWriteMarker from the sequence set below.
		Marker->bSuspendAndResumeDataValid = true;
		Marker->PayloadSequence = Sequence;
		Marker->MarkAsDirty(ESavePriority::High);
	}
	if (Payload != nullptr)
	{
		Payload->PayloadSequence = Sequence;
		FillPayload(*Payload);
	}
	bSavingSuspendData = false;
}

// Collects each system's state into the payload. A system that is absent is skipped, and its
// section stays as ClearSuspendData left it, so a new section needs its own null check here and a
// matching load step if a resume is to apply it.
void USuspendAndResume::FillPayload(USusResSaveGame& Payload)
{
	FSuspendAndResumeData& Data = Payload.SuspendAndResumeData;
	UWorld* World = GetRunWorld();
	if (const UProgressManager* Progress = UProgressManager::Get(World))
	{
		Progress->WriteSaveData(Data.ProgressManagerData);
	}
	UMasterOverseer* Overseer = UMasterOverseer::Get(World);
	if (IsValid(Overseer))
	{
		for (const FRoomPersistenceData& Room : Overseer->GetBiomeData(UMasterOverseer::GetActiveBiome(World)).RoomPersistenceDatas)
		{
			// Rooms without a selector add no entry, so the map can hold fewer rooms than the
			// biome data does.
			if (ULevelGenRoomSublevelSelector* Selector = Overseer->GetRoomSublevelSelector(Room.RoomIndex))
			{
				Selector->SaveSublevelSelectorDataToSaveGame(Data.SublevelSelectorData);
			}
		}
		Overseer->SavePersistenceDataToSaveGame(Data.PersistenceBiomeData, Data.LevelGenMapData.LocatorSpawnExclusions);
	}
	Data.BiomeTransitionData = UBiomeTransitionManager::MakeTransitionSaveData(World);
	HandlePlayerDataSave(World, Data.PlayerStateData);
	if (const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(World))
	{
		Activation->SaveRoomActivationData(Data.RadudRoomActivationData);
	}
	FillDoorSpecialCases(Payload);
	if (const UHouseManager* House = UHouseManager::Get(World))
	{
		Data.HouseData = House->GetHouseData();
	}
	if (UCorvainGameInstance* Instance = GetInstance())
	{
		Data.CycleFlags = Instance->GetCycleFlags();
	}
	if (const USocialGhostManager* Ghosts = USocialGhostManager::Get(GetInstance()))
	{
		Ghosts->SaveGhostData(Data.SocialGhostManagerData);
	}
}

// Records Radud-spawned doors that have no room tracker. The key is the door's spawn position, not
// its current one, so a door that has moved keeps its key; two doors spawned at exactly the same
// point would share one entry, the later replacing the earlier.
void USuspendAndResume::FillDoorSpecialCases(USusResSaveGame& Payload) const
{
	UWorld* World = GetRunWorld();
	if (World == nullptr || !IsValid(UMasterOverseer::Get(World)))
	{
		return;
	}
	TMap<FVector, FDespawnedActorInfo>& Doors = Payload.SuspendAndResumeData.LevelGenMapData.DoorSpecialCaseSuspendSerializations;
	for (TActorIterator<ADoor> It(World); It; ++It)
	{
		UDespawnableActorComponent* Despawnable = It->FindComponentByClass<UDespawnableActorComponent>();
		if (It->FindComponentByClass<URoomTrackerComponent>() != nullptr || Despawnable == nullptr || !Despawnable->IsSpawnedByRadud())
		{
			continue;
		}
		Doors.Add(Despawnable->GetRadudSpawnTransform().GetTranslation(), Despawnable->GenerateRespawnInfo());
	}
}

// Decides whether a save should carry a resume point at all, from the mode, the session and the
// way the level was opened. Passing conditions such as combat or a jump are left to
// CanResumePointBeCreated.
bool USuspendAndResume::ShouldCreateResumePointDuringSaving() const
{
	UBiomeManager* Biomes = UBiomeManager::Get(GetRunWorld());
	UWorld* World = GetRunWorld();
	if (!Read(CVarSaveParity) || bSuspendDataInvalidated || !IsValid(Biomes) || Biomes->GetBootMode() == EBootMode::SingleRoomPIE
		|| UCorvainMultiplayerStatics::IsMultiplayerClient(World) || IsOnlineSessionDisconnecting(GetInstance()))
	{
		return false;
	}
	const FWorldContext* Context = GEngine != nullptr && World != nullptr ? GEngine->GetWorldContextFromWorld(World) : nullptr;
	// A level opened with the ReturningFromMP option makes no point while saving. If no world
	// context is found the URL cannot be checked, and the answer is true.
	return Context == nullptr || !Context->LastURL.ToString().Contains(TEXT("?ReturningFromMP"), ESearchCase::IgnoreCase);
}

// Holds a save back while a resume point is wanted but cannot be made yet. For example, with a
// valid marker and the player in mid-air, the movement mode refuses the point and the save waits
// until the player walks again.
bool USuspendAndResume::ShouldPostponeSaving() const
{
	if (!ShouldCreateResumePointDuringSaving())
	{
		return false;
	}
	// With the marker already invalid there is no usable point to keep in step with the save, so
	// it need not wait. A null marker falls through to the full check.
	if (const USusResValidSaveGame* Marker = GetMarker(); Marker != nullptr && !Marker->bSuspendAndResumeDataValid)
	{
		return false;
	}
	return !CanResumePointBeCreated().bSuccess;
}

// Builds the one-line summary for the log. Entries are summed over all snapshots: 12 rooms with 2
// snapshots of 5 entries each give 120. An empty layout path prints as "live", and the rooms hash
// lets two log lines be compared for identical records.
FString USuspendAndResume::DescribePayload(const USusResSaveGame& Payload)
{
	const FSuspendAndResumeData& Data = Payload.SuspendAndResumeData;
	int32 Rooms = 0;
	int32 Entries = 0;
	for (const FBiomeData& Biome : Data.PersistenceBiomeData)
	{
		Rooms += Biome.RoomPersistenceDatas.Num();
		for (const FRoomPersistenceData& Room : Biome.RoomPersistenceDatas)
		{
			for (const FRoomSnapshot& Snapshot : Room.SubLevelSnapshots)
			{
				Entries += Snapshot.Snapshot.Num();
			}
		}
	}
	const FVector& Safe = Data.PlayerStateData.SafeLocationData.SafeLocation;
	return FString::Printf(TEXT("layout %s, seed %d, %d rooms, %d entries, rooms hash %08x, safe location (%.0f, %.0f, %.0f)"),
		Data.BiomeTransitionData.LayoutPath.IsEmpty() ? TEXT("live") : *Data.BiomeTransitionData.LayoutPath, Data.BiomeTransitionData.LayoutSeed, Rooms, Entries,
		UMasterOverseer::HashBiomeRecords(Data.PersistenceBiomeData), Safe.X, Safe.Y, Safe.Z);
}
