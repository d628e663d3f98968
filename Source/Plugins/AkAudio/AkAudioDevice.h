#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "AkZRNAudioDevice.h"
#include "Containers/RecordedCalls.h"
#include "Misc/Guid.h"
#include "Misc/Optional.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAkAudioEvent;
class UAkComponent;

// Every call the sound engine was asked, one line each: posts, stops, states, switches, banks,
// buses, portals and the listener's room at Log, parameters at Verbose. Silent by default
// (-LogCmds="LogAkAudio Log" shows them).
AKAUDIO_API DECLARE_LOG_CATEGORY_EXTERN(LogAkAudio, Warning, All);

// The sound engine is outside this system: the device keeps what the game asked of it so
// tests can read it back. Game thread only.
class AKAUDIO_API FAkAudioDevice
{
public:
	// Null while no sound engine runs (the host's -nosound, or SetSoundEngineRunning(false));
	// every caller then skips its sound.
	static FAkAudioDevice* Get();
	static void SetSoundEngineRunning(bool bRunning);

	// The in-house extension of the device; never null here.
	ZRNAudio::FAkZRNAudioDevice* GetZRNDevice() { return &ZRNDevice; }

	void SetCurrentAudioCulture(const FString& AudioCulture);
	const FString& GetCurrentAudioCulture() const { return CurrentAudioCulture; }

	void StopAllSounds(bool bShouldStopUISounds = false);

	// A real-time parameter on the actor's sound component, or globally without an actor. An
	// actor without a sound component keeps it on its own game object (the recorder's).
	void SetRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs, AActor* Actor);
	void SetGlobalRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs);
	// The last global value of the parameter, or null before one was set.
	const float* FindGlobalRTPCValue(FName RTPC) const { return GlobalRTPCValues.Find(RTPC); }

	void SetState(const FString& StateGroup, const FString& State);
	// The state last set in the group, or null.
	const FString* FindState(const FString& StateGroup) const { return States.Find(StateGroup); }

	// AkResult::Success, or AkResult::Fail for a bank set to fail (or a refused name).
	int32 LoadBank(const FString& BankName);
	int32 UnloadBank(const FString& BankName);
	void SetBankLoadFails(const FString& BankName, bool bFails);
	bool IsBankLoaded(const FString& BankName) const { return LoadedBanks.Contains(BankName); }

	// The bus's packed channel configuration (FAkChannelConfiguration), kept as given.
	void SetBusConfig(const FString& BusName, uint32 ChannelConfig);
	const uint32* FindBusConfig(const FString& BusName) const { return BusConfigs.Find(BusName); }

	// The attenuation scaling factor of the actor's sound component.
	void SetAttenuationScalingFactor(AActor* Actor, float ScalingFactor);

	// The sound component that hears for spatial audio (the local player's), or null.
	UAkComponent* GetSpatialAudioListener() const { return SpatialAudioListener.Get(); }
	void SetSpatialAudioListener(UAkComponent* Listener);

	// Forgets the in-house room reverb parameters; counted.
	void ClearRadudRoomReverbParams() { ++NumRoomReverbParamClears; }
	int32 GetNumRoomReverbParamClears() const { return NumRoomReverbParamClears; }

	// A fresh playing id for a posted event: never 0.
	uint32 NewPlayingId();

	// Posts an event (the asset's name, or the name) on the actor's game object (recorded in the
	// actor's world); the playing id, or 0 without a name or a live actor.
	uint32 PostEvent(UAkAudioEvent* Event, AActor* Actor);
	uint32 PostEvent(const FString& EventName, AActor* Actor);
	// Posts by name on the actor's game object: the sound component at its root when it has one
	// (the post is then that component's, and it stops with its owner as asked), else the actor
	// itself (recorded in its world, stopping with the actor as asked). Flags are the sound
	// engine's post flags, kept for the call's shape.
	uint32 PostEventOnActor(const FString& EventName, AActor* Actor, uint32 Flags, bool bStopWhenOwnerDestroyed);

	// An action on one playing event: a stop ends it (its component no longer plays it, its
	// callbacks are dropped); every action is recorded. False for an id no component plays.
	bool ExecuteActionOnPlayingId(EAkActionOnEventType Action, uint32 PlayingId, int32 TransitionDurationMs, EAkCurveInterpolation FadeCurve);
	struct FPlayingIdAction
	{
		EAkActionOnEventType Action = EAkActionOnEventType::Stop;
		uint32 PlayingId = 0;
		int32 TransitionDurationMs = 0;
		EAkCurveInterpolation FadeCurve = EAkCurveInterpolation::Linear;
	};
	const TRecordedCalls<FPlayingIdAction>& GetPlayingIdActions() const { return PlayingIdActions; }

	// The controller output devices (the pad speaker): added by type and controller index.
	void AddControllerOutput(uint32 OutputType, int32 ControllerIndex);
	// Removes every controller output device.
	void RemoveControllerOutput();
	const TArray<int32>& GetControllerOutputs() const { return ControllerOutputs; }

	// The sound engine's profiler writes its capture to a file; nothing is written here, only
	// the file a capture runs to, empty when none runs.
	void StartProfilerCapture(const FString& FileName);
	void StopProfilerCapture();
	const FString& GetProfilerCaptureFile() const { return ProfilerCaptureFile; }

	// The gamepad the controller output (pad speaker and haptics) goes to: one at a time, the
	// device instance with its engine id and input interface. Removing it leaves none.
	struct FControllerDevice
	{
		FGuid DeviceGuid;
		int32 ControllerId = 0;
		FString InterfaceName;
	};
	void RemoveControllerDevice();
	void AddMotionForWindowsControllerDevice(const FGuid& DeviceGuid, int32 ControllerId, const FString& InterfaceName);
	// The gamepad the output goes to now, or null.
	const FControllerDevice* GetControllerDevice() const { return ControllerDevice.IsSet() ? &ControllerDevice.GetValue() : nullptr; }
	// How often the output was moved off a gamepad (removals asked for, with or without one).
	int32 GetNumControllerDeviceRemovals() const { return NumControllerDeviceRemovals; }
	// The pad speaker plays or is muted; unset until the game says.
	void SetSpeakerState(bool bActive);
	const TOptional<bool>& GetSpeakerState() const { return SpeakerState; }

	// Stops one playing event, as ExecuteActionOnPlayingId with a stop.
	void StopPlayingID(uint32 PlayingId, int32 TransitionDurationMs = 0, EAkCurveInterpolation FadeCurve = EAkCurveInterpolation::Linear);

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

	// The names of the sound engine's active output devices, walked by index from 0 until null
	// (the sound engine's device-name call). No device is attached here until a test sets them.
	const TCHAR* GetWindowsDeviceName(int32 DeviceIndex) const;
	void SetActiveOutputDeviceNames(const TArray<FString>& Names) { ActiveOutputDeviceNames = Names; }

private:
	TArray<FString> ActiveOutputDeviceNames;
	FString ProfilerCaptureFile;
	struct FEventCallback
	{
		int32 CallbackMask = 0;
		FOnAkPostEventCallback Callback;
		TWeakObjectPtr<UAkComponent> Component;
	};
	TMap<uint32, FEventCallback> EventCallbacks;
	TMap<uint32, float> AudioLevels;

	TRecordedCalls<FPlayingIdAction> PlayingIdActions{1024};
	TMap<FString, FString> States;
	TSet<FString> LoadedBanks;
	TSet<FString> FailingBanks;
	TMap<FString, uint32> BusConfigs;
	TWeakObjectPtr<UAkComponent> SpatialAudioListener;
	int32 NumRoomReverbParamClears = 0;

	TArray<int32> ControllerOutputs;
	TOptional<FControllerDevice> ControllerDevice;
	int32 NumControllerDeviceRemovals = 0;
	TOptional<bool> SpeakerState;
	ZRNAudio::FAkZRNAudioDevice ZRNDevice;
	uint32 LastPlayingId = 0;
	FString CurrentAudioCulture = TEXT("English(US)");
};
