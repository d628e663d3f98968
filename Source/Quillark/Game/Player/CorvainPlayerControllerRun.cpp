// The player controller's run events: when the level is presentable to its player, the player's
// death and the game-over screen's dismissal, co-op room readiness and the player's seed.

#include "Game/Player/CorvainPlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "ZRNScreenManager.h"

namespace
{
	// The largest seed a player gets: the single-precision product can round up past it.
	constexpr int32 MaxRandomSeed = 1073741823;
	constexpr float RandomSeedScale = 32769.f;
	constexpr float GameOverFadeInSeconds = 1.f / 30.f;

	// Returns the first generator of that biome, or null if the world has none.
	ATreeGenerator* FindTreeGenerator(UWorld* World, EBiome Biome)
	{
		for (TActorIterator<ATreeGenerator> It(World); It; ++It)
		{
			if (It->GetTreegenBiome() == Biome)
			{
				return *It;
			}
		}
		return nullptr;
	}

	// Whether a configured name (as "Room" + name) names the room, a trailing number not compared.
	bool IsNamedRoom(const ALevelGenRoomStreamingActor& Room, const TArray<FString>& Names)
	{
		// An FName keeps a trailing _2 as a number apart from its text, so a room RoomHall_2 gives
		// RoomHall and matches the configured name Hall. FString's == ignores letter case.
		const FString Base = Room.GetFName().GetPlainNameString();
		return Names.ContainsByPredicate([&Base](const FString& Name) { return Base == TEXT("Room") + Name; });
	}
}

// Starts or resets the wait for a presentable level. Two things must be done: the biome's rooms
// (bRoomsPresentable) and its trees (bTreegenFinished). Whichever finishes last leads to
// SetIsLevelPresentable(true), in UpdateRoomsPresentable or OnTreegenFinished.
void ACorvainPlayerController::OnBiomeStateChanged(EBiome Biome, EBiomeState NewState)
{
	if (NewState != EBiomeState::Running)
	{
		bRoomsPresentable = false;
		bTreegenFinished = false;
		bBiomeRunning = false;
		// Emptied so that the next biome does not wait for rooms of this one.
		PresentableBiomeRooms.Empty();
		if (ACorvainPlayerState* State = GetPlayerState<ACorvainPlayerState>())
		{
			State->SetIsLevelPresentable(false);
		}
		return;
	}
	bBiomeRunning = true;
	UWorld* World = GetWorld();
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	const UBiomeConfig* Config = BiomeManager != nullptr ? BiomeManager->GetBiomeConfig(BiomeManager->GetCurrentBiome()) : nullptr;
	if (Config != nullptr && Config->PresentableRoomNames.Num() > 0 && World != nullptr)
	{
		for (TActorIterator<ALevelGenRoomStreamingActor> It(World); It; ++It)
		{
			if (IsNamedRoom(**It, Config->PresentableRoomNames))
			{
				// If no room matches, the list stays empty and UpdateRoomsPresentable finds
				// nothing to wait for.
				PresentableBiomeRooms.Add(*It);
			}
		}
	}
	else
	{
		bRoomsPresentable = true;
	}
	ATreeGenerator* Trees = World != nullptr ? FindTreeGenerator(World, Biome) : nullptr;
	if (Trees == nullptr || Trees->IsComplete())
	{
		// No generator, or one already complete, will send no later notice, so the trees count as
		// finished now.
		bTreegenFinished = true;
		return;
	}
	// AddUnique keeps a second Running notice from binding the handler twice.
	Trees->TreeGeneratorFinished.AddUniqueDynamic(this, &ACorvainPlayerController::OnTreegenFinished);
}

void ACorvainPlayerController::OnTreegenFinished()
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	UWorld* World = GetWorld();
	if (ATreeGenerator* Trees = BiomeManager != nullptr && World != nullptr ? FindTreeGenerator(World, BiomeManager->GetCurrentBiome()) : nullptr)
	{
		// Unbound here, so a later run of the same generator does not call this unless a new
		// Running state binds it again.
		Trees->TreeGeneratorFinished.RemoveDynamic(this, &ACorvainPlayerController::OnTreegenFinished);
	}
	bTreegenFinished = true;
	ACorvainPlayerState* State = GetPlayerState<ACorvainPlayerState>();
	// If rooms are still loading, UpdateRoomsPresentable sets the state once they are ready.
	if (bRoomsPresentable && State != nullptr)
	{
		State->SetIsLevelPresentable(true);
	}
}

void ACorvainPlayerController::UpdateRoomsPresentable()
{
	if (!bBiomeRunning)
	{
		return;
	}
	if (!bRoomsPresentable)
	{
		// A room still loading ends the check; it is repeated next frame.
		for (const ALevelGenRoomStreamingActor* Room : PresentableBiomeRooms)
		{
			// A room is ready when it is shown or has a LOD level other than -1. A room that has
			// become invalid holds the wait until the biome's state changes.
			if (!IsValid(Room) || (!Room->IsShown() && Room->GetCurrentLODLevel() == -1))
			{
				return;
			}
		}
		bRoomsPresentable = true;
	}
	// Also a biome with no rooms to wait for, whose rooms counted as presentable at its start.
	ACorvainPlayerState* State = GetPlayerState<ACorvainPlayerState>();
	// Checked each frame because the player state may arrive after rooms and trees are done. The
	// last test keeps the value from being set again every frame.
	if (bTreegenFinished && State != nullptr && !State->GetIsLevelPresentable())
	{
		State->SetIsLevelPresentable(true);
	}
}

void ACorvainPlayerController::HandlePlayerDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (APlayerCharacter* Character = Cast<APlayerCharacter>(DamagedActor))
	{
		// The character handles its death on every machine that gets the call; all that follows is
		// for the local player only.
		Character->DeathHandled(DamagedActor, DamageEvent);
	}
	if (!IsLocalController())
	{
		return;
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		if (UProgressManager* Progress = GameState->GetProgressManager())
		{
			// The run's counters start again from zero, before the game state resets its cycle.
			Progress->TotalCombatRoomActivations = 0;
			Progress->TotalExploredRooms = 0;
			Progress->TotalClearedRooms = 0;
			Progress->BiomeExploredRooms = 0;
		}
		GameState->ResetCycle();
	}
	if (UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this))
	{
		Screens->PopAllScreens(true);
	}
	RecordCharacterDeath(DamagedActor, DamageEvent, false);
}

// Records a death like HandlePlayerDeath, but also reports it to the host and leaves counters and
// screens alone.
void ACorvainPlayerController::OnCharacterDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// A level hand-over destroys the characters with an empty event: no death.
	if (IsLocalController() && DamageEvent.Descriptor.Damage > 0.f)
	{
		RecordCharacterDeath(DamagedActor, DamageEvent, true);
	}
}

void ACorvainPlayerController::RecordCharacterDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, bool bTellHost)
{
	ACorvainPlayerState* State = GetPlayerState<ACorvainPlayerState>();
	if (State == nullptr)
	{
		return;
	}
	const USceneComponent* Root = DamagedActor != nullptr ? DamagedActor->GetRootComponent() : nullptr;
	// Without an actor or a root component, the death is recorded at the world origin.
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	State->SetLastCharacterDeath(Location, DamageEvent);
	// The host decides the run's end from its own view of the death (a client's call changes
	// nothing there); the health's death told it already.
	if (bTellHost)
	{
		State->ServerOnCharacterDeath(Location);
	}
}

void ACorvainPlayerController::OnDismissGameOver(bool RestartGame)
{
	if (USocialGhostManager* Ghosts = USocialGhostManager::Get(this))
	{
		Ghosts->NotifyDeathComplete();
	}
	// Input returns whether or not the run restarts.
	EnableInput(this);
	if (PlayerCameraManager != nullptr)
	{
		// Fades from full black to clear in a thirtieth of a second, so the view is back almost at
		// once.
		PlayerCameraManager->StartCameraFade(1.f, 0.f, GameOverFadeInSeconds, FLinearColor::Black, false, false);
	}
	if (RestartGame)
	{
		ServerOnDismissGameOver();
	}
}

// True when every ACorvainPlayerController in this world has the room in GameReadyRooms. With the
// sets {3, 4} and {3}, room 3 is ready and room 4 is not. Only the server's world holds the
// controllers of all players; a client has just its own.
bool ACorvainPlayerController::IsRoomMPGameReadyByRoomIndex(int32 RoomIndex) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	bool bAnyController = false;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		if (!IsValid(Controller))
		{
			continue;
		}
		if (!Controller->GameReadyRooms.Contains(RoomIndex))
		{
			return false;
		}
		bAnyController = true;
	}
	// With no controller found nobody is ready, so the empty case gives false and not true.
	return bAnyController;
}

void ACorvainPlayerController::SetRandomSeed()
{
	SetRandomSeed(RandomSeedFromRand(FMath::Rand()));
}

// Spreads a random number over the seed range. 1 gives 32769. 32767 * 32769 is exactly 1073741823,
// but a float rounds it to 1073741824, one past the maximum, and so it is capped.
int32 ACorvainPlayerController::RandomSeedFromRand(int32 RandValue)
{
	const float Scaled = static_cast<float>(RandValue) * RandomSeedScale;
	// MaxRandomSeed rounds up to the same 1073741824 as a float, so >= catches that product. 32766
	// gives 1073709056, which lies below and is converted as it is.
	return Scaled >= static_cast<float>(MaxRandomSeed) ? MaxRandomSeed : static_cast<int32>(Scaled);
}
