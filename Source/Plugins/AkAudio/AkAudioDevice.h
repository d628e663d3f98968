#pragma once

#include "CoreMinimal.h"

// The sound engine is outside this system: the device keeps what the game asked of it so
// tests can read it back. Game thread only.
class AKAUDIO_API FAkAudioDevice
{
public:
	static FAkAudioDevice* Get();

	void SetCurrentAudioCulture(const FString& AudioCulture);
	const FString& GetCurrentAudioCulture() const { return CurrentAudioCulture; }

	void StopAllSounds(bool bShouldStopUISounds = false);

	// A real-time parameter set globally (no actor).
	void SetGlobalRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs);
	// The last global value of the parameter, or null before one was set.
	const float* FindGlobalRTPCValue(FName RTPC) const { return GlobalRTPCValues.Find(RTPC); }

	// What was asked so far, oldest first.
	TArray<FString> AudioCultureRequests;
	int32 StopAllRequests = 0;
	TMap<FName, float> GlobalRTPCValues;

	// Forgets everything asked so far.
	void ResetRecording();

private:
	FString CurrentAudioCulture = TEXT("English(US)");
};
