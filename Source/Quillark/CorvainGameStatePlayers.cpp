// The game state's player side: where players start, and how a death and a level reset are handled.
#include "CorvainGameState.h"

#include "Analytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/RoomSpawnerDebugActor.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/PlayerState.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Guid.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNScreenBlueprintLibrary.h"

// ---------------------------------------------------------------------------------------------
// Player start, death and level reset

void ACorvainGameState::OnMapGenerated_Immediate(ULevelGenMapIngame* NewGeneratedMap)
{
	// GeneratedMap_Real is set before the broadcast, so a listener that reads the field already
	// finds the new map. OnMapGenerated does not touch it, so it can differ from GeneratedMap.
	GeneratedMap_Real = NewGeneratedMap;
	OnMapReady_Immediate.Broadcast(NewGeneratedMap);
}

void ACorvainGameState::OnMapGenerated(ULevelGenMapIngame* NewGeneratedMap, const FTransform& StartTransform, TSubclassOf<AActor> PlayerCorpseClass)
{
	ALevelGenBaseActor* LevelGen = nullptr;
	for (TActorIterator<ALevelGenBaseActor> It(GetWorld()); It; ++It)
	{
		// Actors that are already shutting down are passed over, so with two generators in the
		// world the one still in use supplies the seed. The first match in iteration order wins.
		if (!It->IsShutDownInitiated())
		{
			LevelGen = *It;
			break;
		}
	}
	if (LevelGen == nullptr)
	{
		// Only a level-generation actor reports a map; without one there is no run to start.
		UE_LOG(LogCorvainGameState, Warning, TEXT("A map was reported without a level-generation actor; ignored"));
		return;
	}
	ULevelGenMapIngame* PreviousMap = GeneratedMap;
	GeneratedMap = NewGeneratedMap;
	// The seed the generator really started from wins over the requested one. With 0 in the
	// parameters and 1234 in the generator, both the parameters and the static copy below end up
	// as 1234.
	if (LevelGen->Random.GetInitialSeed() != LevelGenParameters.RandomSeed)
	{
		LevelGenParameters.RandomSeed = LevelGen->Random.GetInitialSeed();
	}
	StaticLevelGenRandomSeed = LevelGenParameters.RandomSeed;
	// With false, a later map does not move players who have already started. Until ResetLevel
	// clears bPlayersStarted, this call then does nothing.
	StartPlayers(StartTransform, false);
	NotifyLightSystemOfMapDataReady();
	OnBiomeReady.Broadcast(GeneratedMap);
	// When a map was already current, the new one stands in GeneratedMap only during the calls
	// above, and the earlier map is put back here. Only the first map stays current through this
	// method.
	if (PreviousMap != nullptr)
	{
		GeneratedMap = PreviousMap;
	}
	if (BiomeManager->GetAndCacheBootMode() == EBootMode::Shelter)
	{
		BiomeManager->SetCurrentBiomeStateToRunning(LevelGen);
	}
}

void ACorvainGameState::NotifyLightSystemOfMapDataReady()
{
	// The global-illumination module is not part of this build; nothing follows the rooms yet.
}

// Two separate gates apply. The teleport runs on the first start or when forced, and only for
// transition system version 1; everything after it runs once per level reset. A second call with
// bAlwaysTeleport set therefore moves the players but leaves counts, trails and statistics alone.
void ACorvainGameState::StartPlayers(const FTransform& StartTransform, bool bAlwaysTeleport)
{
	if (BiomeManager->BiomeTransitionSystem_Version == 1 && (!bPlayersStarted || bAlwaysTeleport))
	{
		TeleportPlayersToTransforms([&StartTransform] { return StartTransform; });
	}
	if (bPlayersStarted)
	{
		return;
	}
	bPlayersStarted = true;
	PlayerCount = 0;
	LocalPlayerCount = 0;
	UWorld* World = GetWorld();
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		if (UMinimapObject* MinimapObject = It->FindComponentByClass<UMinimapObject>())
		{
			MinimapObject->bLeaveTrail = true;
		}
		++PlayerCount;
		// A character that was locally controlled earlier still counts as local, even if its
		// controller does not possess it at this moment.
		if (It->IsLocallyControlled() || It->HasBeenLocallyControlled())
		{
			++LocalPlayerCount;
		}
	}
	if (IsValid(World))
	{
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* Controller = It->Get();
			// Only local controllers pass, so each machine clears the statistics of its own
			// players and leaves those of remote players untouched.
			ACorvainPlayerState* PlayerState = IsValid(Controller) && Controller->IsLocalController() ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr;
			if (IsValid(PlayerState) && !PlayerState->IsPendingKillPending())
			{
				PlayerState->Stats = FPlayerStats();
			}
		}
	}
	SendGameStartAnalytics();
}

void ACorvainGameState::TeleportPlayersToTransforms(TFunctionRef<FTransform()> GetTransform, bool bHoldUntilClientsArrive)
{
	// Every peer asks for a transform per player in the same order, the host's join order, also
	// for the players it does not move: the k-th transform is then the same player's on every
	// peer, so a client moves its own player where the host moved it (the host takes from a
	// client only the teleport it issued itself), not where the host's own player went.
	TArray<APlayerCharacter*, TInlineAllocator<4>> Characters;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		// Characters still to be spawned through a lobby device are not moved and use up no
		// transform.
		if (!It->LocalLobbyDeviceSpawn.WillSpawn)
		{
			Characters.Add(*It);
		}
	}
	// Players without a player state yet keep their actor order, after the others.
	Characters.StableSort([](const APlayerCharacter& A, const APlayerCharacter& B) {
		// Player ids are replicated, so peers sort alike even where their actor iteration differs.
		// Ids 257, none, 256 become 256, 257, none. Two characters without a state compare as
		// equal, which keeps the ordering valid.
		const APlayerState* StateA = A.GetPlayerState();
		const APlayerState* StateB = B.GetPlayerState();
		return StateA != nullptr && (StateB == nullptr || StateA->GetPlayerId() < StateB->GetPlayerId());
	});
	for (APlayerCharacter* Character : Characters)
	{
		FTransform Target = GetTransform();
		if (!(Character->IsLocallyControlled() || Character->HasAuthority()))
		{
			continue;
		}
		// Pitch and roll are dropped so the character stands upright: pitch 20 and yaw 90 become
		// pitch 0 and yaw 90. Location and scale stay as supplied.
		const FRotator YawOnly(0.f, Target.Rotator().Yaw, 0.f);
		Target.SetRotation(YawOnly.Quaternion());
		Character->NetSetTransform(Target);
		if (bHoldUntilClientsArrive)
		{
			Character->HoldUntilClientArrives();
		}
		// The control rotation is separate from the actor's rotation. Without this the view would
		// keep its old direction after the move.
		if (APlayerController* Controller = Character->GetController<APlayerController>())
		{
			Controller->SetControlRotation(YawOnly);
		}
	}
}

// Ends the run only on the server, only during the Game state, and only when no player controller
// has a living pawn left. With two players, the first death returns from the loop because the
// other is still alive.
void ACorvainGameState::OnPlayerDeath(const FVector& DeathLocation)
{
	if (!HasAuthority() || CurrentGameState != EGameState::Game)
	{
		return;
	}
	UWorld* World = GetWorld();
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		const APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
		// A missing pawn, a pawn being destroyed or one without a health component counts as not
		// alive, so such a player does not keep the run going.
		const UHealthComponent* Health = IsValid(Pawn) && !Pawn->IsPendingKillPending() ? Pawn->FindComponentByClass<UHealthComponent>() : nullptr;
		if (IsValid(Health) && Health->bIsAlive)
		{
			return;
		}
	}
	// This second pass is reached only after every controller failed the test above, so nothing is
	// recorded while a player lives.
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		if (ACorvainPlayerState* PlayerState = Controller ? Controller->GetPlayerState<ACorvainPlayerState>() : nullptr)
		{
			PlayerState->MulticastRecordLastCharacterDeath();
		}
	}
	TriggerGameOver();
}

void ACorvainGameState::TriggerGameOver()
{
	// The guard covers only the state change. A repeated call skips the store but still clears
	// bResumedCycle and notifies the game mode, which exists on the server alone.
	if (HasAuthority() && CurrentGameState != EGameState::GameOver)
	{
		StoreGameState(EGameState::GameOver);
	}
	bResumedCycle = false;
	if (ACorvainGameMode* GameMode = GetWorld() ? GetWorld()->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		GameMode->OnGameOver();
	}
}

// Resets in a fixed order: listeners, controllers, other actors, the game mode, and this state
// last. Clearing bPlayersStarted lets the next StartPlayers do its full work again.
void ACorvainGameState::ResetLevel()
{
	bPlayersStarted = false;
	UWorld* World = GetWorld();
	if (UCorvainGameInstance* GameInstance = World->GetGameInstance<UCorvainGameInstance>())
	{
		GameInstance->OnLevelReset.Broadcast();
	}
	// Controllers are collected before any is reset, because a reset may spawn or destroy actors
	// and so disturb a running iteration. The actors below are handled the same way.
	TArray<AController*> Controllers;
	for (FConstControllerIterator It = World->GetControllerIterator(); It; ++It)
	{
		if (AController* Controller = It->Get())
		{
			Controllers.Add(Controller);
		}
	}
	for (AController* Controller : Controllers)
	{
		Controller->Reset();
	}
	TArray<AActor*> ActorsToReset;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		// This state and the controllers are left out because they have their own reset steps;
		// otherwise they would be reset twice.
		if (*It != this && !It->IsA(AController::StaticClass()) && ShouldReset(*It))
		{
			ActorsToReset.Add(*It);
		}
	}
	for (AActor* Actor : ActorsToReset)
	{
		Actor->Reset();
	}
	if (ACorvainGameMode* GameMode = World->GetAuthGameMode<ACorvainGameMode>())
	{
		GameMode->Reset();
	}
	Reset();
}

void ACorvainGameState::Reset()
{
	// The overseer's data for all biomes is cleared before the biome itself is reset, and the
	// engine's own reset comes last.
	if (IsValid(MasterOverseer))
	{
		MasterOverseer->ResetAllBiomeData();
	}
	ResetBiome(true);
	Super::Reset();
}

void ACorvainGameState::SetRoomCleared(int32 RoomIndex, bool bCleared)
{
	// A change means that the set's membership differs from the wanted one. Clearing room 5 twice,
	// or unclearing a room that was never cleared, returns early without a broadcast.
	const bool bChanged = bCleared ? !ClearedRooms.Contains(RoomIndex) : ClearedRooms.Contains(RoomIndex);
	if (!bChanged)
	{
		return;
	}
	if (bCleared)
	{
		ClearedRooms.Add(RoomIndex);
	}
	else
	{
		ClearedRooms.Remove(RoomIndex);
	}
	OnClearedRoomsChanged.Broadcast();
}
