/*
 * Compares the owning player's height on each tick with a cached plane taken from the room the
 * player is in, and calls FellOutOfWorld once the player is below it. The cached height outlives
 * the room: when a room yields none, the last one stays in force. Two pieces of state hold the
 * check back, a flag cleared and set by the start and completion of the fall handling, and a count
 * of the drop volumes the player overlaps. BeginPlay connects the events behind both and only then
 * turns the tick on. Changes of room also switch the level streamers of the drop volumes in the
 * rooms involved.
 */
#include "Game/Components/RuntimePlayerRoomKillZ.h"

#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/DropVolume.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/KillZVolume.h"
#include "GameFramework/WorldSettings.h"
#include "Math/NumericLimits.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoomKillZ, Log, All);

namespace
{
	// A kill-Z volume carrying this actor tag survives the removal.
	const FName IgnoreRuntimeRoomKillZTag(TEXT("IgnoreRuntimeRoomKillZ"));

	// Which biome the masks are tested for: bit 0 without a live biome manager.
	int32 CurrentBiomeBit(const UObject* Context)
	{
		const UBiomeManager* Biomes = UBiomeManager::Get(Context);
		return IsValid(Biomes) ? static_cast<int32>(Biomes->GetCurrentBiome()) : 0;
	}

	// The player's place among the game's players, as the logs number them; -1 when it has none.
	int32 PlayerNumber(const APlayerCharacter* Player)
	{
		const AGameStateBase* GameState = Player->GetWorld() != nullptr ? Player->GetWorld()->GetGameState() : nullptr;
		return GameState != nullptr ? GameState->PlayerArray.IndexOfByKey(Player->GetPlayerState()) : -1;
	}
}

URuntimePlayerRoomKillZ::URuntimePlayerRoomKillZ()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Starts switched off, so that BeginPlay can leave it off on clients and in single-room play
	// sessions.
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

bool URuntimePlayerRoomKillZ::IsBiomeInMask(int32 Mask) const
{
	const int32 Bit = CurrentBiomeBit(this);
	// The range test keeps the shift defined for any biome value. A mask of 10 (binary 1010)
	// admits biomes 1 and 3; a mask of 0 admits none, which switches the feature off.
	return Bit >= 0 && Bit < 32 && (Mask & (1 << Bit)) != 0;
}

bool URuntimePlayerRoomKillZ::IsAllowedBiome() const
{
	return IsBiomeInMask(ActiveInBiomes);
}

bool URuntimePlayerRoomKillZ::IsAllowedKillZVolumeBiome() const
{
	return IsBiomeInMask(KillZVolumesAllowedInBiomes);
}

void URuntimePlayerRoomKillZ::BeginPlay()
{
	Super::BeginPlay();
	// Comes before the early return, so a client also binds the player's events and switches the
	// drop volume streamers; it just never ticks the plane.
	SetCachedPlayer(Cast<APlayerCharacter>(GetOwner()));
	if (ARoomOverseer::IsSingleRoomPIE(GetOwner()) || GetNetMode() == NM_Client)
	{
		return;
	}
	UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	if (IsValid(Overseer))
	{
		Overseer->OnRoomGameReady.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnRoomGameReady);
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (IsValid(Biomes))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnBiomeChanged);
	}
	// Handles the volumes that exist by now; OnRoomGameReady repeats it for those that turn up
	// with later rooms.
	RemoveUnwantedKillZVolumes();
	if (APlayerCharacter* Player = CachedPlayerCharacter.Get())
	{
		Player->OnActorBeginOverlap.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnOwnerBeginOverlap);
		Player->OnActorEndOverlap.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnOwnerEndOverlap);
	}
	SetComponentTickEnabled(true);
}

void URuntimePlayerRoomKillZ::OnRoomGameReady(ARoomOverseer* RoomOverseer, const int32 RoomIndex)
{
	RemoveUnwantedKillZVolumes();
}

void URuntimePlayerRoomKillZ::RemoveUnwantedKillZVolumes()
{
	// In biome 2, an ActiveInBiomes of 4 with no allowed biomes removes the volumes; with 4 in
	// KillZVolumesAllowedInBiomes too, they stay.
	if (bDisableKillZVolumes && IsAllowedBiome() && !IsAllowedKillZVolumeBiome())
	{
		KillAllKillZVolumes(true);
	}
}

void URuntimePlayerRoomKillZ::KillAllKillZVolumes(bool bUnused)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// Collected first and destroyed afterwards, so the world's actors do not change under the
	// iterator.
	TArray<AKillZVolume*> Doomed;
	for (TActorIterator<AKillZVolume> It(World); It; ++It)
	{
		if (IsValid(*It) && !It->ActorHasTag(IgnoreRuntimeRoomKillZTag))
		{
			Doomed.Add(*It);
		}
	}
	for (AKillZVolume* Volume : Doomed)
	{
		Volume->Destroy();
	}
}

// A height set here lasts only until TryUpdateCachedKillZ next succeeds, which can be on the
// following tick; turn the updates off with SetKillZUpdateEnabled to hold it.
void URuntimePlayerRoomKillZ::ResetKillZ(float OptionalResetValue)
{
	// 0 asks for "no plane": the lowest float, so no player is below it until a room sets it.
	// The largest float would put every player below the plane and kill them on the next tick.
	CachedKillZ = OptionalResetValue != 0.f ? OptionalResetValue : TNumericLimits<float>::Lowest();
	KillZRoomIndex = -1;
}

void URuntimePlayerRoomKillZ::SetRuntimeKillZEnabled(bool bNewEnabled)
{
	bRuntimeKillZEnabled = bNewEnabled;
	// With the tick off the height is not refreshed either, so the cached value stays as it was.
	SetComponentTickEnabled(bNewEnabled);
}

void URuntimePlayerRoomKillZ::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// While a restore point is being resumed the player may not be in place yet, so neither the
	// height nor the fall is evaluated.
	if (IsAllowedBiome() && !USuspendAndResume::IsResumingRestorePoint(this))
	{
		RoomKillZ_Tick(DeltaTime);
	}
}

void URuntimePlayerRoomKillZ::RoomKillZ_Tick(float DeltaTime)
{
	if (!CachedPlayerCharacter.IsValid())
	{
		CachedPlayerCharacter = Cast<APlayerCharacter>(GetOwner());
	}
	APlayerCharacter* Player = CachedPlayerCharacter.Get();
	if (!IsValid(Player))
	{
		return;
	}
	const UHealthComponent* Health = Player->GetHealthComponent();
	// Without the idle flag a falling player would be reported again on every tick until the fall
	// handling had finished.
	if (!Health->IsAlive() || !bFallHandlingIdle || DropVolumeOverlapCount != 0)
	{
		return;
	}
	const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(Player, -1);
	// A player in no room has index -1, which leaves the height alone. Someone who has dropped out
	// below the room's bounds is therefore still measured against the room they left.
	TryUpdateCachedKillZ(RoomIndex);
	if (Player->GetActorLocation().Z >= CachedKillZ)
	{
		return;
	}
	const AWorldSettings* Settings = GetWorld() != nullptr ? GetWorld()->GetWorldSettings() : nullptr;
	const UDamageType& DamageType = Settings != nullptr ? Settings->GetKillZDamageType() : *GetDefault<UDamageType>();
	// Logs the room that supplied the height, which need not be the one the player is in now; -1
	// means it came from a reset.
	UE_LOG(LogRoomKillZ, Log, TEXT("Player %d fell out of world (room %d kill plane)"), PlayerNumber(Player), KillZRoomIndex);
	Player->FellOutOfWorld(DamageType);
}

// The level transform of the room's first level: a room whose level is no placed instance has
// none (false).
bool URuntimePlayerRoomKillZ::FindRoomLevelTransform(int32 RoomIndex, FTransform& OutTransform) const
{
	const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(this);
	if (!IsValid(LevelGen) || !LevelGen->RoomActors.IsValidIndex(RoomIndex) || !IsValid(LevelGen->RoomActors[RoomIndex]))
	{
		return false;
	}
	const TArray<FLevelChunk>& Levels = LevelGen->RoomActors[RoomIndex]->GetAllLevels();
	// Null while the room has no levels or its first one is not loaded yet; a later tick tries
	// again.
	const ULevel* Level = Levels.Num() > 0 && Levels[0].FullLevel != nullptr ? Levels[0].FullLevel->GetLoadedLevel() : nullptr;
	if (Level == nullptr)
	{
		return false;
	}
	// Stays identity for the persistent level and when no streaming level matches. The result is
	// still true, and TryUpdateCachedKillZ sorts the identity case out.
	OutTransform = FTransform::Identity;
	if (!Level->IsPersistentLevel())
	{
		const FName PackageName = Level->GetOutermost()->GetFName();
		for (const ULevelStreaming* Streaming : GetWorld()->GetStreamingLevels())
		{
			// Several instances of one room differ by package name, so this match finds the one
			// that holds this very level.
			if (Cast<ULevelStreamingDynamic>(Streaming) != nullptr && Streaming->GetWorldAssetPackageFName() == PackageName)
			{
				OutTransform = Streaming->LevelTransform;
				break;
			}
		}
	}
	return true;
}

// Each early return leaves both the height and its room index untouched, so the two always belong
// together.
void URuntimePlayerRoomKillZ::TryUpdateCachedKillZ(int32 RoomIndex)
{
	if (RoomIndex == -1 || !bKillZUpdateEnabled || !CachedPlayerCharacter.IsValid())
	{
		return;
	}
	FVector BoundsMin;
	FVector BoundsMax;
	if (!UCorvainGameplayStatics::GetRoomBounds(const_cast<URuntimePlayerRoomKillZ*>(this), UMasterOverseer::GetRoomName(this, RoomIndex), BoundsMin, BoundsMax))
	{
		return;
	}
	FTransform LevelTransform;
	if (!FindRoomLevelTransform(RoomIndex, LevelTransform))
	{
		return;
	}
	const FQuat Rotation = LevelTransform.GetRotation();
	// A quaternion and its negative describe the same rotation, so W = -1 has to count as identity
	// too.
	const bool bIdentityRotation = Rotation.Equals(FQuat::Identity, 1e-4f) || Rotation.Equals(FQuat(-0.f, -0.f, -0.f, -1.f), 1e-4f);
	// An identity transform is what the lookup yields without a matching instance, so it gives no
	// height.
	if (bIdentityRotation && LevelTransform.GetTranslation().Equals(FVector::ZeroVector, 1e-4f) && LevelTransform.GetScale3D().Equals(FVector::OneVector, 1e-4f))
	{
		return;
	}
	// The bounds count from the level's origin: a level placed at Z -1200 whose bounds reach down
	// to -300 gives a plane at -1500.
	CachedKillZ = LevelTransform.GetTranslation().Z + BoundsMin.Z;
	KillZRoomIndex = RoomIndex;
}

void URuntimePlayerRoomKillZ::SetCachedPlayer(APlayerCharacter* NewPlayer)
{
	if (APlayerCharacter* Previous = CachedPlayerCharacter.Get())
	{
		// Has to happen before the new player is bound: unbinding switches off the streamers in
		// the old player's room, and if both stand in the same room the reverse order would leave
		// them off.
		UnbindPlayer(Previous);
	}
	CachedPlayerCharacter = NewPlayer;
	if (IsValid(NewPlayer))
	{
		BindPlayer(NewPlayer);
	}
}

void URuntimePlayerRoomKillZ::UnbindPlayer(APlayerCharacter* Player)
{
	if (UPlayerFellOutOfWorldComponent* Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>())
	{
		Fall->OnFellOutOfWorldComplete.RemoveAll(this);
		Fall->OnFellOutOfWorldStart.RemoveAll(this);
	}
	if (URoomTrackerComponent* Tracker = Player->FindComponentByClass<URoomTrackerComponent>())
	{
		Tracker->OnRoomChanged.RemoveAll(this);
	}
	SetDropVolumeLevelStreamersInRoom(ARoomOverseer::GetActorRoomIndex(Player, -1), false);
}

void URuntimePlayerRoomKillZ::BindPlayer(APlayerCharacter* Player)
{
	UPlayerFellOutOfWorldComponent* Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	// Reports the missing component but carries on; the room tracking below works without it.
	if (ensureMsgf(Fall != nullptr, TEXT("The player %s has no fell-out-of-world component, which its constructor makes"), *Player->GetName()))
	{
		Fall->OnFellOutOfWorldComplete.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnFellOutOfWorldCompleted);
		Fall->OnFellOutOfWorldStart.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnFellOutOfWorldStarted);
	}
	if (URoomTrackerComponent* Tracker = Player->FindComponentByClass<URoomTrackerComponent>())
	{
		Tracker->OnRoomChanged.AddUniqueDynamic(this, &URuntimePlayerRoomKillZ::OnPlayerRoomChanged);
	}
	// The tracker reports only changes, so the room the player already stands in is switched on
	// here.
	SetDropVolumeLevelStreamersInRoom(ARoomOverseer::GetActorRoomIndex(Player, -1), true);
}

void URuntimePlayerRoomKillZ::OnPlayerRoomChanged(int32 PreviousRoomIndex, int32 CurrentRoomIndex)
{
	// The new room goes first, so there is no moment with both rooms switched off.
	SetDropVolumeLevelStreamersInRoom(CurrentRoomIndex, true);
	SetDropVolumeLevelStreamersInRoom(PreviousRoomIndex, false);
}

void URuntimePlayerRoomKillZ::SetDropVolumeLevelStreamersInRoom(int32 RoomIndex, bool bEnable)
{
	TArray<AActor*> Volumes;
	UCorvainGameplayStatics::GetAllActorsOfClassInRoom(GetOwner(), ADropVolume::StaticClass(), Volumes, RoomIndex);
	for (AActor* Actor : Volumes)
	{
		ADropVolume* Volume = Cast<ADropVolume>(Actor);
		if (!IsValid(Volume) || Volume->Streamer == nullptr)
		{
			continue;
		}
		Volume->Streamer->SetActive(bEnable);
		// A volume that may not stream levels in is taken out of the streamer even when its room
		// is being enabled.
		if (bEnable && Volume->bCanStreamInLevels)
		{
			Volume->Streamer->AddToStreamer();
		}
		else
		{
			Volume->Streamer->RemoveFromStreamer();
		}
	}
}

void URuntimePlayerRoomKillZ::OnOwnerBeginOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	if (Cast<ADropVolume>(OtherActor) != nullptr)
	{
		// Counted, not flagged, because volumes can overlap: leaving one of two takes the count
		// from 2 to 1 and the kill plane stays suspended.
		EnterDropVolume();
	}
}

void URuntimePlayerRoomKillZ::OnOwnerEndOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	if (Cast<ADropVolume>(OtherActor) != nullptr)
	{
		// Each exit must match an earlier entry. The tick tests for a count other than 0, so a
		// negative one would suspend the plane as well.
		ExitDropVolume();
	}
}
