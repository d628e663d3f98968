#pragma once

#include "CoreMinimal.h"
#include "CorvainFunctionResult.h"
#include "Engine/LatentActionManager.h"
// Complete for the reflected signatures that take a level.
#include "Engine/Level.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Math/RandomStream.h"
#include "Templates/SubclassOf.h"
#include "CorvainGameplayStatics.generated.h"

class AActor;
class ABasePlayerCharacter;
class AFirstPersonPlayerCharacter;
class ALevelGenBaseActor;
class APawn;
class APlayerCharacter;
class APlayerController;
class ULootManager;
class UCorvainSaveGame;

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

	// Whether a daily-challenge run is on (the social manager's challenge manager says so).
	UFUNCTION(BlueprintPure, Category = "Corvain|Mode", meta = (WorldContext = "WorldContextObject"))
	static bool IsChallengeMode(const UObject* WorldContextObject);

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
	// Both seeds are the first local game controller's replicated RandomSeed (0 without one), so
	// both peers build the same stream.
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static FRandomStream GetLocalRandomStream(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players", meta = (WorldContext = "WorldContextObject"))
	static ULootManager* GetLootManager(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Players")
	static bool HasValidWorld(AActor* Actor);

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
	UFUNCTION(BlueprintPure, Category = "Corvain|Level", meta = (WorldContext = "WorldContextObject"))
	static bool GetIsGameDownloadComplete(const UObject* WorldContextObject);
};
