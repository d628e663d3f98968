#pragma once

#include "CoreMinimal.h"
#include "AkGameObject.h"
#include "UObject/WeakObjectPtr.h"
#include "AkComponent.generated.h"

class UAkLateReverbComponent;
class UAkRoomComponent;

// A sound-engine game object that follows its scene component. The sound engine is outside this
// system: the component keeps what it was asked (latest RTPC values and switch states, the
// playing ids, the script of calls, its room) so tests can read it back.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkComponent : public UAkGameObject
{
	GENERATED_BODY()

public:
	UAkComponent();
	explicit UAkComponent(const FObjectInitializer& ObjectInitializer);

	// Stop every sound of the component when its owner is destroyed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool StopWhenOwnerDestroyed = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool bUseReverbVolumes = true;

	// Seconds between two occlusion checks; 0 checks never.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	float OcclusionRefreshInterval = 0.2f;

	// Added to the traced obstruction.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	float ObstructionOffset = 0.f;

	// Scales the distances of the events' attenuation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	float AttenuationScalingFactor = 1.f;

	// Draw the component's sound in the debug view.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool bDrawDebug = false;

	// The sound engine follows the component's position every frame (otherwise on request).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool bWantsPerFrameUpdate = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	FString EarlyReflectionAuxBusName;

	// The playing id of the posted event; 0 (and nothing posted) without an event.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	int32 PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask = 0, const FString& InEventName = FString());
	// The same with a callback for the types of CallbackMask (bits 1 << EAkCallbackType).
	int32 PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask, const FOnAkPostEventCallback& PostEventCallback, const FString& InEventName = FString());
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	int32 PostAkEventByName(const FString& InEventName);

	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, const FString& RTPC);
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetSwitch(UObject* SwitchValue, FString SwitchGroup, FString SwitchState);
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetOcclusionRefreshInterval(float NewInterval) { OcclusionRefreshInterval = NewInterval; }
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetStopWhenOwnerDestroyed(bool bStopWhenOwnerDestroyed) { StopWhenOwnerDestroyed = bStopWhenOwnerDestroyed; }
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetAttenuationScalingFactor(float Value);
	// The associated event's largest attenuation radius times the scaling factor; 0 without an
	// event.
	UFUNCTION(BlueprintPure, Category = "Audiokinetic|AkComponent")
	float GetAttenuationRadius() const;

	// Pauses the component's sounds while its owner is switched off (games override what that
	// means); recorded.
	virtual void SetAutoPauseState(bool bPaused);
	bool IsAutoPaused() const { return bAutoPaused; }

	// Gives the sound engine the component's position now.
	void UpdateGameObjectPosition();
	int32 GetNumPositionUpdates() const { return NumPositionUpdates; }
	const FVector& GetLastGameObjectPosition() const { return LastGameObjectPosition; }
	// Makes the component known to the sound engine before its first post (idempotent).
	void EnsureRegisteredWithWwise();
	bool IsRegisteredWithSoundEngine() const { return bRegisteredWithSoundEngine; }

	// Checks what stands between the component and its listeners now.
	void UpdateOcclusionObstruction();
	int32 GetNumOcclusionUpdates() const { return NumOcclusionUpdates; }
	// One obstruction-and-occlusion value (0 to 1) for every listener, in place of the traced one.
	void SetOcclusionForAllListeners(float Value) { OcclusionForAllListeners = FMath::Clamp(Value, 0.f, 1.f); }
	float GetOcclusionForAllListeners() const { return OcclusionForAllListeners; }

	// The acoustic room the component was last found in; null outside every room.
	UAkRoomComponent* GetCurrentRoom() const { return CurrentRoom.Get(); }
	// Finds the component's room at its location now: the highest-priority room whose volume
	// holds the point (asked with the location providers' data).
	void UpdateSpatialAudioRoomImmediate();
	// The enabled late reverbs of the volumes that hold the location, highest priority first.
	void UpdateAkLateReverbComponentList(const FVector& Location);
	const TArray<TWeakObjectPtr<UAkLateReverbComponent>>& GetLateReverbComponents() const { return LateReverbComponents; }

	// Forgets the RTPC values and switch states set on the game object (a pooled component
	// starts its next use clean).
	void ResetCachedValues();

	const float* FindRTPCValue(const FString& RTPC) const { return RTPCValues.Find(RTPC); }
	const FString* FindSwitchState(const FString& SwitchGroup) const { return SwitchStates.Find(SwitchGroup); }

	// Follows the position when asked to every frame and checks occlusion each refresh interval.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	float& FindOrAddRTPCValue(const FString& Name);

	TMap<FString, float> RTPCValues;
	// The parameters set lately, spelled as they were: a component set each frame with the same
	// few names (in turn) finds their values without hashing a name. Cleared whenever the map may
	// move its values.
	struct FKnownRTPC
	{
		FString Name;
		float* Value = nullptr;
	};
	static constexpr int32 MaxKnownRTPCs = 8;
	TArray<FKnownRTPC, TInlineAllocator<MaxKnownRTPCs>> KnownRTPCs;
	TMap<FString, FString> SwitchStates;
	TWeakObjectPtr<UAkRoomComponent> CurrentRoom;
	TArray<TWeakObjectPtr<UAkLateReverbComponent>> LateReverbComponents;
	FVector LastGameObjectPosition = FVector::ZeroVector;
	float OcclusionForAllListeners = 0.f;
	float SinceOcclusionUpdate = 0.f;
	int32 NumPositionUpdates = 0;
	int32 NumOcclusionUpdates = 0;
	bool bAutoPaused = false;
	bool bRegisteredWithSoundEngine = false;
};
