#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "AkZRNAudioDevice.h"

class AActor;
class UAkComponent;

// The sound engine is outside this system: the device keeps what the game asked of it so
// tests can read it back. Game thread only.
class AKAUDIO_API FAkAudioDevice
{
public:
	static FAkAudioDevice* Get();
	// The in-house extension of the device (its cached listener position); never null here.
	ZRNAudio::FAkZRNAudioDevice* GetZRNDevice() { return &ZRNDevice; }

	void SetCurrentAudioCulture(const FString& AudioCulture);
	const FString& GetCurrentAudioCulture() const { return CurrentAudioCulture; }

	void StopAllSounds(bool bShouldStopUISounds = false);

	// A real-time parameter set globally (no actor).
	void SetGlobalRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs);
	// The last global value of the parameter, or null before one was set.
	const float* FindGlobalRTPCValue(FName RTPC) const { return GlobalRTPCValues.Find(RTPC); }

	// A fresh playing id for a posted event: never 0.
	uint32 NewPlayingId();

	// Posts an event by name on the actor's game object (recorded in the actor's world); the
	// playing id, or 0 without a name or a live actor.
	uint32 PostEvent(const FString& EventName, AActor* Actor);

	// The controller output devices (the pad speaker): added by type and controller index.
	void AddControllerOutput(uint32 OutputType, int32 ControllerIndex);
	// Removes every controller output device.
	void RemoveControllerOutput();
	const TArray<int32>& GetControllerOutputs() const { return ControllerOutputs; }

	// What was asked so far, oldest first.
	TArray<FString> AudioCultureRequests;
	int32 StopAllRequests = 0;
	TMap<FName, float> GlobalRTPCValues;

	// Forgets everything asked so far.
	void ResetRecording();

	// The sound engine reports the end of an event's audio by its callback. Nothing plays here, so
	// an event ends only when it is told to: CompleteEvent ends the playing id (its component no
	// longer plays it) and runs its end-of-event callback when the post asked for one. False for
	// an id that is not playing. Stopping a component drops its callbacks without running them.
	void RegisterEventCallback(uint32 PlayingId, int32 CallbackMask, const FOnAkPostEventCallback& Callback, UAkComponent* Component);
	bool CompleteEvent(uint32 PlayingId);
	void DropEventCallback(uint32 PlayingId);

	// The output level of a playing event (what a level meter on it would read); 0 unless set.
	void SetAudioLevel(uint32 PlayingId, float Level);
	float GetAudioLevel(uint32 PlayingId) const;
	// The loudest level of every event that has one.
	float GetLoudestAudioLevel() const;

private:
	struct FEventCallback
	{
		int32 CallbackMask = 0;
		FOnAkPostEventCallback Callback;
		TWeakObjectPtr<UAkComponent> Component;
	};
	TMap<uint32, FEventCallback> EventCallbacks;
	TMap<uint32, float> AudioLevels;

	TArray<int32> ControllerOutputs;
	ZRNAudio::FAkZRNAudioDevice ZRNDevice;
	uint32 LastPlayingId = 0;
	FString CurrentAudioCulture = TEXT("English(US)");
};
