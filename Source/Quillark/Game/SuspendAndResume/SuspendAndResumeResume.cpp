// Suspend and resume's resume: the data checked and loaded.
#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Environment/CorvainFogManagerComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"
#include "Quillark.h"

using namespace SuspendAndResumeConsoleVariables;

namespace
{
	// A resume that never reached its end twice in a row is not tried a third time.
	constexpr int32 MaxResumeFailures = 2;

	// Null when the world, the character or its component is missing; ResumeStarted and
	// ResumeCompleted then leave out the invulnerability step.
	UHealthComponent* GetLocalPlayerHealth(UWorld* World)
	{
		APlayerCharacter* Character = World != nullptr ? UCorvainGameplayStatics::GetLocalPlayerCharacter(World, 0) : nullptr;
		return IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	}

	// Stricter than its name: besides NaN and infinity it rejects any axis at 1.0e9 or beyond, in
	// either direction.
	bool IsFinite(const FVector& Vector)
	{
		return !Vector.ContainsNaN() && FMath::Abs(Vector.X) < 1.0e9f && FMath::Abs(Vector.Y) < 1.0e9f && FMath::Abs(Vector.Z) < 1.0e9f;
	}
}

// Keeps a fault found while loading until FindIntegrityFault reports it. A second call replaces
// the first, and RefuseResumePoint empties it.
void USuspendAndResume::NoteLoadFault(const FString& Fault)
{
	LoadFault = Fault;
}

// The quick test: marker set valid, version current, numbers equal. It looks at neither the load
// fault, the failure count nor the payload's contents; those belong to FindIntegrityFault.
bool USuspendAndResume::IsSuspendDataUsable() const
{
	const USusResValidSaveGame* Marker = GetMarker();
	const USusResSaveGame* Payload = GetPayload();
	return Marker != nullptr && Payload != nullptr && Marker->bSuspendAndResumeDataValid && Marker->SusResSaveVersion == Marker->CurrentSusResSaveVersion
		&& Marker->PayloadSequence == Payload->PayloadSequence;
}

// Returns the first fault found, or an empty string when the point may be resumed, and changes
// nothing. The null check must stay first because the later checks read both objects. The load
// fault precedes the number comparison so that the loader's own explanation is reported rather
// than a plain mismatch.
FString USuspendAndResume::FindIntegrityFault() const
{
	const USusResValidSaveGame* Marker = GetMarker();
	const USusResSaveGame* Payload = GetPayload();
	if (Marker == nullptr || Payload == nullptr)
	{
		return TEXT("susres missing");
	}
	if (!LoadFault.IsEmpty())
	{
		return FString::Printf(TEXT("susres %s"), *LoadFault);
	}
	// ResumeStarted raises the count and ResumeCompleted zeroes it. Two starts without a
	// completion leave 2, and the next attempt is refused here.
	if (Marker->ResumeFailureCount >= MaxResumeFailures)
	{
		return FString::Printf(TEXT("susresvalid %d resumes did not complete"), Marker->ResumeFailureCount);
	}
	if (Marker->SusResSaveVersion != Marker->CurrentSusResSaveVersion)
	{
		return FString::Printf(TEXT("susresvalid version %d, this build reads %d"), Marker->SusResSaveVersion, Marker->CurrentSusResSaveVersion);
	}
	if (Marker->PayloadSequence != Payload->PayloadSequence)
	{
		return FString::Printf(TEXT("susres payload %d, the marker names %d"), Payload->PayloadSequence, Marker->PayloadSequence);
	}
	const FSuspendAndResumeData& Data = Payload->SuspendAndResumeData;
	if (!IsValid(Data.BiomeTransitionData.BiomeConfig))
	{
		return TEXT("susres no loaded biome config");
	}
	// An empty path is accepted, as it means no stored layout is named; any other text has to be a
	// name the layout cache recognises.
	if (!Data.BiomeTransitionData.LayoutPath.IsEmpty() && !ULevelGenCache::IsStoredLayoutName(Data.BiomeTransitionData.LayoutPath))
	{
		return FString::Printf(TEXT("susres layout path \"%s\" is not a layout of the cache"), *Data.BiomeTransitionData.LayoutPath);
	}
	if (Data.BiomeTransitionData.StartRoomTransform.ContainsNaN() || !IsFinite(Data.BiomeTransitionData.StartRoomTransform.GetTranslation()))
	{
		return TEXT("susres start room transform is not finite");
	}
	const FSafeLocationData& Safe = Data.PlayerStateData.SafeLocationData;
	if (!IsFinite(Safe.SafeLocation) || Safe.SafeRotation.ContainsNaN())
	{
		return TEXT("susres safe location is not finite");
	}
	// An empty list passes as well; only more than one biome is a fault.
	if (Data.PersistenceBiomeData.Num() > 1)
	{
		return FString::Printf(TEXT("susres %d biomes, one expected"), Data.PersistenceBiomeData.Num());
	}
	return FString();
}

// Logs the fault, then drops the point. The load fault goes with it; otherwise it would also
// condemn the next point, however sound its data.
void USuspendAndResume::RefuseResumePoint(const FString& Fault)
{
	UE_LOG(LogQuillark, Warning, TEXT("SuspendAndResume: resume point refused: %s"), *Fault);
	LoadFault.Reset();
	ClearSuspendData();
}

bool USuspendAndResume::ValidateResumePointIntegrity()
{
	// With either object missing there is nothing to refuse, so this returns false without a
	// warning and without clearing anything.
	if (GetMarker() == nullptr || GetPayload() == nullptr)
	{
		return false;
	}
	const FString Fault = FindIntegrityFault();
	if (Fault.IsEmpty())
	{
		return true;
	}
	RefuseResumePoint(Fault);
	return false;
}

// Looks only at the biome named in the payload, not at whether the point is usable, so it does not
// replace ValidateResumePointIntegrity.
bool USuspendAndResume::CanResumeWithInitialPayload() const
{
	const USusResSaveGame* Payload = GetPayload();
	const UBiomeConfig* Config = Payload != nullptr ? Payload->SuspendAndResumeData.BiomeTransitionData.BiomeConfig : nullptr;
	return IsValid(Config) && (Config->Biome == EBiome::AlienForest || Config->Biome == EBiome::Swamp);
}

// Opens the resume; ResumeCompleted must close it, or the player stays invulnerable and
// CanResumePointBeCreated keeps answering "Resuming".
void USuspendAndResume::ResumeStarted()
{
	bResumingRestorePoint = true;
	if (USusResValidSaveGame* Marker = GetMarker())
	{
		// Counted before any data is applied and marked for immediate writing, so that an attempt
		// which ends the process can still be counted at the next start.
		++Marker->ResumeFailureCount;
		Marker->MarkAsDirty(ESavePriority::Immediate);
	}
	SetIsResumedCycle(true);
	if (UHealthComponent* Health = GetLocalPlayerHealth(GetRunWorld()))
	{
		Health->RequestInvulnerabilityEnable();
	}
}

void USuspendAndResume::LoadPlayerSuspendData()
{
	USusResSaveGame* Payload = GetPayload();
	UCorvainGameInstance* Instance = GetInstance();
	if (Payload == nullptr || Instance == nullptr)
	{
		return;
	}
	// Replaces the whole set, so flags gained since launch are dropped rather than merged, and
	// does so before the player's data is loaded.
	Instance->GetCycleFlags() = Payload->SuspendAndResumeData.CycleFlags;
	HandlePlayerDataLoad(GetRunWorld(), Payload->SuspendAndResumeData.PlayerStateData);
}

void USuspendAndResume::LoadWorldSuspendData()
{
	const USusResSaveGame* Payload = GetPayload();
	UWorld* World = GetRunWorld();
	if (Payload == nullptr || World == nullptr)
	{
		return;
	}
	const FSuspendAndResumeData& Data = Payload->SuspendAndResumeData;
	if (UCorvainFogManagerComponent* Fog = UCorvainGameplayStatics::GetCorvainFogManager(World))
	{
		// Makes the fog use the saved safe location while the player is not there yet;
		// ResumeCompleted removes the override.
		Fog->SetPlayerLocationOverride(Data.PlayerStateData.SafeLocationData.SafeLocation);
	}
	if (UHouseManager* House = UHouseManager::Get(World))
	{
		House->RestoreHouseData(Data.HouseData);
	}
	if (USocialGhostManager* Ghosts = USocialGhostManager::Get(GetInstance()))
	{
		Ghosts->LoadGhostData(Data.SocialGhostManagerData);
	}
}

// Applies player state, then world state, and starts the teleport last. The latent info names no
// function, so nothing is called back on arrival.
void USuspendAndResume::LoadSuspendData()
{
	LoadPlayerSuspendData();
	LoadWorldSuspendData();
	FLatentActionInfo LatentInfo;
	LatentInfo.CallbackTarget = this;
	LatentInfo.ExecutionFunction = NAME_None;
	LatentInfo.UUID = GetUniqueID();
	LatentInfo.Linkage = 0;
	TeleportPlayerToSuspendLocation(LatentInfo);
}

// The destination is the saved safe location, which may lie some way from where the player stood
// when the point was made. The same extent is used on all three axes. With no character or
// payload, no teleport starts.
void USuspendAndResume::TeleportPlayerToSuspendLocation(const FLatentActionInfo& LatentInfo)
{
	UWorld* World = GetRunWorld();
	APlayerCharacter* Character = World != nullptr ? UCorvainGameplayStatics::GetLocalPlayerCharacter(World, 0) : nullptr;
	const USusResSaveGame* Payload = GetPayload();
	if (!IsValid(Character) || Payload == nullptr)
	{
		return;
	}
	const FSafeLocationData& Safe = Payload->SuspendAndResumeData.PlayerStateData.SafeLocationData;
	const float Extent = Read(CVarTeleportStreamingVolumeSize);
	UCorvainGameplayStatics::EasyPlayerTeleport(Character, Character, Safe.SafeLocation, Safe.SafeRotation, LatentInfo, FVector(Extent));
}

// Answers true where there is nothing to wait for, such as a map that is not generated. On a
// generated map the level's LODs must be ready and every tree generator complete; a level
// generator not yet found means "not ready" rather than an error.
bool USuspendAndResume::IsBiomeReady() const
{
	UWorld* World = GetRunWorld();
	if (!IsValid(this) || World == nullptr || !UCorvainGameplayStatics::IsGeneratedMap(World))
	{
		return true;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(World);
	const ALevelGenBaseActor* LevelGen = IsValid(Biomes) ? Biomes->GetBiomeLevelGen(EBiome::NoBiome) : nullptr;
	if (!IsValid(LevelGen) || !LevelGen->AreLODsReady())
	{
		return false;
	}
	for (TActorIterator<ATreeGenerator> It(World); It; ++It)
	{
		if (!It->IsComplete())
		{
			return false;
		}
	}
	return true;
}

// Undoes what ResumeStarted and LoadWorldSuspendData set up: fog override, invulnerability,
// failure count and resuming flag.
void USuspendAndResume::ResumeCompleted()
{
	UWorld* World = GetRunWorld();
	if (UCorvainFogManagerComponent* Fog = World != nullptr ? UCorvainGameplayStatics::GetCorvainFogManager(World) : nullptr)
	{
		Fog->ClearPlayerLocationOverride();
	}
	if (UHealthComponent* Health = GetLocalPlayerHealth(World))
	{
		Health->RequestInvulnerabilityDisable();
	}
	if (USusResValidSaveGame* Marker = GetMarker())
	{
		Marker->ResumeFailureCount = 0;
		Marker->MarkAsDirty(ESavePriority::Immediate);
	}
	// Cleared before the broadcast, so a listener that asks for a resume point is not refused as
	// "Resuming". Gameplay starts only after the listeners have run.
	bResumingRestorePoint = false;
	OnResumeCompleted.Broadcast();
	if (UProgressManager* Progress = UProgressManager::Get(World))
	{
		Progress->StartGameplay();
	}
}
