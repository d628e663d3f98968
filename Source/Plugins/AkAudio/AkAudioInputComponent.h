#pragma once

#include "CoreMinimal.h"
#include "AkComponent.h"
#include "AkAudioInputComponent.generated.h"

// The format of the samples an audio input hands the sound engine.
struct AKAUDIO_API AkAudioFormat
{
	uint32 uSampleRate = 0;
	FAkChannelConfiguration channelConfig;
	uint32 uBitsPerSample = 32;
	uint32 uBlockAlign = 4;
};

// A sound component whose event plays samples the game supplies: posting the associated event
// asks the component for its format, then the sound engine asks it for samples as it plays. The
// sound engine is outside this system: the post asks for the format once and keeps it; samples
// are asked for only by whoever calls FillSamplesBuffer.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType)
class AKAUDIO_API UAkAudioInputComponent : public UAkComponent
{
	GENERATED_BODY()

public:
	UAkAudioInputComponent();
	explicit UAkAudioInputComponent(const FObjectInitializer& ObjectInitializer);

	// Posts the associated event as an audio input; its playing id (kept), or 0.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic|AkAudioInput")
	int32 PostAssociatedAudioInputEvent();

	// The samples' format; the base leaves it as given.
	virtual void GetChannelConfig(AkAudioFormat& AudioFormat) {}
	// Fills NumSamples samples of each of NumChannels buffers; true while the input plays on.
	virtual bool FillSamplesBuffer(uint32 NumChannels, uint32 NumSamples, float** BufferToFill) { return false; }

	// The format the last post asked for.
	const AkAudioFormat& GetPostedAudioFormat() const { return PostedAudioFormat; }

protected:
	// The audio-input events playing, oldest first.
	TArray<uint32> CurrentlyPlayingIDs;

private:
	AkAudioFormat PostedAudioFormat;
};
