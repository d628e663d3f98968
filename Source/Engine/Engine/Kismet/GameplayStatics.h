#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStaticsTypes.h"
#include "Templates/SubclassOf.h"
#include "GameplayStatics.generated.h"

class ACharacter;
class AGameModeBase;
class AGameStateBase;
class APawn;
class APlayerController;
class UDecalComponent;
class UGameInstance;
class UMaterialInterface;
class UParticleSystem;
class UParticleSystemComponent;

// Static helpers over the world of a context object.
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UGameplayStatics();

	// The framework.
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static AGameStateBase* GetGameState(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetPlayerControllerFromID(const UObject* WorldContextObject, int32 ControllerID);
	UFUNCTION(BlueprintPure, Category = "Game")
	static int32 GetPlayerControllerID(APlayerController* Player);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);

	// Actors.
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject"))
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject"))
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject"))
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	static UObject* SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer);

	// Time.
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetUnpausedTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetRealTimeSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetGlobalTimeDilation(const UObject* WorldContextObject);
	// Pauses through the first player controller; false when nothing changed.
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static bool IsGamePaused(const UObject* WorldContextObject);

	// Maps: the engine opens the level at the start of the next frame.
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, FString Options = FString(TEXT("")));
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);

	// Options strings "?Key=Value?Flag": keys compare without case.
	UFUNCTION(BlueprintPure, Category = "Game Options")
	static FString ParseOption(FString Options, const FString& Key);
	UFUNCTION(BlueprintPure, Category = "Game Options")
	static bool HasOption(FString Options, const FString& InKey);
	UFUNCTION(BlueprintPure, Category = "Game Options")
	static int32 GetIntOption(const FString& Options, const FString& Key, int32 DefaultValue);
	static void GetKeyValue(const FString& Pair, FString& Key, FString& Value);
	static bool GrabOption(FString& Options, FString& ResultString);

	UFUNCTION(BlueprintPure, Category = "Game")
	static FString GetPlatformName();

	// A decal of that material and size at a place of the world, owned by its world settings, gone
	// after LifeSpan seconds (0: kept); null without a material or a world.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Decal", meta = (WorldContext = "WorldContextObject"))
	static UDecalComponent* SpawnDecalAtLocation(const UObject* WorldContextObject, UMaterialInterface* DecalMaterial, FVector DecalSize, FVector Location,
		FRotator Rotation = FRotator(-90.f, 0.f, 0.f), float LifeSpan = 0.f);

	// An effect of the engine's particle system at a place of the world, owned by its world
	// settings and activated unless told otherwise; null without an effect or a world.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components|ParticleSystem", meta = (WorldContext = "WorldContextObject"))
	static UParticleSystemComponent* SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location,
		FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.f), bool bAutoDestroy = true, bool bAutoActivateSystem = true);
	static UParticleSystemComponent* SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, const FTransform& SpawnTransform,
		bool bAutoDestroy = true, bool bAutoActivateSystem = true);

	// The surface of the hit's physical material; the default surface without one.
	UFUNCTION(BlueprintPure, Category = "Collision")
	static EPhysicalSurface GetSurfaceType(const FHitResult& Hit);

	// Ballistics (GameplayStaticsProjectile.cpp). A path under gravity from the start, stepped at
	// the simulation frequency; true when a trace of it found a blocking hit.
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static bool PredictProjectilePath(const UObject* WorldContextObject, const FPredictProjectilePathParams& PredictParams, FPredictProjectilePathResult& PredictResult);
	// The launch velocity of speed TossSpeed from Start that passes through End under gravity,
	// on the low arc unless bHighArc; false when that speed cannot reach End (or the traced arc
	// is blocked). The horizontal direction is Start to End's; a target straight above or below
	// is thrown straight.
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static bool SuggestProjectileVelocity(const UObject* WorldContextObject, FVector& OutTossVelocity, FVector StartLocation, FVector EndLocation, float TossSpeed,
		bool bHighArc = false, float CollisionRadius = 0.f, float OverrideGravityZ = 0.f,
		ESuggestProjVelocityTraceOption TraceOption = ESuggestProjVelocityTraceOption::TraceFullPath);
};
