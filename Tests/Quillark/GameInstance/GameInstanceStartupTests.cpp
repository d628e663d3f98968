/*
 * Checks what a game instance does from its start to its shutdown: loading, replacing or migrating
 * the save parts, choosing the online platform, sending the first analytics events and registering
 * its handlers with the engine. Most tests prepare state first, such as a save slot, a registered
 * Steam subsystem or the current culture, because the instance reads it while it starts. They then
 * look at the instance, at the recorded loads and writes and at the recorded analytics. Tests that
 * need a second start shut the first instance down before it.
 */
#include "GameInstanceTestFixture.h"

#include "AkAudioDevice.h"
#include "Analytics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "CorvainOnlineSessionClient.h"
#include "GameDelegates.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "HAL/IConsoleManager.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/StringTableRegistry.h"
#include "Misc/ConfigCacheIni.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemImpl.h"
#include "UObject/BoolProperty.h"
#include "UObject/FieldIterator.h"
#include "UObject/NumericProperty.h"
#include "UObject/StrProperty.h"

namespace
{
// A missing key leaves the text empty, so it does not pass for a platform name.
FString GetOnlineIniKey(const TCHAR* Key)
{
	FString Value;
	GConfig->GetString(TEXT("OnlineSubsystem"), Key, Value, GEngineIni);
	return Value;
}

// Names are compared with letter case. The result is null when nothing matches, and otherwise
// points into the given array, so it holds only as long as the array is not changed.
const FAnalyticsEventAttribute* FindAttribute(const TArray<FAnalyticsEventAttribute>& Attributes, const TCHAR* Name)
{
	return Attributes.FindByPredicate([Name](const FAnalyticsEventAttribute& Attribute) { return Attribute.AttrName.Equals(Name); });
}

// Gives every saved plain value (bool, non-enum number, text) of a save another value.
void ChangeEveryPlainValue(UCorvainSaveGame* Save)
{
	// The iterator also visits inherited properties. The filter below keeps to those that are
	// written into a save.
	for (TFieldIterator<FProperty> It(UCorvainSaveGame::StaticClass()); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_SaveGame))
		{
			continue;
		}
		void* Value = Property->ContainerPtrToValuePtr<void>(Save);
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			Bool->SetPropertyValue(Value, !Bool->GetPropertyValue(Value));
		}
		else if (const FNumericProperty* Number = CastField<FNumericProperty>(Property); Number && !Number->IsEnum())
		{
			if (Number->IsFloatingPoint())
			{
				// Half the value plus 0.25 turns 100 into 50.25 and 0 into 0.25. The one value
				// that it leaves as it was is 0.5.
				Number->SetFloatingPointPropertyValue(Value, Number->GetFloatingPointPropertyValue(Value) / 2.0 + 0.25);
			}
			else
			{
				// Flipping the lowest bit moves the number by exactly one, such as 0 to 1 or 7 to
				// 6, so it changes in each case and stays close to its old range.
				Number->SetIntPropertyValue(Value, static_cast<int64>(Number->GetSignedIntPropertyValue(Value) ^ 1));
			}
		}
		else if (CastField<FStrProperty>(Property))
		{
			*static_cast<FString*>(Value) += TEXT("x");
		}
	}
}

// Keeps the order of the attributes, so comparing with a list checks order and completeness
// together.
TArray<FString> AttributeNames(const TArray<FAnalyticsEventAttribute>& Attributes)
{
	TArray<FString> Names;
	for (const FAnalyticsEventAttribute& Attribute : Attributes)
	{
		Names.Add(Attribute.AttrName);
	}
	return Names;
}
}

TEST_F(FGameInstanceTest, FirstStartCreatesThreeDirtyPartsAndWritesThemAtOnce)
{
	InitInstance();
	ASSERT_NE(Instance->SaveGame, nullptr);
	ASSERT_NE(Instance->SusResSaveGame, nullptr);
	ASSERT_NE(Instance->SusResValidSaveGame, nullptr);
	EXPECT_EQ(Instance->SaveGame->GetClass(), UCorvainSaveGame::StaticClass());
	// Nothing was loaded, so all parts count as changed and have to be written even though they
	// hold only defaults.
	EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::AllSaveParts);
	EXPECT_EQ(Instance->GetPendingSavePriority(), 3);
	EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMaster, 100.0f);
	// Each part is looked for on its own (and the payload's second file); none was there.
	ASSERT_EQ(SaveSystem.GetRecordedLoads().Num(), 1);
	// A size of 0 means that the file was not found. There are four entries because the resume
	// payload has two files.
	EXPECT_EQ(SaveSystem.GetRecordedLoads()[0].PartSizes, TArray<int32>({0, 0, 0, 0}));

	OpenWorld();
	// The first write does not wait for a frame of its own: it has already started when the world
	// is open.
	ASSERT_EQ(NumWrites(), 1);
	EXPECT_EQ(PartsOfWrite(0), AllPartNames);
	// A new save assumes a gamepad and no key has been pressed yet: the first frame settles on
	// keyboard and mouse, a settings change like any other, written a second later.
	EXPECT_FALSE(Instance->SaveGame->bIsControllerUsed);
	// The write above has taken the first changes with it, so what is dirty now was changed after
	// it began.
	EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::MainSavePart);
	EXPECT_EQ(Instance->GetPendingSavePriority(), 3);
	// One more frame lets the instance notice that the write has ended and go back to idle.
	StepFrame(0.1f);
	EXPECT_EQ(Instance->GetSaveWriteState(), ESaveWriteState::Idle);
	EXPECT_GE(Instance->GetLastSaveWorldTime(), 0.0f);
	// The main part has an empty name, the other two are named.
	for (const TCHAR* Part : {TEXT(""), TEXT("susres"), TEXT("susresvalid")})
	{
		EXPECT_TRUE(FPaths::FileExists(PartFile(Part))) << Part;
	}
}

TEST_F(FGameInstanceTest, SecondStartReadsThePartsBackAndAppliesThem)
{
	StartInstance();
	Instance->SaveGame->VolumeMusic = 42.0f;
	Instance->SaveGame->DisplayGamma = 2.4f;
	Instance->SaveGame->GameLanguage = TEXT("de");
	Instance->SusResValidSaveGame->ResumeFailureCount = 3;
	// Changing a field does not mark the save, so each changed part has to be marked or nothing
	// would be written. Immediate priority spares the test the usual delay.
	Instance->SaveGame->MarkAsDirty(ESavePriority::Immediate);
	Instance->SusResValidSaveGame->MarkAsDirty(ESavePriority::Immediate);
	// The write spans several frames and has to be finished before the shutdown, or the second
	// start would read old values.
	StepFrames(3, 0.1f);
	ShutdownInstance();
	// Without this, the loads and writes of the first start would be counted below.
	SaveSystem.ResetRecording();

	StartInstance();
	const TArray<FGenericSaveGameSystem::FRecordedCall> Loads = SaveSystem.GetRecordedLoads();
	ASSERT_EQ(Loads.Num(), 1);
	EXPECT_EQ(Loads[0].SlotName, TEXT("SaveProfile"));
	EXPECT_EQ(Loads[0].UserIndex, 0);
	EXPECT_FALSE(Loads[0].bAttemptToUseUI);
	// The three parts, and the second file resume-point payloads take turns with.
	EXPECT_EQ(Loads[0].PartNames, TArray<FName>({NAME_None, SusRes, SusResValid, FName(TEXT("susres1"))}));
	// Only the main part is required. The load may succeed without the others, which are then
	// created new.
	EXPECT_EQ(Loads[0].PartRequired, TArray<bool>({true, false, false, false}));

	EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMusic, 42.0f);
	EXPECT_EQ(Instance->SusResValidSaveGame->ResumeFailureCount, 3);
	// Gamma and language are checked at the engine, not in the save, to show that the loaded
	// values were applied.
	EXPECT_FLOAT_EQ(GEngine->DisplayGamma, 2.4f);
	EXPECT_EQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("de"));
	StepFrames(3, 0.1f);
	// Only the main part's refreshed recommended preset (with susres, which goes with it) is written.
	ASSERT_EQ(NumWrites(), 1);
	EXPECT_EQ(PartsOfWrite(0), TArray<FName>({NAME_None, FName(TEXT("susres"))}));
}

TEST_F(FGameInstanceTest, APartThatIsCorruptOrOfTheWrongClassIsReplacedAndWrittenBack)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 BadPart;
		bool bWrongClass;
		uint8 ExpectedDirty;
		TArray<FName> ExpectedWrite;
	};
	// The dirty value has one bit for each part: 1 for the main part, 2 for susres and 4 for
	// susresvalid. The main part and susres are written together. Since the main part is dirty at
	// each start, a bad susres leads to the same write as a bad main part, and only a bad
	// susresvalid adds the third file.
	const FCase Cases[] = {
		{TEXT("corrupt main part"), 0, false, 1, {NAME_None, FName(TEXT("susres"))}},
		{TEXT("main part of another class"), 0, true, 1, {NAME_None, FName(TEXT("susres"))}},
		{TEXT("corrupt susres"), 1, false, 2, {NAME_None, FName(TEXT("susres"))}},
		{TEXT("susres of another class"), 1, true, 2, {NAME_None, FName(TEXT("susres"))}},
		{TEXT("corrupt susresvalid"), 2, false, 4, AllPartNames},
		{TEXT("susresvalid of another class"), 2, true, 4, AllPartNames},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UCorvainSaveGame* Main = NewObject<UCorvainSaveGame>();
		// The 7 here and the 5 below differ from the defaults of 100 and 0, so each value tells
		// whether its part was kept or replaced.
		Main->VolumeMusic = 7.0f;
		USusResValidSaveGame* Valid = NewObject<USusResValidSaveGame>();
		Valid->ResumeFailureCount = 5;
		TArray<TArray<uint8>> Parts;
		Parts.SetNum(3);
		ASSERT_TRUE(Main->WriteToMemory(Parts[0]));
		ASSERT_TRUE(NewObject<USusResSaveGame>()->WriteToMemory(Parts[1]));
		ASSERT_TRUE(Valid->WriteToMemory(Parts[2]));
		// A part of the wrong class takes the bytes of the next part: the main part gets those of
		// susres, susres those of susresvalid, and susresvalid wraps around to the main part. The
		// bytes can be read, so only the check of the class can turn them down.
		if (Case.bWrongClass)
		{
			// The part holds a valid save of a part class it must not be.
			Parts[Case.BadPart] = Parts[(Case.BadPart + 1) % 3];
		}
		else
		{
			// Flipping bits in the middle byte keeps the size, so the damage cannot be noticed by
			// length. XOR with a number other than zero is sure to change the byte.
			Parts[Case.BadPart][Parts[Case.BadPart].Num() / 2] ^= 0x5A;
		}
		WriteSlotBytes(AllPartNames, Parts);

		InitInstance();
		// The main part is dirty at every start: its recommended preset is refreshed.
		EXPECT_EQ(Instance->GetDirtySaveParts(), Case.ExpectedDirty | UCorvainGameInstance::MainSavePart);
		EXPECT_EQ(Instance->GetPendingSavePriority(), 3);
		// Only the bad part may lose its values. The good one next to it has to come through
		// unchanged.
		EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMusic, Case.BadPart == 0 ? 100.0f : 7.0f);
		EXPECT_EQ(Instance->SusResValidSaveGame->ResumeFailureCount, Case.BadPart == 2 ? 0 : 5);
		OpenWorld();
		ASSERT_EQ(NumWrites(), 1);
		EXPECT_EQ(PartsOfWrite(0), Case.ExpectedWrite);
		// The next instance reads what this one wrote, so the first has to be shut down before it
		// starts.
		ShutdownInstance();

		// Written back: the next start loads every part as it is.
		InitInstance();
		EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::MainSavePart) << "only the refreshed preset";
		ShutdownInstance();
		// Each case expects exactly one write, so the recording starts again from nothing.
		SaveSystem.ResetRecording();
	}
}

TEST_F(FGameInstanceTest, AnOlderSaveClassIsMigratedKeepingExactlyTheListedValues)
{
	// The carried values are set to something other than the default. A value equal to the default
	// would pass the checks below even if it had been lost.
	UCorvainSaveGame* Old = NewObject<UCorvainSaveGame>();
	Old->GameState.GameplayFlags.Add(TEXT("FirstPlay"));
	Old->AimAssistStrengthType = ESettingStrengthType::High;
	Old->AimInputXDir = -1.0f;
	Old->AimInputYDir = -1.0f;
	Old->FOVModifier = 7;
	Old->VolumeEffects = 11.0f;
	Old->VolumeMusic = 12.0f;
	Old->VolumeVO = 13.0f;
	Old->bRumbleEnabled = false;
	Old->SprintInputType = ESprintInputType::HoldToSprint;
	Old->DisplayGamma = 2.0f;
	Old->CurrentColorBlindness = 2;
	Old->bCorrectColorDefficiency = false;
	Old->CurrentColorBlindnessStrength = 0.5f;
	Old->CollectibleColourTone = 3;
	Old->UIColorPreset = 2;
	Old->bBloomDisabled = true;
	Old->bMotionBlurDisabled = true;
	Old->bUIVFXDisabled = true;
	// Not carried over.
	Old->VolumeMaster = 10.0f;
	Old->bSubtitlesEnabled = false;
	Old->GameLanguage = TEXT("fr");
	USusResValidSaveGame* OldValid = NewObject<USusResValidSaveGame>();
	// Marks the resume data as usable, so the check after the migration can show that it was
	// invalidated.
	OldValid->bSuspendAndResumeDataValid = true;
	WriteSlot(Old, NewObject<USusResSaveGame>(), OldValid);

	// Content now configures a class derived from the one the slot holds.
	InitInstance([](UTestCorvainGameInstance& Configured) { Configured.SaveGameClass = UTestDerivedSaveGame::StaticClass(); });

	UCorvainSaveGame* New = Instance->SaveGame;
	ASSERT_NE(New, nullptr);
	// The slot held an object of the base class, which is not accepted as the derived one. A new
	// object was made and the listed values were copied into it.
	EXPECT_EQ(New->GetClass(), UTestDerivedSaveGame::StaticClass());
	EXPECT_TRUE(New->GameState.GameplayFlags.Contains(FName(TEXT("FirstPlay"))));
	EXPECT_EQ(New->AimAssistStrengthType, ESettingStrengthType::High);
	EXPECT_FLOAT_EQ(New->AimInputXDir, -1.0f);
	EXPECT_FLOAT_EQ(New->AimInputYDir, -1.0f);
	EXPECT_EQ(New->FOVModifier, 7);
	EXPECT_FLOAT_EQ(New->VolumeEffects, 11.0f);
	EXPECT_FLOAT_EQ(New->VolumeMusic, 12.0f);
	EXPECT_FLOAT_EQ(New->VolumeVO, 13.0f);
	EXPECT_FALSE(New->bRumbleEnabled);
	EXPECT_EQ(New->SprintInputType, ESprintInputType::HoldToSprint);
	EXPECT_FLOAT_EQ(New->DisplayGamma, 2.0f);
	EXPECT_EQ(New->CurrentColorBlindness, 2);
	EXPECT_FALSE(New->bCorrectColorDefficiency);
	EXPECT_FLOAT_EQ(New->CurrentColorBlindnessStrength, 0.5f);
	EXPECT_EQ(New->CollectibleColourTone, 3);
	EXPECT_EQ(New->UIColorPreset, 2);
	EXPECT_TRUE(New->bBloomDisabled);
	EXPECT_TRUE(New->bMotionBlurDisabled);
	EXPECT_TRUE(New->bUIVFXDisabled);

	// The values that were not carried are back at their defaults, which shows that the old save
	// was not copied as a whole.
	EXPECT_FLOAT_EQ(New->VolumeMaster, 100.0f);
	EXPECT_TRUE(New->bSubtitlesEnabled);
	EXPECT_TRUE(New->GameLanguage.IsEmpty());
	// A resume point belongs to the old save's run, so after a migration it must no longer be
	// offered.
	EXPECT_FALSE(Instance->SusResValidSaveGame->bSuspendAndResumeDataValid);
	EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::AllSaveParts);
	EXPECT_EQ(Instance->GetPendingSavePriority(), 3);
}

TEST_F(FGameInstanceTest, WithoutSteamTheIniAndTheSocialConfigurationSwitchToNull)
{
	InitInstance();
	// Both keys are rewritten in the configuration in memory. The subsystem names checked next are
	// what the rest of the game goes by.
	EXPECT_EQ(GetOnlineIniKey(TEXT("DefaultPlatformService")), TEXT("Null"));
	EXPECT_EQ(GetOnlineIniKey(TEXT("NativePlatformService")), TEXT("Null"));
	EXPECT_EQ(IOnlineSubsystem::GetDefaultSubsystemName(), FName(TEXT("Null")));
	EXPECT_EQ(IOnlineSubsystem::GetNativeSubsystemName(), FName(TEXT("Null")));
	EXPECT_EQ(USocialConfig::OnlineSubSystemName, FName(TEXT("Null")));
	EXPECT_EQ(USocialConfig::OnlineSubSystemForSessionName, FName(TEXT("Null")));
	// No login handler is bound here, in contrast to the start with Steam.
	EXPECT_FALSE(IOnlineSubsystem::Get(TEXT("Null"))->GetIdentityInterface()->IsOnLoginCompleteBound(0));
}

TEST_F(FGameInstanceTest, WithSteamTheLoginHandlerIsBoundAndReportsTheOutcome)
{
	// Steam has to be registered before the instance starts, because the start decides between
	// Steam and Null.
	FOnlineSubsystemImpl* SteamSubsystem = RegisterSteam(TEXT("480"), EOnlineEnvironment::Development);
	InitInstance();
	EXPECT_EQ(GetOnlineIniKey(TEXT("DefaultPlatformService")), TEXT("Steam"));
	EXPECT_EQ(GetOnlineIniKey(TEXT("NativePlatformService")), TEXT("Steam"));
	EXPECT_EQ(IOnlineSubsystem::GetDefaultSubsystemName(), FName(TEXT("Steam")));
	EXPECT_EQ(USocialConfig::OnlineSubSystemName, FName(TEXT("Steam")));
	// The session name is not the subsystem name: sessions use STEAM_MIX while the other online
	// calls use Steam.
	EXPECT_EQ(USocialConfig::OnlineSubSystemForSessionName, FName(TEXT("STEAM_MIX")));
	ASSERT_TRUE(SteamSubsystem->GetIdentityInterface()->IsOnLoginCompleteBound(0));

	// A successful login asks for authentication; its success is reported.
	SteamSubsystem->GetIdentityInterface()->TriggerOnLoginCompleteDelegates(0, true, FUniqueNetId(TEXT("user")), FString());
	// The login itself is not reported. It only sends one request for authentication, and the
	// result arrives through the broadcast below.
	EXPECT_EQ(SteamSubsystem->GetAuthenticationRequests(), 1);
	SteamSubsystem->OnAuthenticationSuccess().Broadcast();
	EXPECT_EQ(Analytics->FindEvents(TEXT("authsuccess")).Num(), 1);
	EXPECT_EQ(Analytics->StatusTexts, TArray<FString>({TEXT("SUCCESS")}));

	// A failed login reports a failure at once.
	SteamSubsystem->GetIdentityInterface()->TriggerOnLoginCompleteDelegates(0, false, FUniqueNetId(), TEXT("denied"));
	// Still one request: a failed login goes straight to the report and does not ask for
	// authentication.
	EXPECT_EQ(SteamSubsystem->GetAuthenticationRequests(), 1);
	ASSERT_EQ(Analytics->FindEvents(TEXT("authfailure")).Num(), 1);
	// The failure event has to carry the machine id. Only its presence is checked, because its
	// value depends on the machine.
	EXPECT_NE(FindAttribute(Analytics->FindEvents(TEXT("authfailure"))[0]->Attributes, TEXT("machine_id")), nullptr);
	EXPECT_EQ(Analytics->StatusTexts.Last(), TEXT("FAIL"));
}

TEST_F(FGameInstanceTest, TheSessionStartsWithItsAttributesThenBootStartThenHardwareProfile)
{
	RegisterSteam(TEXT("480"), EOnlineEnvironment::Development);
	InitInstance();

	ASSERT_EQ(Analytics->SessionStarts.Num(), 1);
	const TArray<FAnalyticsEventAttribute>& Session = Analytics->SessionStarts[0];
	// The names are compared as a list, so an attribute that is added, missing or moved makes the
	// test fail.
	EXPECT_EQ(AttributeNames(Session), TArray<FString>({TEXT("analytics_version"), TEXT("title_id"), TEXT("vx_account_id")}));
	EXPECT_EQ(Session[0], FAnalyticsEventAttribute(TEXT("analytics_version"), 27.0));
	EXPECT_EQ(Session[1], FAnalyticsEventAttribute(TEXT("title_id"), TEXT("480")));
	// Without a linked account the attribute is still sent, with an empty text, so the session has
	// the same three attributes in either case.
	EXPECT_EQ(Session[2], FAnalyticsEventAttribute(TEXT("vx_account_id"), TEXT("")));
	EXPECT_TRUE(Analytics->ChildAccountNotices.IsEmpty());

	ASSERT_GE(Analytics->Events.Num(), 2);
	// This is a reference into the event list, so no event may be sent while it is in use: a
	// growing array can move its elements.
	const FAnalyticsProviderRecording::FRecordedEvent& Boot = Analytics->Events[0];
	EXPECT_EQ(Boot.EventName, TEXT("BootStart"));
	EXPECT_EQ(AttributeNames(Boot.Attributes),
		TArray<FString>({TEXT("build_version"), TEXT("platform"), TEXT("device_type"), TEXT("title_name"), TEXT("issuer_id")}));
	EXPECT_EQ(Boot.Attributes[1].GetValue(), TEXT("Steam"));
	EXPECT_EQ(Boot.Attributes[2].GetValue(), TEXT("Windows"));
	EXPECT_EQ(Boot.Attributes[4].GetValue(), TEXT("sp-int"));
	for (const FAnalyticsEventAttribute& Attribute : Boot.Attributes)
	{
		// Boot attributes are all sent as text, unlike the hardware profile, which also has a
		// number and a bool.
		EXPECT_EQ(Attribute.AttrType, FAnalyticsEventAttribute::AttrTypeEnum::String) << *Attribute.AttrName;
	}

	const FAnalyticsProviderRecording::FRecordedEvent& Hardware = Analytics->Events[1];
	EXPECT_EQ(Hardware.EventName, TEXT("HardwareProfile"));
	EXPECT_EQ(AttributeNames(Hardware.Attributes), TArray<FString>({TEXT("platform"), TEXT("device_type"), TEXT("language_setting"),
		TEXT("resolution"), TEXT("float:refresh_rate"), TEXT("bool:hdr_capable")}));
	EXPECT_EQ(Hardware.Attributes[3], FAnalyticsEventAttribute(TEXT("resolution"), TEXT("1920x1080")));
	// The prefix of the name and the kind of the value agree: a float name carries a number, and
	// the bool name below carries a bool.
	EXPECT_EQ(Hardware.Attributes[4], FAnalyticsEventAttribute(TEXT("float:refresh_rate"), 60.0));
	EXPECT_EQ(Hardware.Attributes[5], FAnalyticsEventAttribute(TEXT("bool:hdr_capable"), false));
}

TEST_F(FGameInstanceTest, TheIssuerFollowsThePlatformEnvironment)
{
	struct FCase
	{
		int32 Environment;
		const TCHAR* Issuer;
	};
	// An environment that is not known is treated like development, so its events do not mix with
	// those of production.
	const FCase Cases[] = {
		{EOnlineEnvironment::Development, TEXT("sp-int")},
		{EOnlineEnvironment::Certification, TEXT("prod-qa")},
		{EOnlineEnvironment::Production, TEXT("vx")},
		{EOnlineEnvironment::Unknown, TEXT("sp-int")},
	};
	for (const FCase& Case : Cases)
	{
		// The environment is read during the start, so Steam is registered again with the new one
		// before each instance.
		RegisterSteam(TEXT("480"), Case.Environment);
		// The provider outlives the instances. Without this, the BootStart of the earlier cases
		// would still be found.
		Analytics->Events.Empty();
		InitInstance();
		const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Boots = Analytics->FindEvents(TEXT("BootStart"));
		ASSERT_EQ(Boots.Num(), 1);
		EXPECT_EQ(FindAttribute(Boots[0]->Attributes, TEXT("issuer_id"))->GetValue(), Case.Issuer) << Case.Environment;
		ShutdownInstance();
	}
}

TEST_F(FGameInstanceTest, ALinkedChildAccountIsToldToTheProvider)
{
	UCorvainSaveGame* Main = NewObject<UCorvainSaveGame>();
	// The account has to be linked and marked as a child for the notice to be expected.
	Main->KLNLinkData.LinkState = EKLNLinkState::Linked;
	Main->KLNLinkData.bIsChild = true;
	Main->KLNLinkData.AccountId = TEXT("acc-9");
	WriteSlot(Main, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
	InitInstance();
	ASSERT_EQ(Analytics->SessionStarts.Num(), 1);
	EXPECT_EQ(*FindAttribute(Analytics->SessionStarts[0], TEXT("vx_account_id")), FAnalyticsEventAttribute(TEXT("vx_account_id"), TEXT("acc-9")));
	// Exactly one notice is sent, with the value true. The session test above has no linked
	// account and expects none.
	EXPECT_EQ(Analytics->ChildAccountNotices, TArray<bool>({true}));
}

TEST_F(FGameInstanceTest, WithoutAProviderNothingIsSent)
{
	// The provider is removed before the start, because the session begins during the start. The
	// fixture still holds the recorder, so its lists can be read.
	FAnalytics::Get().SetDefaultConfiguredProvider(nullptr);
	StartInstance();
	StepFrames(2, 0.1f);
	ShutdownInstance();
	EXPECT_TRUE(Analytics->SessionStarts.IsEmpty());
	EXPECT_TRUE(Analytics->Events.IsEmpty());
	// The shutdown must not end a session that was never begun.
	EXPECT_EQ(Analytics->SessionEnds, 0);
}

TEST_F(FGameInstanceTest, ShutdownStopsSoundAndEndsTheSession)
{
	StartInstance();
	ShutdownInstance();
	// One request to stop all sounds is expected for the whole run, and it has to come from the
	// shutdown.
	EXPECT_EQ(FAkAudioDevice::Get()->StopAllRequests, 1);
	EXPECT_EQ(Analytics->SessionEnds, 1);
	// The audio culture is asked for once, for English, although the session also went through a
	// shutdown.
	EXPECT_EQ(FAkAudioDevice::Get()->AudioCultureRequests, TArray<FString>({TEXT("en")}));
}

TEST_F(FGameInstanceTest, AnArabicCultureKeepsItsNameWithAnEnglishLocale)
{
	// The first half takes Arabic from the current culture, with no saved language. The second
	// half takes it from the save.
	FInternationalization::Get().SetCurrentCulture(TEXT("ar-SA"));
	InitInstance();
	EXPECT_EQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("ar-SA"));
	// Culture and locale are set apart: text stays Arabic while the formatting of numbers and
	// dates follows English.
	EXPECT_EQ(FInternationalization::Get().GetCurrentLocale()->GetName(), TEXT("en"));
	ShutdownInstance();

	UCorvainSaveGame* Main = NewObject<UCorvainSaveGame>();
	// The unusual letter case shows that the language is recognised without regard to case, while
	// the name is kept as it was saved.
	Main->GameLanguage = TEXT("AR-eg");
	WriteSlot(Main, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
	// With the culture back at English, Arabic can come only from the save.
	FInternationalization::Get().SetCurrentCulture(TEXT("en"));
	StartInstance();
	EXPECT_EQ(FInternationalization::Get().GetCurrentCulture()->GetName(), TEXT("AR-eg"));
	EXPECT_EQ(FInternationalization::Get().GetCurrentLocale()->GetName(), TEXT("en"));
}

TEST_F(FGameInstanceTest, TheSavedSdrCalibrationIsWrittenOnlyWhenSet)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.SDR.SDRCalibrationMin"));
	// The variable may not exist in a test run, so it is registered when the lookup finds nothing.
	// An existing one is used as it is.
	if (!Variable)
	{
		Variable = IConsoleManager::Get().RegisterConsoleVariable(TEXT("r.SDR.SDRCalibrationMin"), 0.0f, TEXT("Test stand-in."));
	}
	struct FCase
	{
		float DisplaySDR;
		const TCHAR* Expected;
	};
	// A saved 0 means that no calibration was set, so the variable keeps its 0.25. A saved 1.5
	// replaces it.
	const FCase Cases[] = {{0.0f, TEXT("0.25")}, {1.5f, TEXT("1.5")}};
	for (const FCase& Case : Cases)
	{
		// Each case begins with a value that no save holds, which makes an unwanted write visible.
		Variable->Set(TEXT("0.25"), ECVF_SetByConsole);
		UCorvainSaveGame* Main = NewObject<UCorvainSaveGame>();
		Main->DisplaySDR = Case.DisplaySDR;
		WriteSlot(Main, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
		InitInstance();
		EXPECT_EQ(Variable->GetString(), Case.Expected) << Case.DisplaySDR;
		ShutdownInstance();
	}
}

TEST_F(FGameInstanceTest, StartUpReadsTheStringTablesAndTheManagersExist)
{
	StartInstance();
	for (const TCHAR* Table : {TEXT("LogEntries"), TEXT("MetaMods")})
	{
		FStringTableConstPtr Found = FStringTableRegistry::Get().FindStringTable(Table);
		ASSERT_TRUE(Found.IsValid()) << Table;
		// The namespace has to equal the table's name, because texts are looked up by namespace
		// and key.
		EXPECT_EQ(Found->GetNamespace(), Table);
		EXPECT_GT(Found->Num(), 0) << Table;
	}
	EXPECT_NE(Instance->GetSystemDialogManager(), nullptr);
	EXPECT_NE(Instance->GetCollectibleManager(), nullptr);
	EXPECT_NE(Instance->GetLootManager(), nullptr);
	EXPECT_NE(Instance->GetInfluxManager(), nullptr);
	EXPECT_NE(Instance->GetPerformanceOverlay(), nullptr);
	ASSERT_NE(Instance->GetSocialManager(), nullptr);
	EXPECT_TRUE(Instance->GetSocialManager()->IsInitialized());
	// This is the one manager that is expected to be missing at this point, so code that asks for
	// it has to expect null.
	EXPECT_EQ(Instance->GetTimelessTowerManager(), nullptr);
	EXPECT_NE(Instance->GetNativeActivitiesManager(), nullptr);
	EXPECT_NE(Instance->GetActivitiesManager(), nullptr);
	EXPECT_NE(Instance->GetPlayerAssetManager(), nullptr);
	EXPECT_NE(Instance->GetCinematicsManager(), nullptr);
	// The static getters have to lead from a world to the same objects that the instance returns
	// itself.
	EXPECT_EQ(UCorvainGameInstance::Get(Instance->GetWorld()), Instance);
	EXPECT_EQ(UCorvainSocialManager::Get(Instance->GetWorld()), Instance->GetSocialManager());
	// The project's configuration names the first map.
	EXPECT_EQ(Instance->GetWorld()->GetMapName(), FString(TEXT("FastBoot_Default")));

	ShutdownInstance();
}

TEST_F(FGameInstanceTest, AMigrationCarriesOverTheListedValuesAndNothingElse)
{
	// The complete list of values that a migration keeps. A saved property that is added to it or
	// taken from it in the game has to be changed here too, because the loop below checks both
	// directions.
	const TSet<FString> Carried = {TEXT("InventoryData"), TEXT("GameState"), TEXT("PlayerDeathLocations"),
		TEXT("AimAssistStrengthType"), TEXT("AimInputXDir"), TEXT("AimInputYDir"), TEXT("FOVModifier"), TEXT("InputActions"),
		TEXT("CustomKeyboardPreset"), TEXT("VolumeEffects"), TEXT("VolumeMusic"), TEXT("VolumeVO"), TEXT("bRumbleEnabled"),
		TEXT("SprintInputType"), TEXT("DisplayGamma"), TEXT("CurrentColorBlindness"), TEXT("bCorrectColorDefficiency"),
		TEXT("CurrentColorBlindnessStrength"), TEXT("CollectibleColourTone"), TEXT("UIColorPreset"), TEXT("UIHidableElements"),
		TEXT("bBloomDisabled"), TEXT("bMotionBlurDisabled"), TEXT("bUIVFXDisabled")};
	// Written by the start's preset detection after the migration, whatever the old save held.
	const TSet<FString> DetectedAtStart = {TEXT("QualityPreset"), TEXT("DefaultQualityPreset"), TEXT("DefaultScreenOptimisation"),
		TEXT("DefaultResolutionScale")};

	UCorvainSaveGame* Old = NewObject<UCorvainSaveGame>();
	ChangeEveryPlainValue(Old);
	// Enums, structs and arrays are left alone by ChangeEveryPlainValue, so the carried ones are
	// changed by hand here.
	Old->AimAssistStrengthType = ESettingStrengthType::High;
	Old->SprintInputType = ESprintInputType::HoldToSprint;
	Old->InventoryData.UnlockedItems.Add(TEXT("Blade"));
	Old->GameState.GameplayFlags.Add(TEXT("FirstPlay"));
	Old->PlayerDeathLocations.Add({TEXT("Room_3"), FVector(1.0f, 2.0f, 3.0f)});
	FZRNInputAction Jump;
	Jump.ActionName = TEXT("Jump");
	Jump.Key = FKey(TEXT("Gamepad_FaceButton_Bottom"));
	Old->InputActions.Add(Jump);
	Old->CustomKeyboardPreset.InputActionPriority.AddDefaulted_GetRef().Action = TEXT("Jump");
	Old->UIHidableElements.bHideMinimap = true;
	// What the load makes of it is what the migration starts from.
	Old->Validate();
	// The slot is written after the validation, so Old and the stored save hold the same values
	// when they are compared.
	WriteSlot(Old, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());

	InitInstance([](UTestCorvainGameInstance& Configured) { Configured.SaveGameClass = UTestDerivedSaveGame::StaticClass(); });
	const UCorvainSaveGame* New = Instance->SaveGame;
	ASSERT_NE(New, nullptr);
	ASSERT_EQ(New->GetClass(), UTestDerivedSaveGame::StaticClass());
	// An untouched object of the new class supplies the defaults that the properties not carried
	// over must have.
	const UTestDerivedSaveGame* Fresh = NewObject<UTestDerivedSaveGame>();
	int32 NumChecked = 0;
	// The loop goes over the properties of the base class. They lie at the same place in a derived
	// object, so one property can read Old, New and Fresh.
	for (TFieldIterator<FProperty> It(UCorvainSaveGame::StaticClass()); It; ++It)
	{
		const FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_SaveGame))
		{
			continue;
		}
		const FString Name = Property->GetName();
		const void* NewValue = Property->ContainerPtrToValuePtr<void>(New);
		const void* OldValue = Property->ContainerPtrToValuePtr<void>(Old);
		const void* FreshValue = Property->ContainerPtrToValuePtr<void>(Fresh);
		// These are skipped, because the start may have replaced them with any value, including
		// the old or the default one.
		if (DetectedAtStart.Contains(Name))
		{
			continue;
		}
		if (Carried.Contains(Name))
		{
			// Checked first, because a value that equals the default would look carried over even
			// if nothing had copied it.
			EXPECT_FALSE(Property->Identical(OldValue, FreshValue)) << *Name << " is not a changed value of the old save";
			EXPECT_TRUE(Property->Identical(NewValue, OldValue)) << *Name << " was not carried over";
			++NumChecked;
		}
		else
		{
			EXPECT_TRUE(Property->Identical(NewValue, FreshValue)) << *Name << " was carried over";
		}
	}
	// Shows that each name of the list was met as a saved property. A misspelt or renamed entry
	// would otherwise go unnoticed.
	EXPECT_EQ(NumChecked, Carried.Num());
}

TEST_F(FGameInstanceTest, TheStreamingPauseHandlersAreRegisteredFromInitUntilShutdown)
{
	StartInstance();
	// The engine holds these delegates by pointer, so they have to exist before it can be asked
	// whether they are bound.
	ASSERT_NE(Engine->BeginStreamingPauseDelegate, nullptr);
	ASSERT_NE(Engine->EndStreamingPauseDelegate, nullptr);
	EXPECT_TRUE(Engine->BeginStreamingPauseDelegate->IsBound());
	EXPECT_TRUE(Engine->EndStreamingPauseDelegate->IsBound());

	// Shutting down through the engine takes the same path as the end of the game. The pointers
	// have to be null afterwards, or the engine could call into an instance that is gone.
	Engine->PreExit();
	EXPECT_EQ(Engine->BeginStreamingPauseDelegate, nullptr);
	EXPECT_EQ(Engine->EndStreamingPauseDelegate, nullptr);
	// PreExit has already shut the instance down, so the engine must not go on pointing to it.
	Engine->GameInstance = nullptr;
}

TEST_F(FGameInstanceTest, TheInstanceAnswersTheEnginesQuestions)
{
	StartInstance();

	// The save icon; other keys are left unanswered.
	FString Icon;
	// ExecuteIfBound does nothing when no handler is bound, so the filled text also proves that
	// the start has bound one.
	FGameDelegates::Get().GetExtendedSaveGameInfoDelegate().ExecuteIfBound(TEXT("SaveProfile"), EGameDelegates_SaveGame::Icon, Icon);
	EXPECT_EQ(Icon, FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData/SaveIcon.png")));
	EXPECT_TRUE(FPaths::FileExists(Icon));
	// The text is set beforehand, so that a key without an answer can be told from one answered
	// with an empty text.
	FString MaxSize = TEXT("untouched");
	FGameDelegates::Get().GetExtendedSaveGameInfoDelegate().ExecuteIfBound(TEXT("SaveProfile"), EGameDelegates_SaveGame::MaxSize, MaxSize);
	EXPECT_EQ(MaxSize, TEXT("untouched"));

	// A network error reaches the social manager (a client shows it) and the instance's listeners.
	UTestNetworkErrorListener* Listener = NewObject<UTestNetworkErrorListener>();
	// Only a local pointer and a delegate refer to the listener, and neither keeps it alive
	// through a garbage collection, so it is rooted until the check is done.
	Listener->AddToRoot();
	Instance->OnNetworkError.AddDynamic(Listener, &UTestNetworkErrorListener::OnNetworkError);
	Instance->HandleNetworkError(ENetworkFailure::ConnectionLost, false);
	EXPECT_EQ(Listener->Failures, TArray<ENetworkFailure::Type>({ENetworkFailure::ConnectionLost}));
	// Either answer will do: the error may already have been shown, or it may still be on the
	// screen.
	EXPECT_TRUE(Instance->GetSocialManager()->HasNetworkErrorBeenShown() || Instance->GetSocialManager()->IsShowingNetworkError(true));
	Listener->RemoveFromRoot();

	// A pending game's travel waits for the social manager's fade to black, which has not begun.
	EXPECT_TRUE(Instance->DelayPendingNetGameTravel());
	EXPECT_EQ(Instance->GetOnlineSessionClass().Get(), UCorvainOnlineSessionClient::StaticClass());

	// Shutdown takes the answer back: the module that holds it may be unloaded next.
	Engine->PreExit();
	// The delegate is global and outlives the instance, so a handler left in it would be called
	// after its owner is gone.
	EXPECT_FALSE(FGameDelegates::Get().GetExtendedSaveGameInfoDelegate().IsBound());
	Engine->GameInstance = nullptr;
}
