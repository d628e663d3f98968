#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNFunctionResult.h"
#include "CinematicsBlueprintLibrary.generated.h"

class ACinematicActor;
class APlayerController;
class ALevelSequenceActor;
class ULevelSequenceDirector;
class UCinematicManagerComponent;
class USceneComponent;

// Cinematic functions for Blueprints and level-sequence directors: a player's manager and its
// fades, director events, places safe to put an actor at, and co-op-consistent randomness.
UCLASS()
class QUILLARK_API UCinematicsBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	static UCinematicManagerComponent* GetCinematicsManager(APlayerController* PlayerController);
	// Whether a cinematic runs for the player controller given as the context.
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static bool IsCinematicRunning(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	static ACinematicActor* GetRunningCinematic(APlayerController* PlayerController);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	static bool PrepareCinematic(APlayerController* PlayerController, float FadeOutDuration);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	static void CinematicFadeIn(APlayerController* PlayerController, float FadeDuration, float Sleep, FLinearColor Color);
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	static void CinematicFadeOut(APlayerController* PlayerController, float FadeDuration, float Sleep, FLinearColor Color);

	// The cinematic actor a sequence's director plays for: the owner, else the attach parent,
	// of the level-sequence actor its player belongs to.
	UFUNCTION(BlueprintPure, Category = "Cinematic|Director")
	static ACinematicActor* GetDirectorCinematicActor(ULevelSequenceDirector* Director);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Director")
	static bool DirectorCinematicEvent(ULevelSequenceDirector* Director, FName EventName);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Director")
	static bool DirectorOwnerCallEvent(ULevelSequenceDirector* Director, FName EventName);
	// Binds Actor into the sequence under BindingName, recorded in no component.
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Sequence")
	static bool AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor);

	// Where Actor may stand at a marker: the floor found below it (a character stands its
	// capsule's half-height above). False, with the marker given back, when no floor is found.
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool GetMarkerSafeTransform(AActor* Actor, AActor* OptionalMarkerActor, FVector MarkerLocation, FRotator MarkerRotation, FVector& OutLocation, FRotator& OutRotation);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool GetMarkerActorSafeTransform(AActor* Actor, AActor* MarkerActor, FVector& OutLocation, FRotator& OutRotation);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool GetMarkerComponentSafeTransform(AActor* Actor, USceneComponent* MarkerComponent, FVector& OutLocation, FRotator& OutRotation);
	// The safe transform, then a teleport there; true when the actor ended up there.
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool WarpActorToMarkerTransform(AActor* Actor, FVector MarkerLocation, FRotator MarkerRotation);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool WarpActorToMarkerActor(AActor* Actor, AActor* MarkerActor);
	UFUNCTION(BlueprintCallable, Category = "Cinematic|Marker")
	static bool WarpActorToMarkerComponent(AActor* Actor, USceneComponent* MarkerComponent);

	// Min to Max, both included, from the calling class's stream of the player's replicated seed
	// (the same on both co-op peers); the C runtime generator without a local player.
	UFUNCTION(BlueprintCallable, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static int32 CinematicRandomIntegerInRange(const UObject* WorldContextObject, int32 Min, int32 Max);
	// Success the first time a flag is asked for (which sets it in the save game), Failure after.
	UFUNCTION(BlueprintCallable, Category = "Cinematic", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "OutResult"))
	static void OnceCinematicFlag(const UObject* WorldContextObject, FName Flag, EZRNFunctionResult& OutResult);

	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static bool IsCinematicsPersistenceActive(const UObject* WorldContextObject) { return true; }
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static bool ShouldPlayCinematicMedia(const UObject* WorldContextObject) { return true; }
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static bool ShouldShowCinematicMedia(const UObject* WorldContextObject) { return true; }
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static int32 GetCinematicsPersistenceMode(const UObject* WorldContextObject) { return 1; }
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static int32 GetCinematicsSelectionId(const UObject* WorldContextObject, FName SelectionName) { return 0; }

private:
	static bool FindSafeTransform(AActor* Actor, const AActor* IgnoredMarker, const FVector& MarkerLocation, const FRotator& MarkerRotation, FVector& OutLocation, FRotator& OutRotation);
	static bool Warp(AActor* Actor, bool bFound, const FVector& Location, const FRotator& Rotation);
};
