// The ghost manager's capture of the player's death and its upload.
#include "Game/Social/SocialGhostManager.h"

#include "CollisionQueryParams.h"
#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeHardLanding.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeItemCollected.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKeyUsed.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeRevive.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSelfDamageFromCriticalHit.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSelfDamageFromShooting.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Weapons/GunBase.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"
#include "WorldCollision.h"

namespace
{
	constexpr ECollisionChannel GhostTraceChannel = ECC_GameTraceChannel8;
	// Slopes up to about 18 degrees still count as floor: the cosine of 18 degrees is 0.951 and
	// passes, that of 19 degrees is 0.946 and fails.
	constexpr float MinFloorNormalZ = 0.95f;
	constexpr int32 RingPoints = 20;
	constexpr float RingRadius = 90.f;
	constexpr float RingHeightTolerance = 30.f;
	// Centred 150 above the ground, this box reaches from 50 to 250 above it and 150 to each side.
	// Its lower edge stays clear of the 30 units of unevenness that the ring test allows, so a
	// floor that passed the ring does not fail here for a small bump.
	const FVector ClearanceHalfExtent(150.f, 150.f, 100.f);
	constexpr float ClearanceHeight = 150.f;

	FString FormatLocation(const FVector& Location)
	{
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Location.X, Location.Y, Location.Z);
	}

	// An account id from the service as part of a file name: only letters, digits, "_" and "-".
	FString SanitiseFileNamePart(const FString& Text)
	{
		FString Out = Text;
		for (TCHAR& Char : Out)
		{
			const bool bKept = (Char >= 'A' && Char <= 'Z') || (Char >= 'a' && Char <= 'z') || (Char >= '0' && Char <= '9') || Char == '_' || Char == '-';
			Char = bKept ? Char : TEXT('_');
		}
		return Out;
	}

	// Compares the class itself, not its ancestry, so a subclass of a listed damage type does not
	// match and goes on to the later tests. A null class matches nothing.
	bool IsExactly(const UClass* Class, const UClass* Expected)
	{
		return Class != nullptr && Class == Expected;
	}
}

// The tests run by priority: the damage type first, then the actor behind it. A hard landing
// therefore stays Falling even when a gun is recorded as its source. With an unlisted type and no
// gun or enemy as source, including a null source, the answer is Environment.
ESocialGhostCauseOfDeath USocialGhostManager::DetermineCauseOfDeath(const FCorvainDamageEvent& DamageEvent)
{
	const UClass* DamageType = DamageEvent.Descriptor.DamageTypeClass.Get();
	if (IsExactly(DamageType, UCorvainDamageTypeKillZ::StaticClass()) || IsExactly(DamageType, UCorvainDamageTypeHardLanding::StaticClass()))
	{
		return ESocialGhostCauseOfDeath::Falling;
	}
	for (const UClass* Suit : {UCorvainDamageTypeItemCollected::StaticClass(), UCorvainDamageTypeKeyUsed::StaticClass(), UCorvainDamageTypeRevive::StaticClass(),
			 UCorvainDamageTypeSelfDamageFromCriticalHit::StaticClass(), UCorvainDamageTypeSelfDamageFromShooting::StaticClass()})
	{
		if (IsExactly(DamageType, Suit))
		{
			return ESocialGhostCauseOfDeath::SuitMalfunction;
		}
	}
	const AActor* Source = DamageEvent.DamageSource.Get();
	if (Cast<AGunBase>(Source) != nullptr)
	{
		return ESocialGhostCauseOfDeath::Bullet;
	}
	if (Cast<AEnemyBase>(Source) != nullptr)
	{
		return ESocialGhostCauseOfDeath::Melee;
	}
	return ESocialGhostCauseOfDeath::Environment;
}

// Works from the cheapest test to the widest: one trace for the floor, a ring of traces for level
// ground, then one box overlap for headroom. The first failure ends it. CaptureReplay applies it
// to the place of death and TrimReplay to the place where the replay starts, both in world space.
bool USocialGhostManager::IsDeathLocationSuitableForGhost(const FTransform& Transform, bool bDebugDraw, float DebugDuration) const
{
	const UWorld* World = GetManagerWorld();
	if (World == nullptr)
	{
		return false;
	}
	// The player's own body stands where it died; it is no part of the place.
	FCollisionQueryParams Params(TEXT("GhostLocation"), false, RegisteredPlayer);
	const FVector Location = Transform.GetLocation();
	FHitResult Floor;
	// Starting 20 above the given point still finds the floor when the point lies on it or
	// slightly inside it. Ending 200 below refuses a body that is high in the air.
	if (!World->LineTraceSingleByChannel(Floor, Location + FVector(0.f, 0.f, 20.f), Location - FVector(0.f, 0.f, 200.f), GhostTraceChannel, Params))
	{
		return false;
	}
	if (FVector::DotProduct(Floor.ImpactNormal, FVector::UpVector) < MinFloorNormalZ)
	{
		return false;
	}
	const FVector Ground = Floor.ImpactPoint;
	for (int32 Point = 0; Point < RingPoints; ++Point)
	{
		// Twenty steps of PI/10, or 18 degrees, make one full turn. Changing RingPoints alone
		// would leave a gap or overlap the circle. Point 5 is at 90 degrees, 90 units along Y.
		const float Angle = static_cast<float>(Point) * PI / 10.f;
		const FVector Around = Ground + FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * RingRadius;
		FHitResult Sample;
		// The hit is read only after the trace has succeeded. With the ground at Z 500, samples
		// from 470 to 530 pass; a hole, ledge or step beyond that refuses the place.
		if (!World->LineTraceSingleByChannel(Sample, FVector(Around.X, Around.Y, Ground.Z + 100.f), FVector(Around.X, Around.Y, Ground.Z - 200.f), GhostTraceChannel, Params)
			|| FMath::Abs(Sample.ImpactPoint.Z - Ground.Z) > RingHeightTolerance)
		{
			return false;
		}
	}
	return !World->OverlapAnyTestByChannel(Ground + FVector(0.f, 0.f, ClearanceHeight), Transform.GetRotation(), GhostTraceChannel,
		FCollisionShape::MakeBox(ClearanceHalfExtent), Params);
}

USocialGhostRecorderComponent* USocialGhostManager::GetRecorder() const
{
	return IsValid(RegisteredPlayer) ? RegisteredPlayer->FindComponentByClass<USocialGhostRecorderComponent>() : nullptr;
}

// A true answer also guarantees that GetRecorder is not null, which CaptureReplay relies on. The
// biome matters only on a generated map, where the death must have a known one.
bool USocialGhostManager::CanCapture() const
{
	if (GetRecorder() == nullptr || !IsCurrentRoomUsableForGhosts())
	{
		return false;
	}
	return !IsGeneratedMap() || DeathBiome != EBiome::NoBiome;
}

// Off a generated map the identity is a valid answer, so recorded positions are used unchanged.
// False means that the map should be generated but none is current.
bool USocialGhostManager::GetCaptureRoomTransform(FTransform& OutTransform) const
{
	OutTransform = FTransform::Identity;
	if (!IsGeneratedMap())
	{
		return true;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	if (Map == nullptr)
	{
		return false;
	}
	OutTransform = Map->GetRoomTransform(GetLocalPlayerRoom());
	return true;
}

// Refuses early, then copies the recording, stamps it with the death's details, trims it and sends
// it straight to the service. This path does not go through LocalCorpseList, which
// QueueReplayForUpload fills and TickGhostSubmission sends.
void USocialGhostManager::CaptureReplay()
{
	if (!CanCapture())
	{
		return;
	}
	USocialGhostRecorderComponent* Recorder = GetRecorder();
	if (!IsDeathLocationSuitableForGhost(Recorder->GetRootTransform()))
	{
		return;
	}
	FSocialGhostReplay Replay;
	Recorder->SaveReplay(Replay, true);
	// The body must lie on the floor.
	FTransform RoomTransform;
	// The empty test must come first, because Last() needs at least one snapshot.
	if (Replay.Snapshots.Num() == 0 || (Replay.Snapshots.Last().Flags & FSocialGhostReplaySnapshot::FlagFloorBelowHead) == 0 || !GetCaptureRoomTransform(RoomTransform))
	{
		return;
	}
	// Set before TrimReplay, so that the size it measures is taken with these fields in place.
	Replay.TimeOfDeath = SocialManager->GetTimestamp();
	Replay.CauseOfDeath = DeathCause;
	Replay.InventoryState = DeathInventory;
	Replay.Biome = DeathBiome;
	if (!TrimReplay(Replay, RoomTransform))
	{
		return;
	}
	const int32 Bytes = Replay.GetSerializedData().Num();
	const int32 Room = GetLocalPlayerRoom();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: captured %.2f s before death (%d snapshots), %d bytes, cause %s, room %d (%s)"), Replay.GetLengthBeforeDeath(),
		Replay.Snapshots.Num(), Bytes, *ZRNUEnumToString(Replay.CauseOfDeath), Room, Map != nullptr ? *Map->GetRoomName(Room) : TEXT("none"));
	if (SocialGhostTweakables::RecordDummyData.Get())
	{
		WriteDummyCorpse(Replay);
	}
	SendRecordEvent(Replay);
	TArray<FSocialGhostReplay> Upload;
	Upload.Add(Replay);
	RememberUploadedCorpses(Upload);
	// Raised before the call, so a completion that runs at once finds the upload already counted.
	++CorpseUploadsInFlight;
	// The request can outlive the manager. The callbacks hold it weakly and skip the counters once
	// it is gone.
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	SocialManager->SubmitCorpseData(Upload).OnSuccess([WeakThis](const FSocialSubmittedCorpseData&)
	{
		UE_LOG(LogQuillark, Log, TEXT("Ghosts: uploaded 1 corpse_replay"));
		if (USocialGhostManager* Manager = WeakThis.Get())
		{
			++Manager->CorpsesUploaded;
		}
	}).OnComplete([WeakThis]()
	{
		if (USocialGhostManager* Manager = WeakThis.Get())
		{
			Manager->CorpseUploadsInFlight = FMath::Max(0, Manager->CorpseUploadsInFlight - 1);
		}
	});
}

// Shortens the replay from its start until the length, size and starting place all fit, and never
// touches the end, where the death is. Every repeat has removed at least one snapshot, so the loop
// ends with a fit or with a replay too short to keep. On false the replay is left partly trimmed.
bool USocialGhostManager::TrimReplay(FSocialGhostReplay& Replay, const FTransform& RoomTransform) const
{
	TArray<FSocialGhostReplaySnapshot>& Snapshots = Replay.Snapshots;
	const float MaxBytes = SocialGhostTweakables::MaxReplaySize.Get();
	for (;;)
	{
		// A ghost must begin on a movement base, so leading snapshots without one go: with flags
		// off, off, on, the first two are removed. This repeats after each cut, since the new
		// first snapshot may be in the air.
		int32 NotStanding = 0;
		while (NotStanding < Snapshots.Num() && (Snapshots[NotStanding].Flags & FSocialGhostReplaySnapshot::FlagOnMovementBase) == 0)
		{
			++NotStanding;
		}
		Snapshots.RemoveAt(0, NotStanding);
		// The cached bytes belong to the longer list; without this the size test below would read
		// the old size.
		Replay.InvalidateSerializedData();
		const double Length = Replay.GetLengthBeforeDeath();
		if (Snapshots.Num() == 0 || Length < MinGameplayReplayLength)
		{
			return false;
		}
		if (Length > MaxGameplayReplayLength)
		{
			Snapshots.RemoveAt(0);
			continue;
		}
		const FBox Area = Replay.GetArea();
		if (!Area.IsValid || Area.GetSize().GetMax() < MinReplayAreaMaxDimension)
		{
			return false;
		}
		// Placed after the length and area tests because it serialises the replay again on each
		// round.
		if (static_cast<float>(Replay.GetSerializedData().Num()) > MaxBytes)
		{
			Snapshots.RemoveAt(0);
			continue;
		}
		// The start is relative to the room; multiplying by the room's transform on the right
		// takes it into the world, as the traces need.
		if (!IsDeathLocationSuitableForGhost(Replay.GetStartTransform() * RoomTransform))
		{
			Snapshots.RemoveAt(0);
			continue;
		}
		return true;
	}
}

void USocialGhostManager::WriteDummyCorpse(FSocialGhostReplay& Replay) const
{
	Replay.AccountId = SocialManager->GetAccountId();
	const FString Folder = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData/Social/Dummy/Corpses"));
	const FString Name = FString::Printf(TEXT("%s,%llu.dat"), *SanitiseFileNamePart(Replay.AccountId), static_cast<unsigned long long>(Replay.RoomId));
	const FString Path = FPaths::Combine(Folder, Name);
	const FString Temp = Path + TEXT(".tmp");
	IFileManager::Get().MakeDirectory(*Folder, true);
	// Written beside the file and renamed over it, so a reader never meets half a corpse.
	if (!FFileHelper::SaveArrayToFile(Replay.GetSerializedData(), *Temp) || !IFileManager::Get().Move(*Path, *Temp, true))
	{
		IFileManager::Get().Delete(*Temp);
		UE_LOG(LogQuillark, Warning, TEXT("Ghosts: could not write the dummy corpse %s"), *Path);
	}
}

void USocialGhostManager::SendRecordEvent(const FSocialGhostReplay& Replay) const
{
	SendAnalyticsEvent(TEXT("social_record_ghost"), TEXT("biome"), UMasterOverseer::GetBiomeName(Replay.Biome), TEXT("room"), SocialManager->GetRoomName(Replay.RoomId),
		TEXT("replay_start_location"), FormatLocation(Replay.Snapshots[0].RootTransform.GetTranslation()), TEXT("replay_end_location"),
		FormatLocation(Replay.Snapshots.Last().RootTransform.GetTranslation()), TEXT("float:replay_length"), static_cast<float>(Replay.GetLength()));
}

// Keeps one replay per room, the latest. The old one is removed before the cull, so it does not
// compete with its own replacement for a place.
void USocialGhostManager::QueueReplayForUpload(const FSocialGhostReplay& Replay)
{
	FSocialPlayerState& State = SocialManager->GetPlayerState();
	const int32 SameRoom = State.LocalCorpseList.IndexOfByPredicate([&Replay](const FSocialGhostReplay& Queued) { return Queued.RoomId == Replay.RoomId; });
	if (SameRoom != INDEX_NONE)
	{
		State.LocalCorpseList.RemoveAt(SameRoom);
	}
	State.LocalCorpseList.Add(Replay);
	State.LocalCorpseListDirty = true;
	CullLocalCorpseList();
	UCorvainSaveGame::MarkDirty(SocialManager);
}

void USocialGhostManager::RecordRoomSubmitted(int64 RoomId)
{
	SocialManager->GetPlayerState().RoomStates.FindOrAdd(RoomId).LastSubmittedCorpseTimestamp = SocialManager->GetTimestamp();
}

// Sends the whole queue as one batch once the cooldown is over, no batch is under way, something
// has changed and enough replays are waiting.
void USocialGhostManager::TickGhostSubmission(float DeltaTime)
{
	SubmissionCooldown -= DeltaTime;
	FSocialPlayerState& State = SocialManager->GetPlayerState();
	if (SubmissionCooldown > 0.f || bSubmissionInFlight || !State.LocalCorpseListDirty || State.LocalCorpseList.Num() < SocialGhostTweakables::MinReplaysPerSubmission.Get())
	{
		return;
	}
	bSubmissionInFlight = true;
	// Cleared before the send, so a replay queued while the batch is under way marks the list
	// again and is not lost when the batch completes.
	State.LocalCorpseListDirty = false;
	for (const FSocialGhostReplay& Replay : State.LocalCorpseList)
	{
		RecordRoomSubmitted(Replay.RoomId);
	}
	// The list stays as it is: it is culled, never emptied, by the queue.
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	RememberUploadedCorpses(State.LocalCorpseList);
	SocialManager->SubmitCorpseData(State.LocalCorpseList).OnComplete([WeakThis]()
	{
		if (USocialGhostManager* Manager = WeakThis.Get())
		{
			Manager->bSubmissionInFlight = false;
			// The wait runs from the completion of a batch, not from its start, so a slow request
			// does not use up the pause.
			Manager->SubmissionCooldown = SocialGhostTweakables::MinTimeBetweenSubmissions.Get();
			UCorvainSaveGame::MarkDirty(Manager->SocialManager);
		}
	});
}
