#pragma once

#include "CoreMinimal.h"
#include "AkAudioEvent.h"
#include "AkGameplayTypes.h"
#include "Components/SceneComponent.h"
#include "Containers/RecordedCalls.h"
#include "AkGameObject.generated.h"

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

// A sound-engine game object that follows its scene component: it posts events and stops them.
// The sound engine is outside this system: the object keeps the playing ids and the script of
// calls so tests can read them back.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, Abstract)
class AKAUDIO_API UAkGameObject : public USceneComponent
{
	GENERATED_BODY()

public:
	UAkGameObject();
	explicit UAkGameObject(const FObjectInitializer& ObjectInitializer);

	// The associated event: the asset, or else the name.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	UAkAudioEvent* AkAudioEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkComponent")
	FString EventName;

	// Posts the associated event; its playing id, or 0 (and nothing posted) without one.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkGameObject")
	int32 PostAssociatedAkEvent(int32 CallbackMask = 0);

	// Stops every sound the object plays.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkGameObject")
	void Stop();

	// Whether an event posted here still plays (not stopped, not ended).
	UFUNCTION(BlueprintPure, Category = "Audiokinetic|AkGameObject")
	bool HasActiveEvents() const { return PlayingIds.Num() > 0; }

	// Nothing ends an event here unless told to, so a component posting all through a run would
	// keep every id: past this many the oldest is let go of, as long since ended (its callbacks
	// dropped unrun).
	static constexpr int32 MaxPlayingIds = 256;

	bool IsPlaying() const { return HasActiveEvents(); }
	// The sound engine ended the event's audio.
	void FinishPlayingId(uint32 PlayingId) { PlayingIds.Remove(PlayingId); }
	const TArray<uint32>& GetPlayingIds() const { return PlayingIds; }
	const TRecordedCalls<FAkComponentCall>& GetCalls() const { return Calls; }
	void ClearRecording() { Calls.Empty(); }

	// The script of calls is for the tests that read it back: it is on unless switched off, and
	// a benchmark that reads none switches it off, so it times the caller's work and the state a
	// component keeps (values, switches, playing ids), not a log the real sound engine does not
	// write. Game thread only.
	static void SetCallRecording(bool bRecord) { bRecordCalls = bRecord; }
	static bool IsCallRecording() { return bRecordCalls; }

protected:
	// The playing id; 0 without a name, a refused name or a sound engine.
	int32 PostEventNamed(const FString& Name, int32 CallbackMask = 0, const FOnAkPostEventCallback* Callback = nullptr);
	FAkComponentCall& Record(EAkComponentCallKind Kind, const FString& Name);

private:
	TArray<uint32> PlayingIds;
	TRecordedCalls<FAkComponentCall> Calls{1024};
	static bool bRecordCalls;
};
