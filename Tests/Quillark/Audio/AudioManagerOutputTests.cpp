/*
 * Checks how the audio manager picks the voice language and the speaker output, whether the
 * request comes from content, the save game or the system. Requests go in through the manager, the
 * controller's SaveGameLoaded or the device extension's broadcasts, and results are read back from
 * the device's bus configurations, global parameters and recorded posts. The device is shared and
 * outlives a test, so TearDown resets it. The recorder is cleared before a step whose posts are
 * counted.
 */
#include "AkAudioDevice.h"
#include "AudioManagerTest.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"

namespace
{
	// Content calls the language switch through reflection; so does this.
	void SwitchLanguage(AAudioManager* Manager, const TCHAR* Culture)
	{
		// ProcessEvent reads its arguments from raw memory, so this struct has to match the
		// function's parameters in type and order: a single FString.
		struct
		{
			FString newCulture;
		} Parms{Culture};
		Manager->ProcessEvent(Manager->FindFunctionChecked(TEXT("SwitchWwiseLanguage")), &Parms);
	}

	int32 PostsAtOrigin(UWorld* World, const TCHAR* Name)
	{
		const TRecordedCalls<FAkPostedEvent>& Posted = UAkAudioRecorder::Get(World)->GetPostedEvents();
		int32 Count = 0;
		for (int32 Index = 0; Index < Posted.Num(); ++Index)
		{
			// Only posts made at a location count; a post on a component under the same name is
			// left out.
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
		// A bank failure left switched on would make later language switches in other tests roll
		// back.
		Device->SetBankLoadFails(TEXT("VO_Global"), false);
		Device->GetZRNDevice()->bUsing3DAudio = false;
		Device->GetZRNDevice()->SystemAudioOutput = 0;
		FAudioManagerTest::TearDown();
	}

	void UseOutputEvents()
	{
		// The PC events are indexed by the output setting, 0 to 5, and the channel events are
		// keyed by channel count. The group events have four entries shared among the outputs, so
		// several settings post the same one.
		Manager->AudioOutputSystemEvents = {TEXT("Output_Group0"), TEXT("Output_Group1"), TEXT("Output_Group2"), TEXT("Output_Group3")};
		Manager->AudioOutputSystemPCEvents = {TEXT("Output_PC0"), TEXT("Output_PC1"), TEXT("Output_PC2"), TEXT("Output_PC3"), TEXT("Output_PC4"), TEXT("Output_PC5")};
		Manager->AudioOutputChannelsEventsMap = {{2, TEXT("Channels_2")}, {5, TEXT("Channels_5")}, {7, TEXT("Channels_7")}, {11, TEXT("Channels_11")}};
	}
};

TEST_F(FAudioOutputTest, TheVoiceLanguageMapsToACultureCode)
{
	Start();
	// "ENG" shows that letter case does not matter when the device's language is mapped.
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
	SwitchLanguage(Manager, TEXT("fra"));
	EXPECT_EQ(Device->GetCurrentAudioCulture(), TEXT("fra"));
	EXPECT_TRUE(Device->IsBankLoaded(TEXT("VO_Global")));
	// From here the bank refuses to load, so the switch to "deu" has to be undone. The language
	// restored is "fra", the one active just before the switch, and not the "eng" the test began
	// with.
	Device->SetBankLoadFails(TEXT("VO_Global"), true);
	SwitchLanguage(Manager, TEXT("deu"));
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
	// Outputs 0, 2 and 3 give both buses the same configuration. Outputs 4 and 5 keep output 0's
	// passthrough and its 2 channels, but change the ambisonics bus, raise one 3-D parameter each
	// and move to group 3.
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
		// Without this the counts of 1 below would include posts from earlier rows, since rows
		// share group and channel events.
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
	// 0x210 is what output 5, the loop's last row, left on the bus, so neither 9 nor -1 has
	// touched it.
	EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Ambisonics")), 0x210u);
}

TEST_F(FAudioOutputTest, TheSystemDrivesTheOutputUntilItReportsAnotherOne)
{
	Start();
	UseOutputEvents();
	// Dynamic delegates bind to a reflected function on a UObject, hence a listener object instead
	// of a lambda. They hold it weakly, so binding does not keep it alive.
	UAudioOutputListener* Listener = NewObject<UAudioOutputListener>(Manager);
	Manager->onHeadphonesRemoved.AddDynamic(Listener, &UAudioOutputListener::HeadphonesRemoved);
	Manager->onAudioOutputSystemNotified.AddDynamic(Listener, &UAudioOutputListener::SystemNotified);
	Manager->onAudioOutputSystemChannelsChanged.AddDynamic(Listener, &UAudioOutputListener::ChannelsChanged);
	ZRNAudio::FAkZRNAudioDevice* Extension = FAkAudioDevice::Get()->GetZRNDevice();
	// The user's own choice, which has 5 channels. It is what the manager returns to once the
	// system stops driving the output.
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
	// The broadcast of 0 has just produced posts and channel reports of its own; both records are
	// emptied so that only the answer to the count of 7 is measured.
	UAkAudioRecorder::Get(World)->Clear();
	Listener->Channels.Reset();
	Extension->BroadcastChannelCount(7);
	EXPECT_EQ(PostsAtOrigin(World, TEXT("Channels_2")), 1);
	EXPECT_EQ(PostsAtOrigin(World, TEXT("Channels_7")), 0);
	ASSERT_EQ(Listener->Channels.Num(), 1);
	// Listeners still get the reported count, 7, although the posted event stays at 2.
	EXPECT_EQ(Listener->Channels[0], 7);
}

// The controller asks content for the saved voice language when the sound engine speaks
// another, and keeps content's answer only when it is a voice language's culture code.
TEST_F(FAudioOutputTest, TheSavedLanguageIsAskedForAndOnlyAVoiceLanguagesCodeKept)
{
	InstanceClass = UAudioTestGameInstance::StaticClass();
	// The override is installed on the class and not on one object, so it would outlast this test;
	// the last line removes it.
	AAudioTestLanguageManager::ImplementEvents();
	Start(SingleRoomMap, AAudioTestLanguageManager::StaticClass());
	AAudioTestLanguageManager* Languages = CastChecked<AAudioTestLanguageManager>(Manager);
	ACorvainPlayerController* Controller = CastChecked<ACorvainPlayerController>(Host);
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(World);
	ASSERT_NE(Save, nullptr);
	// "eng" maps to "en-US", which is why a saved "en-US" leads to no request and a saved "fr"
	// does.
	FAkAudioDevice::Get()->SetCurrentAudioCulture(TEXT("eng"));
	struct FCase
	{
		const TCHAR* Saved;
		const TCHAR* Answered;
		bool bAsked;
		const TCHAR* Kept;
	};
	// An answer that is refused leaves the saved code as it was. "pt-BR" replaces "fr", while
	// "pt-br" does not: the answer is compared with its letter case.
	const FCase Cases[] = {
		{TEXT("en-US"), TEXT("fr"), false, TEXT("en-US")},
		{TEXT(""), TEXT("fr"), false, TEXT("")},
		{TEXT("fr"), TEXT("fr"), true, TEXT("fr")},
		{TEXT("fr"), TEXT("pt-BR"), true, TEXT("pt-BR")},
		{TEXT("fr"), TEXT("sv-SE"), true, TEXT("fr")},
		{TEXT("fr"), TEXT("pt-br"), true, TEXT("fr")},
		{TEXT("fr"), TEXT(""), true, TEXT("fr")},
		{TEXT("fr"), TEXT("pt-BR-with-a-name-longer-than-thirty-two"), true, TEXT("fr")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("saved '%s', answered '%s'"), Case.Saved, Case.Answered)));
		Save->AudioLanguageCode = Case.Saved;
		Languages->AnsweredCode = Case.Answered;
		Languages->Requested.Reset();
		Controller->SaveGameLoaded(Save);
		EXPECT_EQ(Languages->Requested.Num() > 0, Case.bAsked);
		if (Languages->Requested.Num() > 0)
		{
			EXPECT_EQ(Languages->Requested[0], Case.Saved);
		}
		EXPECT_EQ(Save->AudioLanguageCode, Case.Kept);
	}
	AAudioTestLanguageManager::StaticClass()->ClearScriptOverride(TEXT("RequestChangeAudioLanguage"));
}

// The saved speaker output reaches the manager on the first application and on each change:
// applied, or only kept while the system's 3-D audio holds the output.
TEST_F(FAudioOutputTest, TheSavedOutputReachesTheManagerWhenItChanges)
{
	InstanceClass = UAudioTestGameInstance::StaticClass();
	Start();
	UseOutputEvents();
	ACorvainPlayerController* Controller = CastChecked<ACorvainPlayerController>(Host);
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(World);
	ASSERT_NE(Save, nullptr);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	// Makes the next load count as the first application. The index is then written to the field
	// directly, because SetAudioOutputIndex would apply it before the load could.
	Save->SetAudioSettingsApplied(false);
	Save->AudioOutputIndex = 1;
	Controller->SaveGameLoaded(Save);
	EXPECT_EQ(Manager->GetAudioOutputCache(), 1) << "the first application";
	EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Passthrough")), 0x60F106u);

	UAkAudioRecorder::Get(World)->Clear();
	Controller->SaveGameLoaded(Save);
	EXPECT_EQ(PostsAtOrigin(World, TEXT("Output_PC1")), 0) << "an unchanged output is not applied again";

	Save->SetAudioOutputIndex(3);
	EXPECT_EQ(Manager->GetAudioOutputCache(), 3) << "a change to the save game applies it";
	EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Passthrough")), 0x2D63F10Cu);

	Device->GetZRNDevice()->bUsing3DAudio = true;
	// Output 0 would put 0x3102 on the passthrough bus. The bus keeps output 3's value while the
	// manager's cache moves to 0.
	Save->SetAudioOutputIndex(0);
	EXPECT_EQ(Manager->GetAudioOutputCache(), 0);
	EXPECT_EQ(*Device->FindBusConfig(TEXT("MASTER__Passthrough")), 0x2D63F10Cu) << "the system's 3-D audio holds the output";
}
