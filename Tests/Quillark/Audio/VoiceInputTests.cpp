// The voice chat's audio input: its event plays while the voice chat is connected, and the
// sound engine's voice state follows the partner (or, alone, the local player) speaking.
#include "AkAudioDevice.h"
#include "AudioManagerTest.h"
#include "Game/Audio/AkVivoxInputComponent.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialVoiceChatManager.h"

class FAkVivoxInputComponentTestAccess
{
public:
	static void Connect(UAkVivoxInputComponent& Input) { Input.OnConnected(); }
	static void Disconnect(UAkVivoxInputComponent& Input) { Input.OnDisconnected(); }
	static void SetOwner(UAkVivoxInputComponent& Input, AAudioManager* Manager) { Input.AudioManagerOwner = Manager; }
};

namespace
{
	using FAccess = FAkVivoxInputComponentTestAccess;

	class FVoiceInputTest : public FAudioManagerTest
	{
	protected:
		virtual void SetUp() override
		{
			InstanceClass = UAudioTestGameInstance::StaticClass();
			Start();
			UAudioTestGameInstance* Instance = Cast<UAudioTestGameInstance>(World->GetGameInstance());
			ASSERT_NE(Instance, nullptr);
			Social = NewObject<UCorvainSocialManager>(Instance);
			Social->VoiceChatManager = NewObject<USocialVoiceChatManager>(Social);
			Instance->UseSocialManager(Social);
			Input = NewObject<UAkVivoxInputComponent>(Manager);
			Input->EventName = TEXT("Play_VoiceInput");
			Input->RegisterComponent();
			FAccess::SetOwner(*Input, Manager);
			UAkAudioRecorder::Get(World)->Clear();
		}

		// The voice-state events posted since the last call, space-separated.
		FString TakeStates()
		{
			FString Out;
			const TRecordedCalls<FAkPostedEvent>& Posted = UAkAudioRecorder::Get(World)->GetPostedEvents();
			for (int32 Index = 0; Index < Posted.Num(); ++Index)
			{
				EXPECT_TRUE(Posted[Index].bAtLocation && Posted[Index].Location.IsZero()) << "at the origin";
				Out += (Out.IsEmpty() ? TEXT("") : TEXT(" ")) + FString(Posted[Index].EventName == UAkVivoxInputComponent::SpeakingOnEvent ? TEXT("On") : Posted[Index].EventName == UAkVivoxInputComponent::SpeakingOffEvent ? TEXT("Off") : *Posted[Index].EventName);
			}
			UAkAudioRecorder::Get(World)->Clear();
			return Out;
		}

		USocialVoiceChatManager* Voice() const { return Social->VoiceChatManager; }

		UCorvainSocialManager* Social = nullptr;
		UAkVivoxInputComponent* Input = nullptr;
	};
}

// Connected once (a second connection changes nothing), the state starts silent; alone the local
// speaker drives it, and a disconnection silences it, stops the input and stops listening.
TEST_F(FVoiceInputTest, ConnectedAloneTheLocalSpeakerDrivesTheStateUntilDisconnected)
{
	FAccess::Connect(*Input);
	FAccess::Connect(*Input);
	EXPECT_EQ(TakeStates(), TEXT("Off"));
	ASSERT_EQ(Input->GetInputPlayingIds().Num(), 1) << "one input event";
	const uint32 PlayingId = Input->GetInputPlayingIds()[0];
	EXPECT_TRUE(Input->IsRegisteredWithSoundEngine());
	EXPECT_EQ(Input->GetPostedAudioFormat().uSampleRate, 48000u);
	EXPECT_EQ(Input->GetPostedAudioFormat().channelConfig.NumChannels, 2u);
	EXPECT_EQ(Input->GetPostedAudioFormat().channelConfig.ChannelMask, 3u);

	Voice()->OnLocalPlayerSpeakingChanged.Broadcast(true);
	Voice()->OnLocalPlayerSpeakingChanged.Broadcast(false);
	Voice()->OnRemotePlayerSpeakingChanged.Broadcast(true);
	EXPECT_EQ(TakeStates(), TEXT("On Off On"));

	FAkAudioDevice::Get()->ResetRecording();
	FAccess::Disconnect(*Input);
	EXPECT_EQ(TakeStates(), TEXT("Off"));
	EXPECT_TRUE(Input->GetInputPlayingIds().IsEmpty());
	const auto& Stops = FAkAudioDevice::Get()->GetPlayingIdActions();
	ASSERT_EQ(Stops.Num(), 1);
	EXPECT_EQ(Stops[0].PlayingId, PlayingId);
	EXPECT_EQ(Stops[0].TransitionDurationMs, 0);

	Voice()->OnRemotePlayerSpeakingChanged.Broadcast(true);
	FAccess::Disconnect(*Input);
	EXPECT_EQ(TakeStates(), TEXT("")) << "no longer listening, and idle";
}

// Two players: only the partner's speaking moves the state.
TEST_F(FVoiceInputTest, InCoopOnlyThePartnerSpeakingCounts)
{
	APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator);
	Manager->AddPlayer(Partner);
	ASSERT_EQ(Manager->GetNumberOfPlayer(), 2);
	FAccess::Connect(*Input);
	TakeStates();
	Voice()->OnLocalPlayerSpeakingChanged.Broadcast(true);
	EXPECT_EQ(TakeStates(), TEXT(""));
	Voice()->OnRemotePlayerSpeakingChanged.Broadcast(true);
	Voice()->OnRemotePlayerSpeakingChanged.Broadcast(false);
	EXPECT_EQ(TakeStates(), TEXT("On Off"));
}

// Without a social manager the input still starts; the samples it gives are silence.
TEST_F(FVoiceInputTest, WithoutVoiceChatTheInputStillPlaysSilence)
{
	Social->VoiceChatManager = nullptr;
	FAccess::Connect(*Input);
	EXPECT_EQ(Input->GetInputPlayingIds().Num(), 1);
	float Left[4] = {1.f, 1.f, 1.f, 1.f};
	float Right[4] = {2.f, 2.f, 2.f, 2.f};
	float* Buffers[] = {Left, Right};
	EXPECT_TRUE(Input->FillSamplesBuffer(2, 3, Buffers));
	EXPECT_EQ(Left[2], 0.f);
	EXPECT_EQ(Right[0], 0.f);
	EXPECT_EQ(Right[3], 2.f) << "only the samples asked for";
	EXPECT_FLOAT_EQ(Input->OcclusionRefreshInterval, 0.1f);
}
