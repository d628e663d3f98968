#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "ZRNGameBlueprintLibrary.generated.h"

class APlayerCameraManager;

class AActor;
class APawn;
struct FTransientTimeDilation;

// The in-house game queries.
UCLASS()
class ZRNGAME_API UZRNGameBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Calls the object's function of that name that takes no parameters; false when it has none.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Game")
	static bool CallEvent(UObject* Object, FName EventName);

	// Removes every binding of Object from each dynamic multicast delegate property of Owner;
	// nothing for a null one. Safe inside one of those delegates' broadcasts (a broadcast runs a
	// snapshot, so the removed bindings still finish it).
	UFUNCTION(BlueprintCallable, Category = "ZRN|Game")
	static void UnbindAllEvents(UObject* Object, UObject* Owner);

	// Whether the game runs inside the editor; the headless host never does.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game")
	static bool IsPIEMode();

	// The value of the launch option "-Key=Value" (a quoted value may hold blanks); false, Value
	// untouched, when the command line has no such option or Key is empty.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game")
	static bool TryParseZRNCommandLineOption(const FString& Key, FString& Value);

	// Whether the game runs as a developer build: "-DeveloperMode" on the command line, or set.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game")
	static bool IsDeveloperMode();
	static void SetDeveloperMode(bool bDeveloper);

	// The world's single actor of the class: the one registered with the reachable registry under it
	// (or a subclass), else the first actor of the class in the world; null without either. Nothing
	// is spawned. bIsClassOverridden and ErrorName are taken for the callers' sake and change nothing.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject", DeterminesOutputType = "ActorClass"))
	static AActor* GetReachableActorByClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, bool bIsClassOverridden, const FString& ErrorName);

	// The first actor of the context's world (in the world's actor order) that has the tag; null
	// for a none tag or when no actor has it.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject"))
	static AActor* GetFirstActorWithTag(const UObject* WorldContextObject, FName Tag);
	// Whether the actor is a pawn a player controls.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game")
	static bool IsPlayerActor(const AActor* Actor);

	// Switches the drawing of the context's world in the engine's game viewport (the one showing
	// that world); nothing without one.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject"))
	static void ZRNSetWorldRenderingEnabled(const UObject* WorldContextObject, bool bEnabled);

	// The context's game instance's named counter; 0 when it is not set or without an instance.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject"))
	static int32 GetGameInstanceCounter(const UObject* WorldContextObject, FName Counter);
	UFUNCTION(BlueprintCallable, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject"))
	static void SetGameInstanceCounter(const UObject* WorldContextObject, FName Counter, int32 Value);

	// The camera manager of the context world's first local player controller, or null.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerCameraManager* GetLocalCameraManager(const UObject* WorldContextObject);

	// The world's time-dilation stack (UTimeDilationManagerComponent): the id of the pushed
	// dilation, or -1 without a manager.
	UFUNCTION(BlueprintCallable, Category = "ZRN|TimeDilation", meta = (WorldContext = "WorldContextObject"))
	static int32 PushTimeDilation(const UObject* WorldContextObject, const FTransientTimeDilation& Dilation);
	// False without a manager or for an id that is not live.
	UFUNCTION(BlueprintCallable, Category = "ZRN|TimeDilation", meta = (WorldContext = "WorldContextObject"))
	static bool PopTimeDilation(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintPure, Category = "ZRN|TimeDilation", meta = (WorldContext = "WorldContextObject"))
	static bool HasTimeDilation(const UObject* WorldContextObject, int32 Id);

	// Spawns an actor that may later go back to the world's pool instead of being destroyed
	// (UZRNPoolManager::DestroyActor); null without a world or a class.
	static AActor* SpawnActorPooled(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& Transform,
		ESpawnActorCollisionHandlingMethod CollisionHandling, AActor* Owner, APawn* Instigator);

	// The first half of a pooled spawn: an actor of the class taken back out of the world's pool
	// and placed at Transform, else a new one whose construction waits for the second half.
	static AActor* BeginSpawnActorPooled(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& Transform,
		ESpawnActorCollisionHandlingMethod CollisionHandling, AActor* Owner, APawn* Instigator);
	// The second half: a reused actor runs its PoolBeginPlay, a new one finishes spawning.
	static AActor* FinishSpawnActorPooled(AActor* Actor, const FTransform& Transform);

	// Tests stand in for an editor session.
	static void SetPIEModeForTesting(bool bPIE);
};
