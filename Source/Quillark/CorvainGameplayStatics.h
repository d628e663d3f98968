#pragma once

#include "CoreMinimal.h"
#include "CorvainFunctionResult.h"
#include "CorvainPlayerGameplayStateHandle.h"
#include "Engine/LatentActionManager.h"
// Complete for the reflected signatures that take a level or a sound event.
#include "AkAudioEvent.h"
#include "Engine/EngineTypes.h"
#include "Engine/Level.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Loot/LootResult.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "Game/SuspendAndResume/GameTransitionScreenTypes.h"
#include "Game/SuspendAndResume/ResumePointCreationResult.h"
#include "PersistentThingStatistics.h"
#include "SKURegion.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNSaveGame.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"
#include "CorvainGameplayStatics.generated.h"

class UCorvainArcadeManager;
enum class EMinimapMode : uint8;
enum class EPlayerTetheringReason : uint8;
class UCorvainArcadePlayMode;
class UCorvainFogManagerComponent;
class AActor;
class UGameplayAbility;
class ACorvainCharacter;
class UMetaModifierComponent;
class ACollectibleBase;
class ABasePlayerCharacter;
class AFirstPersonPlayerCharacter;
class ALevelGenBaseActor;
class APawn;
class APlayerCharacter;
class APlayerController;
class UActorComponent;
class UCameraComponent;
class ULevelStreaming;
class ULootManager;
class UPlayerSanityComponent;
class ASanityState;
class UCorvainSaveGame;
class UShipLogEntry;
class USusResSaveGame;
class USusResValidSaveGame;
class UBiomeConfig;
class UGameTransitionScreenComponent;
class UGameplayEffect;
class UZRNCameraPreset;

/*
 * The game's questions and actions for code and Blueprints: players and pawns, rooms, the level
 * and its biome, flags and statistics, odds, checkpoints, spawning and teleports.
 *
 * Every function reaches the world through its context object and keeps nothing between calls.
 * When the world, game instance, game state, save game or object it needs is missing (null or
 * pending kill count as missing) it answers neutrally (false, 0, -1, null, an empty value or
 * an identity transform, or what its comment names) and never asserts. Room indices coming
 * from anywhere are bounded before anything is indexed with them.
 */
UCLASS()
class QUILLARK_API UCorvainGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The build's sales region: "Corvain.SKUOverride" as the game thread sees it.
	UFUNCTION(BlueprintPure, Category = "Corvain|Build")
	static ESKURegion GetSKU();

	// Adds (bDisabled) or removes a blocker of the save writer on the context's game instance.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void SetSavingDisabledWithId(const UObject* WorldContextObject, FName Id, bool bDisabled);

	// The user's save game, or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static UCorvainSaveGame* GetSaveGame(const UObject* WorldContextObject);

	// Marks the user's save game dirty (priority 3): the save writer stores it within a second.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void StoreSaveGame(const UObject* WorldContextObject);

	// Replaces all three save parts by fresh ones (bResetSettings) or resets their game data.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void ResetSaveGame(const UObject* WorldContextObject, bool bResetSettings);

	// The fog manager of the world's environment manager (when it is the game's), or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Environment", meta = (WorldContext = "WorldContextObject"))
	static UCorvainFogManagerComponent* GetCorvainFogManager(const UObject* WorldContextObject);

	// The tower mode's phase: the game instance's counter "TTPhaseCount" (0 until set); -1 outside
	// the tower.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static int32 GetTimelessTowerPhase(const UObject* WorldContextObject);

	// Whether the run is in the tower mode: the current biome (the biome manager's guess, else the
	// world name's) is a tower biome, or the restart biome's configuration names one.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsTimelessTowerMode(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode")
	static bool IsTimelessTowerBiome(EBiome Biome);

	// Whether a daily-challenge run is on (the social manager's challenge manager says so).
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsChallengeMode(const UObject* WorldContextObject);

	// A daily challenge, or an active arcade manager with a play mode.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsArcadeMode(const UObject* WorldContextObject);
	// The manager on the game state's arcade system component, or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static UCorvainArcadeManager* GetActiveArcadeManager(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static UCorvainArcadePlayMode* GetActiveArcadePlayMode(const UObject* WorldContextObject);
	// The benchmark scene runs (not merely the benchmark: bIsInBenchmarkScene).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsInBenchmark(const UObject* WorldContextObject);
	// Some local game controller drives a first-person character.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsInFirstPerson(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsInThirdPerson(const UObject* WorldContextObject);
	// The save game's co-op rank; 0 without a save game.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static int32 GetMultiplayerRank(const UObject* WorldContextObject);

	// ---- Build, display and performance (CorvainGameplayStaticsDisplay.cpp).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Build")
	static FString GetProjectVersion();
	// The build-information text: nothing fills it, so it is empty.
	UFUNCTION(BlueprintPure, Category = "Corvain|Build", meta = (WorldContext = "WorldContextObject"))
	static FString GetBuildExtraInfo(const UObject* WorldContextObject);
	// "Corvain.BetaBuild" is set, as the calling thread sees it.
	UFUNCTION(BlueprintPure, Category = "Corvain|Build", meta = (WorldContext = "WorldContextObject"))
	static bool IsBetaBuild(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Display")
	static float GetDisplayGamma();
	// The engine's gamma only; the save game keeps its own.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Display")
	static void SetDisplayGamma(float DisplayGamma);
	UFUNCTION(BlueprintPure, Category = "Corvain|Display")
	static float GetSDRMinLum();
	// Sets "r.SDR.SDRCalibrationMin" to the value printed with "%g", as a console command would.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Display")
	static void SetSDRMinLum(float SDRMinLum);
	// The display pipeline's label, from "r.HDR.Display.OutputDevice" and "r.SDR.OutputTransfer".
	UFUNCTION(BlueprintPure, Category = "Corvain|Display")
	static FString GetDisplayOutputDeviceName();
	UFUNCTION(BlueprintPure, Category = "Corvain|Display", meta = (WorldContext = "WorldContextObject"))
	static bool IsRayTracingSupported(const UObject* WorldContextObject);
	// The engine's last frame times, in milliseconds.
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static float GetGPUFrameTime(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static float GetGameThreadFrameTime(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static float GetRenderThreadFrameTime(const UObject* WorldContextObject);
	// The process's peak resident memory, in MB.
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static int32 GetPeakDirectMemoryUsedMB(const UObject* WorldContextObject);
	// The texture pool's figures: nothing sets them, so -1.
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static int32 GetHackedTextureStreamingPoolSize(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static int32 GetHackedTextureStreamingPoolSizeLowPeak(const UObject* WorldContextObject);
	// The seconds of the current gameplay span (the progress manager's); 0 without one.
	UFUNCTION(BlueprintPure, Category = "Corvain|Performance", meta = (WorldContext = "WorldContextObject"))
	static float GetGameplayTime(const UObject* WorldContextObject);

	// ---- Photo mode.
	UFUNCTION(BlueprintPure, Category = "Corvain|PhotoMode", meta = (WorldContext = "WorldContextObject"))
	static bool IsPhotoModeEnabled(const UObject* WorldContextObject);
	// Co-op, a connection made or being made, a lobby device in use, first person, a cinematic or
	// a blocked photo mode on the first local controller, or a biome not running (outside
	// single-room play), tested in that order.
	UFUNCTION(BlueprintPure, Category = "Corvain|PhotoMode", meta = (WorldContext = "WorldContextObject"))
	static bool IsPhotoModeRestricted(const UObject* WorldContextObject);

	// The build's tags: "NormalMode", and "Beta" in a beta build. bEmpty empties the set first.
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static void GetSKUTags(const UObject* WorldContextObject, TSet<FName>& OutTags, bool bEmpty);
	// The tags content tests: the build's, "Multiplayer" or "Singleplayer", "ChallengeMode" or
	// "NonChallengeMode", the edition's, "TimelessTower" and its phase (0 to 3) in the tower mode,
	// every persistent gameplay flag, then the difficulty manager's tags. bEmpty empties the set first.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static void GetGameTags(const UObject* WorldContextObject, TSet<FName>& OutGameTags, bool bEmpty);
	// The title of a collectible's HUD details, else a named actor's name, from the class defaults;
	// "<Actor is invalid>" for a missing actor and "<unknown>" for any other.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Mode")
	static FString GetCollectibleDisplayName(const AActor* Actor);
	// The cipherglyph samples of the sample's biome (written to SampleBiome), or of InBiome for a
	// none id: how many there are and how many the player collected (0 without a save game).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static void GetCipherglyphSampleStatistics(const UObject* WorldContextObject, FName CipherglyphSampleId, EBiome InBiome, EBiome& SampleBiome, int32& CollectedCount,
		int32& TotalCount);

	// ---- Players and pawns. A local controller's Player is a ULocalPlayer; a run has at most
	// two players. Walks follow the world's controller list and the actor iterator.

	// The PlayerIndex-th controller of the world's list that a local player drives (the host's on a
	// listen server, whatever the order in which the controllers joined); null past the end.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetLocalPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	// The same count over controllers without a local player.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetRemotePlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APawn* GetLocalPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	// The PlayerIndex-th player character that is not locally controlled.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APawn* GetRemotePlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static ABasePlayerCharacter* GetLocalBasePlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	// The local third-person character; PlayerIndex is not used.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetLocalPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	// The remote third-person character; PlayerIndex is not used.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetRemotePlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	// The third-person pawn of the first local game controller, else the first locally controlled
	// player character.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetLocalThirdPersonPlayerCharacter(const UObject* WorldContextObject);
	// The first player character that is not the local one; null without a local one.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetRemoteThirdPersonPlayerCharacter(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static AFirstPersonPlayerCharacter* GetLocalFirstPersonPlayerCharacter(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static AFirstPersonPlayerCharacter* GetRemoteFirstPersonPlayerCharacter(const UObject* WorldContextObject);
	// The joined client's character and the host's (APlayerCharacter::IsClient / IsHost).
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetClientPlayerCharacter(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetServerPlayerCharacter(const UObject* WorldContextObject);
	// The first player character that is not Reference (the first of all for a null Reference).
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetOtherPlayerCharacter(const UObject* WorldContextObject, APlayerCharacter* Reference);
	// By the root component's location; the first of equally distant ones wins; liveness is not asked.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetClosestPlayerCharacter(const UObject* WorldContextObject, const FVector& Location);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static APlayerCharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	// No character is dead or down; true also without characters or world.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static bool AllPlayersAlive(const UObject* WorldContextObject);
	// Some character but IgnorePlayer lives, is being revived or had its revive started by the client.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static bool AnyPlayersAlive(const UObject* WorldContextObject, APlayerCharacter* IgnorePlayer);

	// The progress manager's rooms of the local and the remote player: 0 in single-room play,
	// -1 without a progress manager.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static int32 GetLocalPlayerRoomIndex(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static int32 GetRemotePlayerRoomIndex(const UObject* WorldContextObject);
	// Text with its gameplay arguments filled: {RemotePlayerName} and {LocalPlayerName}, the two
	// players' display names (empty without the player).
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static FText FormatGameplayText(const UObject* WorldContextObject, const FText& Text);
	// Both seeds are the first local game controller's replicated RandomSeed (0 without one), so
	// both peers build the same stream.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static FRandomStream GetLocalRandomStream(const UObject* WorldContextObject);
	// The local third-person character's sanity and its current state.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static UPlayerSanityComponent* GetLocalPlayerSanity(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static ASanityState* GetLocalPlayerSanityState(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static ULootManager* GetLootManager(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players")
	static bool HasValidWorld(AActor* Actor);
	// Strips the character back to its starting gear for a new start: adrenaline 0, maximum health
	// and its upgrades reset, the default main weapon, every meta-modifier destroyed (last first,
	// none running its disconnect event), all money gone and the pending unlocks cleared.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static void RemoveGear(APlayerCharacter* PlayerCharacter);

	// ---- Rooms. A room index is an index into the current map's rooms; -1 is no room.

	// An actor's room, a streamed level's room, else -1.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static int32 GetObjectRoomIndex(UObject* Object);
	// Appends the master overseer's actors of the room that are of ActorClass and have begun play.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static void GetAllActorsOfClassInRoom(AActor* ContextActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors, int32 RoomIndex);
	// Appends the world's actors of ActorClass in the context actor's room (that room preferred
	// where rooms overlap); with no room, the actors in no room.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static void GetAllActorsOfClassInSameRoom(AActor* RoomContextActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static void GetAllActorsOfClassInSameRoomOfTarget(AActor* RoomTargetActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	// The same in the local third-person character's room; PlayerIndex is not used.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextRoomObject"))
	static void GetAllActorsOfClassInPlayerRoom(UObject* WorldContextRoomObject, int32 PlayerIndex, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool AreRoomsNeighbors(UObject* WorldContextObject, int32 RoomIndexA, int32 RoomIndexB);
	// Room-local collision bounds of the named room; (-50)..(50) and false without it.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomBounds(UObject* WorldContextObject, FName RoomName, FVector& OutBoundsMin, FVector& OutBoundsMax);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomCenterLocationByGenerationTag(UObject* WorldContextObject, FName GenerationTag, FVector& OutLocation);
	// The first locator, over rooms in index order (named RoomName unless None, case-sensitive),
	// of LocatorType (any for None) whose attributes hold every requested one (values ignoring case).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomLocatorWorldTransform(UObject* WorldContextObject, FName RoomName, FName LocatorType, const TMap<FName, FString>& LocatorAttributes, FTransform& OutWorldTransform);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomLocatorWorldLocation(UObject* WorldContextObject, FName RoomName, FName LocatorType, const TMap<FName, FString>& LocatorAttributes, FVector& OutWorldLocation);
	// Whether the box Location ± Extent touches the collision surface of a room of the current
	// map, rooms with one of IgnoreGenerationTags left out; false without a map.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool BoxIntersectsRoom(UObject* WorldContextObject, FVector Location, FVector Extent, const TSet<FName>& IgnoreGenerationTags);
	// 1 when the room was exited (explored), else 0.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static int32 GetRoomExitCount(AActor* PlayerActor, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static int32 GetRoomVisitCount(AActor* PlayerActor, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsAnyPlayerInRoom(UObject* WorldContextObject, int32 RoomIndex);
	// Shown and not hiding; -1 is true while a map exists.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsRoomLoaded(UObject* WorldContextObject, int32 RoomIndex);
	// Loaded and shown; true where the question does not apply (no map, single-room play, no room).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsRoomReadyAtLocation(UObject* WorldContextObject, FVector Location);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool IsRoomMPGameplayReadByRoomIndex(UObject* WorldContextObject, int32 RoomIndex);
	// Latent: goes on once the actor's room (or the room at Location) is loaded and shown; never
	// without a biome manager.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (Latent, LatentInfo = "LatentInfo"))
	static void WaitUntilActorRoomReady(AActor* Actor, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void WaitUntilRoomAtLocationReady(UObject* WorldContextObject, FVector Location, FLatentActionInfo LatentInfo);
	// Raises or lowers the active count of the room at Location on behalf of the context object.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms", meta = (WorldContext = "WorldContextObject"))
	static void ModifyRoomActiveCountAtLocation(UObject* WorldContextObject, FVector Location, bool bActivate);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Rooms")
	static bool IsActorInNeverLODLevel(AActor* Actor);

	// ---- The level, its map and its biome. The readiness queries lean to true where the
	// question does not apply and to false when a generated map lacks its actors.

	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool IsGeneratedMap(const UObject* WorldContextObject);

	// The gameplay intro video has finished: the run's gameplay clock starts.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static void GameplayIntroVideoFinished(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static ALevelGenBaseActor* GetCurrentLevelGenActor(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool IsBiomeReadyForPlay(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool IsBiomeRunningOrSingleLevel(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool IsInBiomeOrSingleLevel(const UObject* WorldContextObject, EBiome Biome);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static EBiome DetermineCurrentBiome(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void SwitchIsInBiome(const UObject* WorldContextObject, EBiome Biome, ECorvainFunctionResult& OutResult);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool GetGeneratedMapBounds(const UObject* WorldContextObject, FVector& OutCenter, FVector& OutExtent);
	// Room names compare ignoring case here.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool GetGeneratedMapRoomCenterLocation(const UObject* WorldContextObject, const FString& RoomName, FVector& OutLocation);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool IsAnyPlayerMistElevatoring(const UObject* WorldContextObject);
	// The map name (the level's outer); "None" for a null level.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level")
	static FString GetLevelSafeName(ULevel* Level);
	// The maps under "/Game/Maps" but their LOD, light and audio parts, by name ignoring case;
	// each "Name (PackagePath)" unless NamesOnly.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Level")
	static TArray<FString> GetLevelList(bool NamesOnly);
	// The context world's streaming level of the package, or null.
	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static ULevelStreaming* GetCorvainStreamingLevel(const UObject* WorldContextObject, FName InPackageName);
	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool GetIsGameDownloadComplete(const UObject* WorldContextObject);

	// ---- Persistent, cycle and tutorial flags and thing statistics.

	UFUNCTION(BlueprintPure, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool GetPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag);
	// The player's own flags: the parked ones while a borrowed state is played.
	UFUNCTION(BlueprintPure, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool GetPersistentGameplayFlagNonTransient(const UObject* WorldContextObject, FName Flag);
	// In co-op with a relay, a client with bClientToServer asks the host, and the host with
	// bServerToClient tells every peer; nothing is set here then. Otherwise this save game only.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static void SetPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, bool bClientToServer, bool bServerToClient);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static void ClearPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, bool bClientToServer, bool bServerToClient);

	// Grants a game ability at Level (a negative level is 2) to the player's ability system and
	// records it in the player's inventory; nothing for a missing player or another class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Player")
	static void PlayerGiveAbility(APlayerCharacter* PlayerCharacter, TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
	// Has the player collect an actor of the class made for it: a pickup is unlocked and collected
	// at once, a weapon equipped.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Player")
	static void PlayerCollectActorOfClass(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass);
	// Success the first time (the flag is then set on this machine only).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void OncePersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, ECorvainFunctionResult& OutResult);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool IsTutorialDone(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool IsHouseSequenceDone(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void HasCollectedCollectibleByClass(const UObject* WorldContextObject, TSoftClassPtr<ACollectibleBase> CollectibleClass, ECorvainFunctionResult& OutResult);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void HasCollectedCollectibleByName(const UObject* WorldContextObject, FName CollectibleClassName, ECorvainFunctionResult& OutResult);

	// Cycle flags live in the game instance until the next restart.
	UFUNCTION(BlueprintPure, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool HasCycleFlag(const UObject* WorldContextObject, FName Flag);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static void SetCycleFlag(const UObject* WorldContextObject, FName Flag, bool bEnabled);
	// True the first time; true every time where no game instance can record it.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool OnceCycleFlag(const UObject* WorldContextObject, FName Flag);

	// Tutorials count as shown while they are switched off.
	UFUNCTION(BlueprintPure, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool GetTutorialFlag(const UObject* WorldContextObject, FName Flag);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static void SetTutorialFlag(const UObject* WorldContextObject, FName Flag);
	// Success, recording the tutorial, the first time it may be shown: not while there is no
	// screen manager or the joining-invite screen is up (it is offered again later), not
	// without a save game, with tutorials off or once recorded.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void OnceTutorialFlag(const UObject* WorldContextObject, FName Flag, ECorvainFunctionResult& OutResult);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static bool IsTutorialNew(const UObject* WorldContextObject, FName TutorialName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static void ClearTutorialNewFlag(const UObject* WorldContextObject, FName TutorialName);
	// Whole seconds since the tutorial was last shown; -1 without a record or with tutorials off.
	UFUNCTION(BlueprintPure, Category = "Corvain|Flags", meta = (WorldContext = "WorldContextObject"))
	static int32 GetSecondsSinceTutorialFlag(const UObject* WorldContextObject, FName Flag);

	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats")
	static void UpdateThingStats(UObject* Thing, int32 Count, ESavePriority SavePriority);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static void UpdateThingStatsByName(const UObject* WorldContextObject, FName ThingName, EPersistentThingType ThingType, int32 Count, ESavePriority SavePriority);
	// A copy of the named record, or an empty one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static FPersistentThingStatistics GetThingStats(const UObject* WorldContextObject, FName EnemyName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static TArray<FPersistentThingStatistics> GetAllThingStats(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Stats")
	static int32 GetThingStatsCount(UObject* Thing);
	UFUNCTION(BlueprintPure, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetThingStatsCountByName(const UObject* WorldContextObject, FName ThingName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats")
	static bool IsThingDiscovered(UObject* Thing);
	// Sets the "Discovery_" flag (routed like a flag both ways) and makes an empty record.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static void SetThingDiscoveredByName(const UObject* WorldContextObject, FName ThingName, EPersistentThingType ThingType);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static void SetThingStatsUpdatedFlag(const UObject* WorldContextObject, FName ThingName, bool Updated);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static void ClearThingStatsNewFlag(const UObject* WorldContextObject, FName ThingName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetBossKillCount(const UObject* WorldContextObject);
	// The record "Death" (NoBiome) or "Death_<biome>"; 0 for the open tower.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static int32 GetPlayerDeathCount(const UObject* WorldContextObject, EBiome Biome);
	// Prunes every record's history at the current play time.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Stats", meta = (WorldContext = "WorldContextObject"))
	static void PrunePersistentStatisticsDataPoints(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Corvain|ShipLog", meta = (WorldContext = "WorldContextObject"))
	static UShipLogEntry* GetShipLogEntry(const UObject* WorldContextObject, FName Name);
	UFUNCTION(BlueprintPure, Category = "Corvain|ShipLog")
	static UShipLogEntry* GetThingShipLogEntry(UObject* Thing);
	UFUNCTION(BlueprintPure, Category = "Corvain|ShipLog", meta = (WorldContext = "WorldContextObject"))
	static UShipLogEntry* GetThingCDOShipLogEntry(const UObject* WorldContextObject, UObject* Thing);
	// Group queries over the ship log as it is (they do not read its entries in).
	UFUNCTION(BlueprintCallable, Category = "Corvain|ShipLog", meta = (WorldContext = "WorldContextObject"))
	static void GetShipLogGroupEntries(const UObject* WorldContextObject, FName GroupName, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries);
	UFUNCTION(BlueprintCallable, Category = "Corvain|ShipLog", meta = (WorldContext = "WorldContextObject"))
	static void GetMultipleShipLogGroupEntries(const UObject* WorldContextObject, const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static USusResSaveGame* GetSusResSaveGame(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static USusResValidSaveGame* GetSusResValidSaveGame(const UObject* WorldContextObject);

	// Record-level helpers: a thing's persistent name (else its class's) and type, and its key
	// in the statistics (the ship log's entry id when the log has the name).
	static FName GetPersistentNameOrClassName(const UObject* Thing);
	static EPersistentThingType GetPersistentTypeOf(const UObject* Thing);
	static FName GetThingStatsName(const UObject* Thing);

	// ---- Loot, curse and meta-modifier odds: of the local third-person character, or of Actor,
	// over its connected meta-modifiers that are not being destroyed. Curse and consume odds
	// combine as multipliers, 1 + Σ(v − 1), and are 1 without a character or connection; cursed
	// loot and elite odds as sums, 0 without. Each is clamped to 0..1, a NaN total giving 0.

	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCurseProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot")
	static float GetActorCurseProbability(const AActor* Actor);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCursedChestProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCursedCurrencyProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCursedHealthProbability(const UObject* WorldContextObject);
	// The local and the remote character's cursed-currency odds added, each clamped: 0..2.
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetAccumulatedCursedCurrencyProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetEliteEnemyProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetConsumeConsumableProbability(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot")
	static float GetActorConsumeConsumableProbability(const AActor* Actor);
	// A modifier counts for the key type when its ConsumeKeyTypes is empty or lists the type.
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetConsumeKeyProbability(const UObject* WorldContextObject, EInventoryKeyType KeyType);
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot")
	static float GetActorConsumeKeyProbability(const AActor* Actor, EInventoryKeyType KeyType);
	// The first local player pawn's added currency life over all its meta-modifier components; not clamped.
	UFUNCTION(BlueprintPure, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCurrencyAdditionalLifeSpan(const UObject* WorldContextObject);
	// Min..Max by one draw of FMath::Rand (made on every call), plus the added life span, plus
	// MultiplayerIncrease when positive in a multiplayer game.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Loot", meta = (WorldContext = "WorldContextObject"))
	static float GetCurrencyTotalLifeSpan(const UObject* WorldContextObject, float MinLifeSpan, float MaxLifeSpan, float MultiplayerIncrease);

	// Feature switches of meta-modifiers: a connected modifier naming the feature (enabled with its
	// probability, or disabled with its) makes the answer random with the combined probability;
	// without one the default comes back. For a player, the decision for its pawn; a null
	// controller gives the default, and no local player controller false.
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static bool IsFeatureEnabledForActor(const AActor* Actor, FName FeatureName, bool bDefaultValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static bool IsFeatureEnabledForPlayer(const APlayerController* PlayerController, FName FeatureName, bool bDefaultValue);
	// The feature "ScrambledHealthBar" (off by default): a weighted draw, so it may change per ask.
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static bool IsHealthBarScrambled(const APlayerController* PlayerController);
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier", meta = (WorldContext = "WorldContextObject"))
	static bool IsFeatureEnabled(const UObject* WorldContextObject, FName FeatureName, bool bDefaultValue);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static float GetFeatureEnabledProbability(const AActor* Actor, FName FeatureName, float DefaultProbability);

	// False for a missing or dying character and while any of its meta-modifiers switches the
	// reload minigame off.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsReloadMinigameEnabled(ACorvainCharacter* Character);
	// The same test with the critical-hit switch.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsCriticalHitEnabled(ACorvainCharacter* Character);
	// Clarity after the connected modifiers: the additive ones added, then scaled by 1 + the sum of
	// the others' (value - 1), at least 0; rounded half up to a whole number.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static float FilterClarityCost(APlayerCharacter* PlayerCharacter, float Clarity);

	// Keeps two co-op players from starting competing transitions: the host takes the lock for a
	// transition's name (again for the same name); a client never takes it; single play needs none.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transitions", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void TryAcquireCriticalTransitionLock(const UObject* WorldContextObject, FName TransitionName, ECorvainFunctionResult& OutResult);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transitions", meta = (WorldContext = "WorldContextObject"))
	static void ReleaseCriticalTransitionLock(const UObject* WorldContextObject, FName TransitionName);
	// Interaction records: nothing to do, a prompt, and a blocked prompt listing why.
	UFUNCTION(BlueprintPure, Category = "Corvain|Interaction")
	static FInteractionArgs InteractEmpty();
	UFUNCTION(BlueprintPure, Category = "Corvain|Interaction")
	static FInteractionArgs InteractPrompt(const FText& Info);
	UFUNCTION(BlueprintPure, Category = "Corvain|Interaction")
	static FInteractionArgs InteractBlocked(const FText& Info);
	// The smallest positive normal float: an interaction score that loses to every other but 0.
	UFUNCTION(BlueprintPure, Category = "Corvain|Interaction")
	static float BadInteractScore();

	// ---- World actions.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void DisableSceneRendering(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void EnableSceneRendering(const UObject* WorldContextObject);
	// Forgets the keys the controller holds and the input not yet processed.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World")
	static void FlushPressedKeys(APlayerController* PlayerController);
	UFUNCTION(BlueprintCallable, Category = "Corvain|World")
	static void InvalidateLightingCache(UActorComponent* Component, bool bInvalidateBuildEnqueuedLighting, bool bTranslationOnly);
	// The first of the camera's post-process blendables that is Material gets Weight; false when
	// none is.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static bool SetCameraBlendableMaterialWeight(const UObject* WorldContextObject, UCameraComponent* Camera, UObject* Material, float Weight);
	// The local HUD's widget hears that the gameplay intro video started.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void GameplayIntroVideoStarted(const UObject* WorldContextObject);
	// The first local player's HUD shows the boss's health; HideBossHealth takes it away.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void ShowBossHealth(const UObject* WorldContextObject, AActor* Boss);
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void HideBossHealth(const UObject* WorldContextObject);
	// Every actor with the tag: its interactable (else its interactable sphere) takes away one
	// temporary disable (bEnabled) or adds one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void SetInteractablesEnabledWithTag(const UObject* WorldContextObject, FName Tag, bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void SetCorvainStreamingLevelVisibility(const UObject* WorldContextObject, FName InPackageName, bool bVisible);
	// The game state's minimap painter serves the in-game minimap or a big map; nothing without one.
	UFUNCTION(BlueprintCallable, Category = "Corvain|World", meta = (WorldContext = "WorldContextObject"))
	static void SetMinimapMode(const UObject* WorldContextObject, EMinimapMode NewMode);

	// The world track's speed of the world's time-dilation manager; 1.0 without one.
	UFUNCTION(BlueprintPure, Category = "Corvain|Time", meta = (WorldContext = "WorldContextObject"))
	static float CorvainGetGlobalTimeDilation(const UObject* WorldContextObject);
	// Sets the world track's speed through one entry of the process, pushed on the first call and
	// again whenever the world's manager is another one (after a level change) or lost the entry.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Time", meta = (WorldContext = "WorldContextObject"))
	static void CorvainSetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);

	// Empty the output, then the code names of the definitions of the type(s), in definition order.
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static void GetAllMetaModifiersOfType(EMetaModifierType Type, TArray<FName>& OutMetaModifiers);
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static void GetAllMetaModifiersOfTypes(const TSet<EMetaModifierType>& Types, TArray<FName>& OutMetaModifiers);
	// Appends (without emptying) the owned modifiers that the pawn's connected modifiers chose to
	// switch off (SelectedDisabledMetaModifier), each once.
	UFUNCTION(BlueprintCallable, Category = "Corvain|MetaModifier")
	static void GetDisabledMetaModifiers(APlayerController* PlayerController, TArray<UMetaModifierComponent*>& OutDisabledMetaMods);

	// A definition's arguments by name: the first argument named FieldName, else the default.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static float GetMetaModifierFloat(FName MetaModifierName, FName FieldName, float DefaultValue);
	// The number truncated towards zero.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static int32 GetMetaModifierInt(FName MetaModifierName, FName FieldName, int32 DefaultValue);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static FString GetMetaModifierString(FName MetaModifierName, FName FieldName, const FString& DefaultValue);
	// From the arguments FieldName + "R", "G", "B" and "A"; each missing one from the default.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static FLinearColor GetMetaModifierColor(FName MetaModifierName, FName FieldName, FLinearColor DefaultValue);
	// The argument's string localised; empty without it.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static FText GetMetaModifierText(FName ArtefactName, FName FieldName);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static FText GetMetaModifierName(FName ArtefactName);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static FText GetMetaModifierDescription(FName ArtefactName);
	// "Icon2" for Index 2, "Icon1" for any other; null without a definition.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static TSoftObjectPtr<UObject> GetMetaModifierIcon(FName ArtefactName, int32 Index);
	// The non-empty strings of the argument's children as names. A member without state, as content binds it.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	TSet<FName> GetMetaModifierNameSet(FName ArtefactName, FName ArrayName) const;
	// None without a definition.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static EMetaModifierType GetMetaModifierType(FName ArtefactName);

	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsCurse(FName ArtefactName);
	// A modifier of the challenge modes, positive or negative.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsChallengeModifier(FName MetaModifierName);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsParasite(FName ArtefactName);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsSkillNode(FName ArtefactName);
	// A challenge modifier or a permanent curse.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsPermanentModifier(FName MetaModifierName);
	// A positive weapon modification or positive challenge.
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsPositiveModifier(FName ArtefactName);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsWeaponModType(EMetaModifierType ModType);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsWeaponModTypeFree(EMetaModifierType ModType);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsWeaponModTypePositive(EMetaModifierType ModType);
	UFUNCTION(BlueprintPure, Category = "Corvain|MetaModifier")
	static bool IsWeaponModTypeShop(EMetaModifierType ModType);

	// Loot requests through a player character's loot spawner (the initiator's when it is a
	// player character, else the world's first), carried out on the server; nothing without an
	// initiator or a spawner.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Loot")
	static void SpawnLoot(AActor* Initiator, const FTransform& Transform, ECollectibleDropGroup LootGroup, int32 LootCount, float LootProbability, bool bFlyOut);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Loot")
	static void SpawnSpecificLoot(AActor* Initiator, FVector SpawnLocation, FRotator SpawnRotation, const FLootResult& LootResult, ECollectibleSpawnPolicy SpawnPolicy, AActor* Instigator, bool bFlyOut);

	// ---- Spawning, selection and teleports.

	// Spawns with deferred construction and finishes at the location and rotation (scale 1); null
	// without a world or for a class that is not an actor class.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Spawning", meta = (WorldContext = "WorldContextObject", DeterminesOutputType = "ActorClass"))
	static AActor* SpawnCorvainActorOfClass(UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation, FRotator SpawnRotation,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner, APawn* Instigator);
	// Empties the output, then the actors tagged "TreatAsEnemy" within MaxDist of Pos (all for a
	// negative MaxDist), with bIgnoreInvulnerable leaving out invulnerable ones and ones aim
	// assist may not target; in tag-search order.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Spawning", meta = (WorldContext = "WorldContextObject"))
	static void FindEnemyLikeActorsInRange(UObject* WorldContextObject, FVector Pos, float MaxDist, bool bIgnoreInvulnerable, TArray<AActor*>& OutActors);
	// Hands a pooled actor back to the world's pool, destroys any other; nothing for a missing actor.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Spawning", meta = (WorldContext = "WorldContextObject"))
	static void DestroyPossiblyPooledActor(UObject* WorldContextObject, AActor* PossiblyPooledActor);
	// SourceLocation on the navigation mesh within MaxRadius on every axis, else a random point
	// reachable from it within PreferRadius, else within MaxRadius; OutLocation untouched on false.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Navigation", meta = (WorldContext = "WorldContextObject"))
	static bool FindNavLocation(UObject* WorldContextObject, FVector SourceLocation, float PreferRadius, float MaxRadius, FVector& OutLocation);
	// Brings PlayerToTether to its partner (TetherToOtherPlayer), or TargetPlayer's partner to
	// TargetPlayer; only where the moved player has authority, through its controller's tether.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Tethering")
	static void TetherToOtherPlayer(APlayerCharacter* PlayerToTether, EPlayerTetheringReason Reason);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Tethering")
	static void TetherOtherPlayerTo(APlayerCharacter* TargetPlayer, EPlayerTetheringReason Reason);

	// The first index whose running sum reaches u x total, u the stream's next fraction; the last
	// index when none does, -1 for no weights. The stream advances once, also for no weights, as
	// the engine's stream does through a constant reference.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Random")
	static int32 GetWeightedRandomIndex(const TArray<float>& Weights, const FRandomStream& Stream);
	// Points 1..NumberOfPoints of a sunflower spiral around Origin in its XY plane, SpaceBetweenPoints apart.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Random")
	static TArray<FVector> GetSunflowerLocationPatternAtLocation(FVector Origin, int32 NumberOfPoints, float SpaceBetweenPoints);
	// Latent: moves the player once the rooms around the destination are shown and three more
	// updates have passed with a floor under the player; outside a generated map at once.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Teleport", meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void EasyPlayerTeleport(UObject* WorldContextObject, APlayerCharacter* PlayerCharacter, FVector Location, FRotator Rotation, FLatentActionInfo LatentInfo, FVector OverrideStreamingSize);

	// Sound events at a player, at its camera (facing back along the view) or on the local
	// player's own sound component (PlayerIndex unused there); the playing id, -1 when nothing could post.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Audio", meta = (WorldContext = "WorldContextObject"))
	static int32 PostEventAtPlayer(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Audio", meta = (WorldContext = "WorldContextObject"))
	static int32 PostEventAtPlayerCamera(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Audio", meta = (WorldContext = "WorldContextObject"))
	static int32 PostEventToPlayerSounds(UObject* WorldContextObject, UAkAudioEvent* AkEvent, int32 PlayerIndex);

	// ---- Room object data: objects of generated rooms whose data outlives the streaming of their
	// room, reached through a handle (see FLevelGenMapRoomObjectDataHandle).

	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool IsRoomObjectDataValid(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool IsRoomObjectDataActor(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, AActor* Actor);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static AActor* GetRoomObjectDataActor(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static FGuid GetRoomObjectDataGuid(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static int32 GetRoomObjectDataRoomIndex(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	// The loaded actor's root transform, the map instance's while unloaded, identity for none.
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static FTransform GetRoomObjectDataTransform(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomObjectDataParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FString& OutParameterValue);
	// Leaves the output untouched when the parameter is missing.
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomObjectDataBoolParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, bool& OutParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool GetRoomObjectDataHandleParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FLevelGenMapRoomObjectDataHandle& OutParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomObjectDataParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomObjectDataActorTag(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName Tag);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static bool HasRoomObjectDataActorTagAny(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, const TArray<FName>& Tags);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void SetRoomObjectDataParameter(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, const FString& ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void SetRoomObjectDataBoolParameter(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, bool ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void SetRoomObjectDataHandleParameter(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FLevelGenMapRoomObjectDataHandle ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void SetRoomObjectDataStreamingActive(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle, bool bNewActive);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void RoomObjectDataActorEvent(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle, FName EventName);
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void InvalidateRoomObjectData(UObject* WorldContextObject, UPARAM(ref) FLevelGenMapRoomObjectDataHandle& Handle);
	// A member without state, as content binds it.
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	FLevelGenMapRoomObjectDataHandle MakeRoomObjectDataFromString(UObject* WorldContextObject, const FString& Value) const;
	UFUNCTION(BlueprintPure, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static FString RoomObjectDataToString(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle);
	// The class's objects of unloaded rooms (through the map) and loaded ones, each once.
	UFUNCTION(BlueprintCallable, Category = "Corvain|RoomObjectData", meta = (WorldContext = "WorldContextObject"))
	static void GetAllRoomObjectDatasOfActorClass(UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<FLevelGenMapRoomObjectDataHandle>& OutDatas);

	// ---- Checkpoints: an extra life at a place, kept as the character's meta-modifier
	// "Checkpoint". Each update gives it a fresh GUID, by which a checkpoint actor still knows
	// itself after it was unloaded. Missing or dying characters have no checkpoint.

	UFUNCTION(BlueprintPure, Category = "Corvain|Checkpoint")
	static bool HasActiveCheckpoint(ACorvainCharacter* Character);
	// The new checkpoint's GUID, the zero GUID when it could not be set.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Checkpoint")
	static FGuid UpdateCheckpoint(ACorvainCharacter* Character, AActor* CheckpointActor, FVector Location, FRotator Rotation);
	// Sets the checkpoint under that GUID, spawning the modifier on the server; the zero GUID
	// asks the listeners of OnModifierRemoved to drop the checkpoint instead. False when the
	// modifier cannot be had (a client without one).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Checkpoint")
	static bool UpdateCheckpointWithGUID(FGuid guid, ACorvainCharacter* Character, AActor* CheckpointActor, FVector Location, FRotator Rotation);
	UFUNCTION(BlueprintPure, Category = "Corvain|Checkpoint")
	static bool IsSelectedCheckpoint(ACorvainCharacter* Character, AActor* CheckpointActor);
	// False for the zero GUID.
	UFUNCTION(BlueprintPure, Category = "Corvain|Checkpoint")
	static bool IsSelectedCheckpointGuid(ACorvainCharacter* Character, FGuid Guid);

	// ---- A player's gameplay state: effects and a camera preset put on it together.

	// Pushes the effects (when any) on a live player and the preset (when set) on its player
	// controller's camera; the handle holds what was pushed. An unset or dying player: the empty
	// handle.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static FCorvainPlayerGameplayStateHandle PushPlayerGameplayState(ABasePlayerCharacter* PlayerCharacter, UZRNCameraPreset* CameraPreset,
		TArray<TSubclassOf<UGameplayEffect>> GameplayEffects);
	// Pops the handle's effects and its camera preset, and forgets the player and controller.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Players")
	static void PopPlayerGameplayState(UPARAM(ref) FCorvainPlayerGameplayStateHandle& Handle);

	// ---- Resume points: forwarded to the game instance's suspend-and-resume service.

	// Without the service: not possible, for the reason "Invalid SuspendAndResume".
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (WorldContext = "WorldContextObject"))
	static FResumePointCreationResult CanResumePointBeCreated(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (WorldContext = "WorldContextObject"))
	static void CreateResumePoint(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (WorldContext = "WorldContextObject"))
	static void LoadPlayerSuspendData(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (WorldContext = "WorldContextObject"))
	static void LoadWorldSuspendData(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (Latent, LatentInfo = "LatentInfo", WorldContext = "WorldContextObject"))
	static void TeleportPlayerToSuspendLocation(UObject* WorldContextObject, FLatentActionInfo LatentInfo);
	// The room at the suspended player's safe location, -1 without a suspend save game.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Suspend", meta = (WorldContext = "WorldContextObject"))
	static int32 GetPlayerSuspendRoomID(UObject* WorldContextObject);

	// ---- The game transition screen of the world's game state; nothing without one.

	UFUNCTION(BlueprintPure, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static UGameTransitionScreenComponent* GetGameTransitionScreen(UObject* WorldContextObject);
	// The screen exists and is active (from its start until it completed).
	UFUNCTION(BlueprintPure, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static bool IsGameTransitionScreenActive(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static void StartGameTransitionScreen(UObject* WorldContextObject, EGameTransitionMode InMode, UBiomeConfig* InBiomeConfig);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static void SetGameTransitionScreenReady(UObject* WorldContextObject, bool bReady);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static void LockGameTransitionScreen(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Corvain|Transition", meta = (WorldContext = "WorldContextObject"))
	static void UnlockGameTransitionScreen(UObject* WorldContextObject);
};
