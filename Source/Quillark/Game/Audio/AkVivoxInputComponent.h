#pragma once

#include "CoreMinimal.h"
#include "AkAudioInputComponent.h"
#include "AkVivoxInputComponent.generated.h"

class AAudioManager;

/**
 * The voice chat's place in the mix: while the voice chat is connected its audio-input event
 * plays (silence: the voices do not pass through it) and the sound engine's voice state follows
 * whoever speaks, so the mix can make room. Alone the local player's speaking counts; in co-op
 * only the partner's does. Content places it and calls its handlers.
 */
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAkVivoxInputComponent : public UAkAudioInputComponent
{
	GENERATED_BODY()

public:
	UAkVivoxInputComponent();
	explicit UAkVivoxInputComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	// 48 kHz stereo (front left and right).
	virtual void GetChannelConfig(AkAudioFormat& AudioFormat) override;
	// Silence in every channel.
	virtual bool FillSamplesBuffer(uint32 NumChannels, uint32 NumSamples, float** BufferToFill) override;

	const TArray<uint32>& GetInputPlayingIds() const { return CurrentlyPlayingIDs; }

	static const TCHAR* const SpeakingOnEvent;
	static const TCHAR* const SpeakingOffEvent;

protected:
	// The voice chat connected: the input event starts (once) and the speaking notices are heard.
	UFUNCTION(BlueprintCallable, Category = "Voice")
	void OnConnected();
	// The voice chat went: the state falls silent, the input event stops, the notices are left.
	UFUNCTION(BlueprintCallable, Category = "Voice")
	void OnDisconnected();
	UFUNCTION(BlueprintCallable, Category = "Voice")
	void OnLocalPlayerSpeakingChanged(bool bSpeaking);
	UFUNCTION(BlueprintCallable, Category = "Voice")
	void OnRemotePlayerSpeakingChanged(bool bSpeaking);

	// Set by content; read only.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Voice")
	AAudioManager* AudioManagerOwner = nullptr;

	friend class FAkVivoxInputComponentTestAccess;
};
