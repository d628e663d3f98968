#pragma once

#include "CoreMinimal.h"
#include "AkAudioEvent.h"
#include "AkGameplayTypes.h"
#include "GameFramework/Actor.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "AkGameplayStatics.generated.h"

UCLASS()
class AKAUDIO_API UAkGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Stops every sound the sound engine plays.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static void StopAll();

	// Sets a real-time parameter by name: on the actor's sound component, or globally without an
	// actor. An actor without a sound component gets nothing.
	static void SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, AActor* Actor, FName RTPC);

	// Posts an event (the asset, or else the name) on the actor's game object, with a callback
	// for the types of CallbackMask; the playing id, or 0 without an event or a live actor.
	// With bStopWhenAttachedToDestroyed the event stops when the actor is destroyed.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static int32 PostEvent(UAkAudioEvent* AkEvent, AActor* Actor, int32 CallbackMask = 0, const FOnAkPostEventCallback& PostEventCallback = FOnAkPostEventCallback(),
		bool bStopWhenAttachedToDestroyed = false, const FString& EventName = FString());

	// Sets the state of a state group, for the whole game.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static void SetState(const FString& StateGroup, const FString& State);

	// Stops (pauses, resumes...) one playing event with a fade; nothing for an id not playing.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static void ExecuteActionOnPlayingID(EAkActionOnEventType ActionType, int32 PlayingID, int32 TransitionDuration = 0,
		EAkCurveInterpolation FadeCurve = EAkCurveInterpolation::Linear);

	// Posts an event by name at a place in the context's world; the playing id, or 0.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic", meta = (WorldContext = "WorldContextObject"))
	static int32 PostEventAtLocationByName(const FString& EventName, FVector Location, FRotator Orientation, UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Audiokinetic")
	static FString GetCurrentAudioCulture();

	// The sound engine's profiler captures to the file until stopped.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|Profiling")
	static void StartProfilerCapture(const FString& Filename);
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|Profiling")
	static void StopProfilerCapture();

	// Posts an event (the asset, or else the name) at a place in the context's world; the
	// playing id, or 0 when nothing was posted.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic", meta = (WorldContext = "WorldContextObject"))
	static int32 PostEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject);

	// The same through the event grouping, which lets the sound engine merge bursts of one event.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic", meta = (WorldContext = "WorldContextObject"))
	static int32 PostManagedEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject);

	// A sound component of its own at a place in the context's world (owned by the world's
	// settings actor), posting its event at once when bAutoPost; null without a world.
	// bAutoDestroy is kept for the callers: nothing destroys the component but its owner.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic", meta = (WorldContext = "WorldContextObject"))
	static class UAkComponent* SpawnAkComponentAtLocation(UObject* WorldContextObject, UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, bool AutoPost, const FString& EventName, bool AutoDestroy = true);

	// The sound component attached to AttachToComponent at AttachPointName, or a new one owned by
	// its actor, attached there without offset and registered (ComponentCreated says which);
	// null without a live component or owner.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static class UAkComponent* GetAkComponent(USceneComponent* AttachToComponent, bool& ComponentCreated, FName AttachPointName = NAME_None);

private:
	static int32 PostAt(UAkAudioEvent* AkEvent, const FVector& Location, const FRotator& Orientation, const FString& EventName, UObject* WorldContextObject, bool bManaged);
};
