#pragma once

#include "CoreMinimal.h"
#include "AkAudioEvent.h"
#include "AkGameplayTypes.h"
#include "Components/SceneComponent.h"
#include "Containers/RecordedCalls.h"
#include "AkComponent.generated.h"

// What was asked of a sound component, one entry per call.
enum class EAkComponentCallKind : uint8
{
	PostEvent,
	Stop,
	SetRTPC,
	SetSwitch,
	ResetCachedValues,
};

// One recorded call. Name is the event, RTPC or switch group; State the switch state.
struct AKAUDIO_API FAkComponentCall
{
	EAkComponentCallKind Kind = EAkComponentCallKind::PostEvent;
	FString Name;
	FString State;
	float Value = 0.f;
	int32 InterpolationTimeMs = 0;
	uint32 PlayingId = 0;
};

// A sound-engine game object that follows its scene component. The sound engine is outside this
// system: the component keeps what it was asked (latest RTPC values and switch states, the
// playing ids, the script of calls) so tests can read it back.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAkComponent();
	explicit UAkComponent(const FObjectInitializer& ObjectInitializer);

	// The associated event: the asset, or else the name.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	UAkAudioEvent* AkAudioEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	FString EventName;

	// Stop every sound of the component when its owner is destroyed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool StopWhenOwnerDestroyed = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	bool bUseReverbVolumes = true;

	// Seconds between two occlusion checks; 0 checks never.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	float OcclusionRefreshInterval = 0.2f;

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
	int32 PostAssociatedAkEvent(int32 CallbackMask = 0);

	// Stops every sound the component plays.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void Stop();

	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, const FString& RTPC);
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetSwitch(UObject* SwitchValue, FString SwitchGroup, FString SwitchState);
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkComponent")
	void SetOcclusionRefreshInterval(float NewInterval) { OcclusionRefreshInterval = NewInterval; }
	// Forgets the RTPC values and switch states set on the game object (a pooled component
	// starts its next use clean).
	void ResetCachedValues();

	bool IsPlaying() const { return PlayingIds.Num() > 0; }
	// The sound engine ended the event's audio.
	void FinishPlayingId(uint32 PlayingId) { PlayingIds.Remove(PlayingId); }
	const TArray<uint32>& GetPlayingIds() const { return PlayingIds; }
	const float* FindRTPCValue(const FString& RTPC) const { return RTPCValues.Find(RTPC); }
	const FString* FindSwitchState(const FString& SwitchGroup) const { return SwitchStates.Find(SwitchGroup); }
	const TRecordedCalls<FAkComponentCall>& GetCalls() const { return Calls; }
	void ClearRecording() { Calls.Empty(); }

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	int32 PostEventNamed(const FString& Name, int32 CallbackMask = 0, const FOnAkPostEventCallback* Callback = nullptr);
	FAkComponentCall& Record(EAkComponentCallKind Kind, const FString& Name);

	TMap<FString, float> RTPCValues;
	TMap<FString, FString> SwitchStates;
	TArray<uint32> PlayingIds;
	TRecordedCalls<FAkComponentCall> Calls{1024};
};
