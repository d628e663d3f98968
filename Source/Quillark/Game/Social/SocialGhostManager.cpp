/*
 * Turns the local player's death into a capture and keeps the room lists and event bindings that
 * ghosts depend on. OnPlayerDeath notes cause, biome and inventory at once and starts a countdown,
 * which ends in RunPendingCapture from Tick or earlier from NotifyDeathComplete. While the service
 * is connected, Tick also looks for a biome manager and a player whenever it has no valid one, and
 * binds to their events. Biome events clear or refresh the room lists, which SaveGhostData and
 * LoadGhostData copy out and back. Initialize must come first, as it sets the social manager that
 * the other steps go through.
 */
#include "Game/Social/SocialGhostManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Weapons/PlayerGun.h"
#include "ImGuiHost.h"

const FName USocialGhostManager::NAME_GhostsUnlockFlag(TEXT("CitadelGateVO"));
const FName USocialGhostManager::NAME_RewardsUnlockFlag(TEXT("BladeIntro"));
const FName USocialGhostManager::NAME_AvengeSpawnerCategory(TEXT("SocialAvengeEnemy"));

USocialGhostManager* USocialGhostManager::Get(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	return Social != nullptr ? Social->GetGhostManager() : nullptr;
}

void USocialGhostManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &USocialGhostManager::OnConnected);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &USocialGhostManager::OnDisconnected);
	}
	if (!GhostActorClassReference.IsNull())
	{
		UAssetManager::GetStreamableManager().RequestAsyncLoad(GhostActorClassReference.ToSoftObjectPath(),
			FStreamableDelegate::CreateUObject(this, &USocialGhostManager::OnLoadedGhostClass));
	}
	else
	{
		// With no reference set there is nothing to wait for; the handler runs directly and leaves
		// the class null.
		OnLoadedGhostClass();
	}
	OverlayDrawHandle = FImGuiHost::Get().OnDraw().AddUObject(this, &USocialGhostManager::DoImguiOverlay);
	if (!SnapshotPath.IsEmpty())
	{
		AnalyzeSnapshot(SnapshotPath);
	}
}

void USocialGhostManager::OnConnected()
{
	bConnected = true;
}

void USocialGhostManager::OnDisconnected()
{
	// From here on Tick returns at once, so a capture countdown stands still until the service is
	// back; NotifyDeathComplete can still run the capture.
	bConnected = false;
}

void USocialGhostManager::OnLoadedGhostClass()
{
	UClass* Loaded = GhostActorClassReference.Get();
	if (Loaded == nullptr && !GhostActorClassReference.IsNull())
	{
		// The asynchronous request can end without the class being there; this second attempt
		// blocks until it is done.
		Loaded = GhostActorClassReference.LoadSynchronous();
	}
	GhostActorClass = Loaded != nullptr && Loaded->IsChildOf(AActor::StaticClass()) ? Loaded : nullptr;
}

void USocialGhostManager::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState == EBiomeState::Booting)
	{
		// A booting biome starts with empty lists, and a capture still pending is dropped. Lists
		// restored by LoadGhostData therefore last only if no Booting state follows them.
		VisitedRoomIndices.Empty();
		SpawnedGhostRoomIndices.Empty();
		GhostSpawnLocations.Empty();
		CachedLevelsWithValidSpawners.Empty();
		RoomBlacklist.Empty();
		bCapturePending = false;
		CaptureCountdown = -1.f;
	}
	if (IsValid(RegisteredBiomeManager))
	{
		CurrentBiome = RegisteredBiomeManager->GetCurrentBiome();
		if (ULevelGenMapIngame* Map = RegisteredBiomeManager->GetBiomeMap(CurrentBiome))
		{
			// Reached on every state change that finds a map, not just the first; OnMapReady binds
			// uniquely, so a room does not report twice.
			OnMapReady(Map);
		}
	}
}

void USocialGhostManager::OnMapReady(ULevelGenMapIngame* Map)
{
	CacheLevelsWithValidSpawners();
	if (!IsValid(Map))
	{
		return;
	}
	for (ALevelGenRoomStreamingActor* Room : Map->RoomLevels)
	{
		if (IsValid(Room))
		{
			Room->OnRoomShown.AddUniqueDynamic(this, &USocialGhostManager::OnRoomShown);
		}
	}
}

void USocialGhostManager::OnRoomShown(ALevelGenRoomStreamingActor* StreamingRoom)
{
	CacheLevelsWithValidSpawners();
}

bool USocialGhostManager::IsChallengeModeActive() const
{
	const USocialChallengeManager* Challenges = SocialManager != nullptr ? SocialManager->GetChallengeManager() : nullptr;
	return Challenges != nullptr && Challenges->IsChallengeModeActive();
}

void USocialGhostManager::OnPlayerDeath(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent)
{
	if (IsChallengeModeActive() || !SocialGhostTweakables::EnableRecording.Get())
	{
		return;
	}
	CaptureCountdown = ReplayTimeAfterDeathCapture;
	bCapturePending = true;
	// Biome, cause and inventory are taken now because the capture comes up to
	// ReplayTimeAfterDeathCapture seconds of ticking later, 5.5 by default, when player and biome
	// may have changed.
	DeathBiome = IsValid(RegisteredBiomeManager) ? RegisteredBiomeManager->GetCurrentBiome() : CurrentBiome;
	DeathCause = DetermineCauseOfDeath(DamageEvent);
	// Emptied first, so that curses are not added to those of an earlier death.
	DeathInventory = FSocialGhostInventoryState();
	if (IsValid(Character))
	{
		const UInventory* Inventory = Character->Inventory;
		DeathInventory.Money = Inventory->GetMoney();
		TArray<UMetaModifierBaseComponent*> Curses;
		Inventory->GetCurses(Curses);
		for (const UMetaModifierBaseComponent* Curse : Curses)
		{
			DeathInventory.Curses.Add(Curse != nullptr ? Curse->GetClass() : nullptr);
		}
	}
	DeathInventory.MainWeapon = IsValid(Character) && IsValid(Character->CurrentGun) ? Character->CurrentGun->GetClass() : nullptr;
}

void USocialGhostManager::OnPlayerDeathComplete(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent)
{
	// Does not capture by itself: the next connected tick finds the countdown run out and does it.
	// With no capture pending the value is ignored.
	CaptureCountdown = 0.f;
}

void USocialGhostManager::NotifyDeathComplete()
{
	if (bCapturePending)
	{
		RunPendingCapture();
	}
}

void USocialGhostManager::RunPendingCapture()
{
	// The pending flag is lowered after the capture whatever its outcome, so a failed one is not
	// tried again. A countdown of -1 means idle.
	CaptureReplay();
	bCapturePending = false;
	CaptureCountdown = -1.f;
}

void USocialGhostManager::SetRecordingModeEnabled(bool bEnabled)
{
	using namespace SocialGhostTweakables;
	// Switching off puts back the registered defaults, not the values held before switching on.
	MinTimeBetweenSubmissions.GetMutable() = bEnabled ? 0.0f : MinTimeBetweenSubmissions.GetDefault();
	MinReplaysPerSubmission.GetMutable() = bEnabled ? 1 : MinReplaysPerSubmission.GetDefault();
	RecordDummyData.GetMutable() = bEnabled ? true : RecordDummyData.GetDefault();
}

void USocialGhostManager::Tick(float DeltaTime)
{
	if (!bConnected)
	{
		return;
	}
	CheckUnlockState();
	CheckRewardUnlockState();
	TickZombieClock(DeltaTime);
	// The bindings come before the countdown: a newly found biome manager that is booting drops a
	// pending capture before it can run.
	TickBiomeManagerBinding();
	TickPlayerBinding();
	if (bCapturePending)
	{
		CaptureCountdown -= DeltaTime;
		if (CaptureCountdown <= 0.f)
		{
			RunPendingCapture();
		}
	}
	if (!TickGhostLocalCacheFilling())
	{
		return;
	}
	TickGhostReplyGathering(DeltaTime);
	TickGhostStreaming(DeltaTime);
	TickGhostReplySubmission(DeltaTime);
	TickGhostReplyNotifications(DeltaTime);
}

void USocialGhostManager::TickZombieClock(float DeltaTime)
{
	const UWorld* World = SocialManager != nullptr ? SocialManager->GetWorld() : nullptr;
	// On a client, under a challenge or with streaming off the clock stands still, so that time
	// does not bring the next zombie closer.
	if (World == nullptr || World->GetNetMode() == NM_Client || IsChallengeModeActive() || !SocialGhostTweakables::EnableStreaming.Get())
	{
		return;
	}
	if (bGhostsUnlocked || SocialGhostTweakables::AlwaysSpawnGhosts.Get())
	{
		SocialManager->GetPlayerState().TimeSinceLastZombieSpawn += DeltaTime;
	}
}

void USocialGhostManager::TickBiomeManagerBinding()
{
	if (IsValid(RegisteredBiomeManager))
	{
		return;
	}
	UBiomeManager* Current = SocialManager != nullptr ? UBiomeManager::Get(SocialManager) : nullptr;
	if (Current == RegisteredBiomeManager)
	{
		return;
	}
	if (IsValid(RegisteredBiomeManager))
	{
		RegisteredBiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &USocialGhostManager::OnBiomeStateChanged);
	}
	RegisteredBiomeManager = Current;
	if (IsValid(Current))
	{
		Current->OnBiomeStateChanged.AddUniqueDynamic(this, &USocialGhostManager::OnBiomeStateChanged);
		// State changes from before the binding were missed, so the current state is handled as if
		// it had just arrived.
		OnBiomeStateChanged(Current->GetCurrentBiome(), Current->GetCurrentBiomeState());
	}
}

void USocialGhostManager::TickPlayerBinding()
{
	// While the registered character is valid there is nothing to do; once it is gone, the next
	// local one found is bound in its place.
	if (IsValid(RegisteredPlayer))
	{
		return;
	}
	APlayerCharacter* Current = SocialManager != nullptr ? UCorvainGameplayStatics::GetLocalPlayerCharacter(SocialManager, 0) : nullptr;
	if (Current == RegisteredPlayer)
	{
		return;
	}
	if (IsValid(RegisteredPlayer))
	{
		RegisteredPlayer->OnDeathHandling.RemoveDynamic(this, &USocialGhostManager::OnPlayerDeath);
		RegisteredPlayer->OnDeathHandled.RemoveDynamic(this, &USocialGhostManager::OnPlayerDeathComplete);
	}
	RegisteredPlayer = Current;
	if (IsValid(Current))
	{
		Current->OnDeathHandling.AddUniqueDynamic(this, &USocialGhostManager::OnPlayerDeath);
		Current->OnDeathHandled.AddUniqueDynamic(this, &USocialGhostManager::OnPlayerDeathComplete);
	}
}

bool USocialGhostManager::TickGhostLocalCacheFilling()
{
	if (bFirstTickDone)
	{
		return true;
	}
	// The first pass only looks the social record up; the cache fills from the next one.
	if (SocialManager != nullptr)
	{
		SocialManager->GetPlayerState();
	}
	bFirstTickDone = true;
	return false;
}

FString USocialGhostManager::DescribeStatus() const
{
	const FString Capture = bCapturePending ? FString::Printf(TEXT("pending %.1f s"), FMath::Max(CaptureCountdown, 0.f)) : FString(TEXT("idle"));
	const FString GhostClass = GhostActorClass.Get() != nullptr ? GhostActorClass.Get()->GetName() : FString(TEXT("none"));
	return FString::Printf(TEXT("Ghosts: connected %d, unlocked %d, capture %s, ghost class %s"), bConnected ? 1 : 0, bGhostsUnlocked ? 1 : 0, *Capture, *GhostClass);
}

void USocialGhostManager::SaveGhostData(FSocialGhostManagerData& OutData) const
{
	// The room blacklist is not among what is saved.
	OutData.VisitedRoomIndices = VisitedRoomIndices;
	OutData.SpawnedGhostRoomIndices = SpawnedGhostRoomIndices;
	OutData.GhostSpawnLocations = GhostSpawnLocations;
}

void USocialGhostManager::LoadGhostData(const FSocialGhostManagerData& Data)
{
	// The saved lists replace the present ones; nothing is merged.
	VisitedRoomIndices = Data.VisitedRoomIndices;
	SpawnedGhostRoomIndices = Data.SpawnedGhostRoomIndices;
	GhostSpawnLocations = Data.GhostSpawnLocations;
}
