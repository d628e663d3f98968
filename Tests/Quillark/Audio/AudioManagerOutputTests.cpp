#include "AkAudioDevice.h"
#include "AudioManagerTest.h"

namespace
{
	int32 PostsAtOrigin(UWorld* World, const TCHAR* Name)
	{
		const TRecordedCalls<FAkPostedEvent>& Posted = UAkAudioRecorder::Get(World)->GetPostedEvents();
		int32 Count = 0;
		for (int32 Index = 0; Index < Posted.Num(); ++Index)
		{
			Count += Posted[Index].bAtLocation && Posted[Index].EventName == Name ? 1 : 0;
		}
		return Count;
	}
}

// The device keeps its language and its 3-D audio report between tests: each test puts them back.
class FAudioOutputTest : public FAudioManagerTest
{
protected:
	virtual void TearDown() override
	{
		FAkAudioDevice* Device = FAkAudioDevice::Get();
		Device->SetCurrentAudioCulture(TEXT("English(US)"));
		Device->SetBankLoadFails(TEXT("VO_Global"), false);
		Device->GetZRNDevice()->bUsing3DAudio = false;
		Device->GetZRNDevice()->SystemAudioOutput = 0;
		FAudioManagerTest::TearDown();
	}

	void UseOutputEvents()
	{
		Manager->AudioOutputSystemEvents = {TEXT("Output_Group0"), TEXT("Output_Group1"), TEXT("Output_Group2"), TEXT("Output_Group3")};
		Manager->AudioOutputSystemPCEvents = {TEXT("Output_PC0"), TEXT("Output_PC1"), TEXT("Output_PC2"), TEXT("Output_PC3"), TEXT("Output_PC4"), TEXT("Output_PC5")};
		Manager->AudioOutputChannelsEventsMap = {{2, TEXT("Channels_2")}, {5, TEXT("Channels_5")}, {7, TEXT("Channels_7")}, {11, TEXT("Channels_11")}};
	}
};

TEST_F(FAudioOutputTest, TheVoiceLanguageMapsToACultureCode)
{
	Start();
	const TPair<const TCHAR*, const TCHAR*> Cases[] = {{TEXT("ptb"), TEXT("pt-BR")}, {TEXT("ENG"), TEXT("en-US")}, {TEXT("esm"), TEXT("es-419")}, {TEXT("swe"), TEXT("")}};
	for (const TPair<const TCHAR*, const TCHAR*>& Case : Cases)
	{
		FAkAudioDevice::Get()->SetCurrentAudioCulture(Case.Key);
		EXPECT_EQ(Manager->GetCurrentAudioLanguage(), Case.Value) << TCHAR_TO_UTF8(Case.Key);
	}
}

TEST_F(FAudioOutputTest, ALanguageWhoseBankFailsRestoresThePreviousOne)
{
	Start();
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	Device->SetCurrentAudioCulture(TEXT("eng"));
	Manager->SwitchWwiseLanguage(TEXT("fra"));
	EXPECT_EQ(Device->GetCurrentAudioCulture(), TEXT("fra"));
	EXPECT_TRUE(Device->IsBankLoaded(TEXT("VO_Global")));
	Device->SetBankLoadFails(TEXT("VO_Global"), true);
	Manager->SwitchWwiseLanguage(TEXT("deu"));
	EXPECT_EQ(Device->GetCurrentAudioCulture(), TEXT("fra"));
}

TEST_F(FAudioOutputTest, AnOutputSettingAppliesItsBusesParametersAndEvents)
{
	Start();
	UseOutputEvents();
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	struct FCase
	{
		int32 Index;
		uint32 Passthrough;
		uint32 Ambisonics;
		float Using3d;
		float Resonance;
		int32 Channels;
		const TCHAR* Group;
	};
	const FCase Cases[] = {
		{0, 0x3102, 0x3102, 0.f, 0.f, 2, TEXT("Output_Group1")},
		{2, 0x63F108, 0x63F108, 0.f, 0.f, 7, TEXT("Output_Group1")},
		{3, 0x2D63F10C, 0x2D63F10C, 0.f, 0.f, 11, TEXT("Output_Group1")},
		{4, 0x3102, 0x224, 1.f, 0.f, 2, TEXT("Output_Group3")},
		{5, 0x3102, 0x210, 0.f, 1.f, 2, TEXT("Output_Group3")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Index);
		UAkAudioRecorder::Get(World)->Clear();
		Manager->onAudioOutputSettingChanged(Case.Index);
		EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Passthrough")), Case.Passthrough);
		EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Ambisonics")), Case.Ambisonics);
		EXPECT_FLOAT_EQ(*Device->FindGlobalRTPCValue(TEXT("Using_3d_Audio")), Case.Using3d);
		EXPECT_FLOAT_EQ(*Device->FindGlobalRTPCValue(TEXT("Using_Resonance_3d_Audio")), Case.Resonance);
		EXPECT_EQ(Manager->GetCurrentOutputChannels(), Case.Channels);
		EXPECT_EQ(PostsAtOrigin(World, Case.Group), 1);
		EXPECT_EQ(PostsAtOrigin(World, *FString::Printf(TEXT("Output_PC%d"), Case.Index)), 1);
		EXPECT_EQ(PostsAtOrigin(World, *FString::Printf(TEXT("Channels_%d"), Case.Channels)), 1);
		EXPECT_EQ(Manager->GetAudioOutputCache(), Case.Index);
	}
	// Outside 0 ... 5 no bus or parameter changes.
	Manager->onAudioOutputSettingChanged(9);
	Manager->onAudioOutputSettingChanged(-1);
	EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Ambisonics")), 0x210u);
}

TEST_F(FAudioOutputTest, TheSystemDrivesTheOutputUntilItReportsAnotherOne)
{
	Start();
	UseOutputEvents();
	UAudioOutputListener* Listener = NewObject<UAudioOutputListener>(Manager);
	Manager->onHeadphonesRemoved.AddDynamic(Listener, &UAudioOutputListener::HeadphonesRemoved);
	Manager->onAudioOutputSystemNotified.AddDynamic(Listener, &UAudioOutputListener::SystemNotified);
	Manager->onAudioOutputSystemChannelsChanged.AddDynamic(Listener, &UAudioOutputListener::ChannelsChanged);
	ZRNAudio::FAkZRNAudioDevice* Extension = FAkAudioDevice::Get()->GetZRNDevice();
	Manager->SetAudioOutputCache(1);

	Extension->BroadcastSystemAudioOutput(1);
	EXPECT_EQ(Listener->NumHeadphonesRemoved, 0) << "nothing system-driven was active";
	EXPECT_TRUE(Listener->Channels.IsEmpty());

	Extension->BroadcastSystemAudioOutput(3);
	EXPECT_EQ(Listener->LastNotified, 3);
	EXPECT_EQ(Manager->GetCurrentOutputChannels(), 11);
	Extension->BroadcastSystemAudioOutput(1);
	EXPECT_EQ(Listener->NumHeadphonesRemoved, 1);
	EXPECT_EQ(Manager->GetCurrentOutputChannels(), 5) << "the user's output comes back";

	// The system's 3-D audio keeps the channel event at 2 whatever count is reported.
	Extension->bUsing3DAudio = true;
	Extension->BroadcastSystemAudioOutput(0);
	UAkAudioRecorder::Get(World)->Clear();
	Listener->Channels.Reset();
	Extension->BroadcastChannelCount(7);
	EXPECT_EQ(PostsAtOrigin(World, TEXT("Channels_2")), 1);
	EXPECT_EQ(PostsAtOrigin(World, TEXT("Channels_7")), 0);
	ASSERT_EQ(Listener->Channels.Num(), 1);
	EXPECT_EQ(Listener->Channels[0], 7);
}
