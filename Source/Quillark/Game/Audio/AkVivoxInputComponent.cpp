/*
 * Keeps a silent stereo input playing while the voice chat is connected and turns speaking notices
 * into one of two named events. Connecting subscribes to the notices and posts the input;
 * disconnecting undoes both. The list of playing IDs is the shared state that tells the two
 * handlers whether the input is already running.
 */
#include "Game/Audio/AkVivoxInputComponent.h"

#include "AkAudioDevice.h"
#include "AkGameplayStatics.h"
#include <algorithm>
#include "Game/Audio/AudioManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialVoiceChatManager.h"

const TCHAR* const UAkVivoxInputComponent::SpeakingOnEvent = TEXT("Set_State_Voice_Speaking_On");
const TCHAR* const UAkVivoxInputComponent::SpeakingOffEvent = TEXT("Set_State_Voice_Speaking_Off");

namespace
{
	// The standard channel configuration type of the sound engine's formats.
	constexpr uint32 StandardChannelConfig = 1;
	// One bit per speaker: 1 for front left plus 2 for front right gives 3, which has to agree
	// with the two channels declared in GetChannelConfig.
	constexpr uint32 FrontLeftAndRight = 3;

	// Null when either the social manager or its voice chat is missing; both callers then skip
	// only the subscription work.
	USocialVoiceChatManager* FindVoiceChat(const UObject* WorldContextObject)
	{
		UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
		return IsValid(Social) && IsValid(Social->VoiceChatManager) ? Social->VoiceChatManager : nullptr;
	}
}

// The sound component's one setting the voice input changes: occlusion is checked twice as often.
UAkVivoxInputComponent::UAkVivoxInputComponent()
{
	OcclusionRefreshInterval = 0.1f;
}

UAkVivoxInputComponent::UAkVivoxInputComponent(const FObjectInitializer& ObjectInitializer)
	: UAkAudioInputComponent(ObjectInitializer)
{
	OcclusionRefreshInterval = 0.1f;
}

void UAkVivoxInputComponent::BeginPlay()
{
	// The input's own start is skipped: the event waits for the voice chat to connect.
	UAkComponent::BeginPlay();
}

void UAkVivoxInputComponent::GetChannelConfig(AkAudioFormat& AudioFormat)
{
	AudioFormat.uSampleRate = 48000;
	AudioFormat.channelConfig.NumChannels = 2;
	AudioFormat.channelConfig.ConfigType = StandardChannelConfig;
	AudioFormat.channelConfig.ChannelMask = FrontLeftAndRight;
}

bool UAkVivoxInputComponent::FillSamplesBuffer(uint32 NumChannels, uint32 NumSamples, float** BufferToFill)
{
	for (uint32 Channel = 0; Channel < NumChannels; ++Channel)
	{
		std::fill_n(BufferToFill[Channel], NumSamples, 0.f);
	}
	// True reports that the stream goes on, so the silence lasts until OnDisconnected stops it.
	return true;
}

void UAkVivoxInputComponent::OnConnected()
{
	// A repeated connect notice must not post a second input on top of the first.
	if (CurrentlyPlayingIDs.Num() > 0)
	{
		return;
	}
	// The sound engine accepts events only on a registered game object, so this comes before any
	// posting.
	EnsureRegisteredWithWwise();
	if (USocialVoiceChatManager* VoiceChat = FindVoiceChat(this))
	{
		VoiceChat->OnLocalPlayerSpeakingChanged.AddUniqueDynamic(this, &UAkVivoxInputComponent::OnLocalPlayerSpeakingChanged);
		VoiceChat->OnRemotePlayerSpeakingChanged.AddUniqueDynamic(this, &UAkVivoxInputComponent::OnRemotePlayerSpeakingChanged);
	}
	// Starts from the not-speaking state, whatever an earlier session left behind.
	OnRemotePlayerSpeakingChanged(false);
	PostAssociatedAudioInputEvent();
}

void UAkVivoxInputComponent::OnDisconnected()
{
	if (CurrentlyPlayingIDs.Num() == 0)
	{
		return;
	}
	// Someone may still be speaking when the chat goes, and no later notice would switch the state
	// back.
	OnRemotePlayerSpeakingChanged(false);
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		for (const uint32 PlayingId : CurrentlyPlayingIDs)
		{
			Device->StopPlayingID(PlayingId, 0, EAkCurveInterpolation::Linear);
		}
	}
	// OnConnected tests this list, so emptying it is what lets the next connection start the input
	// again.
	CurrentlyPlayingIDs.Empty();
	if (USocialVoiceChatManager* VoiceChat = FindVoiceChat(this))
	{
		VoiceChat->OnLocalPlayerSpeakingChanged.RemoveDynamic(this, &UAkVivoxInputComponent::OnLocalPlayerSpeakingChanged);
		VoiceChat->OnRemotePlayerSpeakingChanged.RemoveDynamic(this, &UAkVivoxInputComponent::OnRemotePlayerSpeakingChanged);
	}
}

void UAkVivoxInputComponent::OnLocalPlayerSpeakingChanged(bool bSpeaking)
{
	// With one player the local notice is passed on; with two it is dropped and only the partner's
	// notice changes the state. Without an audio manager local speech is dropped too.
	if (AudioManagerOwner != nullptr && AudioManagerOwner->GetNumberOfPlayer() == 1)
	{
		OnRemotePlayerSpeakingChanged(bSpeaking);
	}
}

void UAkVivoxInputComponent::OnRemotePlayerSpeakingChanged(bool bSpeaking)
{
	UAkGameplayStatics::PostEventAtLocationByName(bSpeaking ? SpeakingOnEvent : SpeakingOffEvent, FVector::ZeroVector, FRotator::ZeroRotator, this);
}
