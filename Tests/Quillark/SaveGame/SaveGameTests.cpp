/*
 * Exercises writing saves to memory and reading them back, together with the flag, reset and
 * dirty-request behaviour of live save objects. A written save is a 16-byte header (magic,
 * version, body size, check value) followed by a body that holds the class path and then the
 * object's payload. Write and ReadAs make the plain round trip. Split takes a written save apart
 * and Join rebuilds one with a matching size and check value, so altered contents are judged on
 * their own and not turned away for a stale header. Edits made directly to written bytes test the
 * header checks instead, and a closing parameterised suite feeds in malformed saves that must read
 * as null.
 */
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "GraphTestTypes.h"
#include "Misc/Crc.h"
#include "Misc/FileHelper.h"
#include "SaveGameTestTypes.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	UCorvainSaveGame* NewSave()
	{
		return NewObject<UCorvainSaveGame>(GetTransientPackage());
	}

	TArray<uint8> Write(UZRNSaveGame* SaveGame)
	{
		TArray<uint8> Bytes;
		// A non-fatal check is needed here because gtest's ASSERT macros return without a value
		// and so cannot be used in a function that returns an array. After a failed write the
		// caller carries on with whatever bytes there are.
		EXPECT_TRUE(SaveGame->WriteToMemory(Bytes));
		return Bytes;
	}

	// Gives null both when the reader refuses the bytes and when they hold an object of another
	// class, so callers assert on the pointer before using it. T appears only in the return type
	// and has to be named at the call.
	template <typename T>
	T* ReadAs(const TArray<uint8>& Bytes)
	{
		return Cast<T>(UZRNSaveGame::ReadFromMemory(Bytes));
	}

	// The two parts of a written save: the class path and what the object itself wrote.
	struct FSaveParts
	{
		FString ClassPath;
		TArray<uint8> Payload;
	};

	// Expects at least the 16 header bytes and checks none of them, so it is meant for the output
	// of Write.
	FSaveParts Split(const TArray<uint8>& Bytes)
	{
		FSaveParts Parts;
		FMemoryReaderView Body(TArrayView<const uint8>(Bytes).Slice(16, Bytes.Num() - 16));
		Body << Parts.ClassPath;
		// The path has a variable length, so the reader's position after it tells where the
		// payload begins. Tell counts from the start of the body: a path that takes 40 bytes puts
		// the payload at 16 + 40 = 56.
		const int32 PayloadStart = 16 + (int32)Body.Tell();
		Parts.Payload.Append(Bytes.GetData() + PayloadStart, Bytes.Num() - PayloadStart);
		return Parts;
	}

	// Inverse of Split. The header is computed from the given path and payload, so a test can
	// change either and still present a consistent save. Passing another Format labels the save
	// with that version and computes the check value for it.
	TArray<uint8> Join(const FString& ClassPath, const TArray<uint8>& Payload, uint32 Format = UZRNSaveGame::FormatVersion)
	{
		TArray<uint8> Body;
		FMemoryWriter BodyWriter(Body);
		// Archive operators take a non-const reference, because the same operator also reads, so
		// the const argument is copied first. The header values below are locals for the same
		// reason.
		FString Path = ClassPath;
		BodyWriter << Path;
		Body.Append(Payload);
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		uint32 Magic = UZRNSaveGame::Magic;
		uint32 Version = Format;
		int32 Size = Body.Num();
		// The version goes into the calculation as well as the body, so the same body gets its
		// check value according to the format it is labelled with.
		uint32 Crc = UZRNSaveGame::ComputeCheckValue(Version, Body);
		// This order fixes the offsets used by the tests that edit bytes: magic at 0, version at
		// 4, size at 8 and check value at 12. Size counts the body only, without these 16 bytes.
		Writer << Magic << Version << Size << Crc;
		Bytes.Append(Body);
		return Bytes;
	}

	FSocialGhostReplay MakeReplay()
	{
		FSocialGhostReplay Replay;
		// Called for its effect on the replay, since the returned bytes are discarded. The
		// round-trip test later compares the cached serialized data of such replays.
		Replay.GetSerializedData();
		return Replay;
	}

	// Every save-game property of the two objects holds the same value.
	void ExpectSavedPropertiesEqual(const UObject* A, const UObject* B)
	{
		int32 Compared = 0;
		for (const FProperty* Property : A->GetClass()->GetProperties())
		{
			// Properties without this flag are skipped, because they are not expected to survive a
			// write and a read. The two objects must share a class, as A's property list is used
			// to look into both.
			if (Property->HasAnyPropertyFlags(CPF_SaveGame))
			{
				++Compared;
				EXPECT_TRUE(Property->Identical_InContainer(A, B)) << *Property->GetName();
			}
		}
		// Guards against a loop that passes because it compared little or nothing, for example if
		// the flag went missing from the properties. At least 151 must have been compared.
		EXPECT_GT(Compared, 150);
	}

	// A field left at its default would compare equal after loading even if it had never been
	// written, so the values here differ from the defaults. They cover many kinds of data: enums,
	// names, nested structs, arrays, maps, dates and object-free structs inside containers. A new
	// kind of saved field should get a value here too.
	void SetNonDefaultValues(UCorvainSaveGame* Save)
	{
		Save->bStartOnline = false;
		Save->AimInputYSensitivity = 2.5f;
		Save->AimAssistStrengthType = ESettingStrengthType::High;
		Save->FOVModifier = -7;
		Save->DisplayGamma = 2.2f;
		Save->bKlnDone = true;
		Save->AudioLanguageCode = TEXT("ja-JP");
		Save->AudioRegion = ESKURegion::Japan;
		// The non-ASCII letter makes the string go through the wide-character path of string
		// serialization.
		Save->SubtitlesMode = TEXT("Français");
		Save->UIHidableElements.bHideMinimap = true;
		// This one is on by default, so false is the value that shows it was stored.
		Save->UIHidableElements.bHideSessionTime = false;
		Save->ShowWindowsPerformance.bShowVRAM = true;
		Save->InputActions.Add({TEXT("Jump"), FKey(TEXT("SpaceBar")), TEXT("Space"), true, false, true, false});
		Save->InputAxes.Add({TEXT("MoveForward"), FKey(TEXT("Gamepad_LeftY")), TEXT("LY"), -1.0f});
		FKeyboardActionPresets Preset;
		Preset.Action = TEXT("Dash");
		Preset.InputAction.Add({2, {TEXT("Dash"), FKey(TEXT("LeftShift")), TEXT("Shift")}});
		Save->CustomKeyboardPreset.InputActionPriority.Add(Preset);
		Save->ControllerVendor = EControllerVendor::Switch;
		Save->MouseInputYDir = 1.0f;
		Save->PlayerDeathLocations.Add({TEXT("Room_12"), FVector(1.0f, 2.0f, 3.0f)});
		Save->InventoryData.UnlockedItems = {TEXT("Item_A"), TEXT("Item_B")};
		// Relies on a new save already having eight key slots; index 3 is written in place, not
		// added.
		Save->InventoryData.Keys[3] = 4;
		Save->InventoryData.GameplayAbilities.Add({TEXT("Dash"), 2});
		Save->InventoryData.WeaponTraits.Add({TEXT("Trait"), 3, 40});
		Save->GameState.bNextShopClosed = true;
		Save->GameState.BiomesCompleted = {EBiome::Swamp, EBiome::Citadel};
		Save->GameState.Tutorials.Add({TEXT("Tut"), FDateTime(2024, 5, 6, 7, 8, 9), true});
		Save->GameState.GameplayFlags = {TEXT("FlagA"), TEXT("MalignantKeyMigrated")};
		Save->Stats.DeathCount = 9;
		// Does not fit in 32 bits, so a counter cut down to an int32 on the way would come back as
		// 0.
		Save->Stats.MoneyCollected = 1ll << 40;
		Save->Stats.DeathStats.Add({TEXT("Boss"), 3});
		FPersistentThingStatistics Thing;
		Thing.ThingName = TEXT("Enemy_X");
		Thing.ThingType = EPersistentThingType::EnemyBoss;
		Thing.CounterDataPoints = {1, 2, 3};
		Thing.bUpdated = true;
		Save->Stats.ThingStats.Add(Thing);
		Save->SocialPlayerState.Clarity = 3.5f;
		Save->SocialPlayerState.StartedChallengeIds = {-1, 1ll << 50};
		Save->SocialPlayerState.RoomStates.Add(77, {12.5});
		FActivityData Activity;
		Activity.ActivityStatus = EActivityStatus::Started;
		Activity.TaskStatus.Add(TEXT("Task1"), EActivityStatus::Completed);
		Save->ActivitiesData.Activities.Add(TEXT("Act"), Activity);
		Save->TimeslessTowerData = {12, 3, 1ll << 33, 2};
		Save->MultiplayerData.RankPoints = 55;
		Save->PlayerSuitType = ESuitType::DLC_Tactical;
		Save->WeaponTraitsProgress.Add({TEXT("Gun"), {{TEXT("Short"), 2, 0.75f}}});
		Save->SeenTrophies = {TEXT("Trophy")};
		Save->AchievementsCompletion.Add(TEXT("Ach"), true);
		Save->KLNLinkData.LinkState = EKLNLinkState::Linked;
		Save->KLNLinkData.DisplayName = TEXT("Name");
		Save->GameDataCategory = EGameDataCategory::LimitedData;
		Save->BenchmarkFPS = 59.5f;
		Save->QualityPreset = EQualityPreset::Custom;
		Save->CustomPreset.ParticleQuality = 1;
		Save->DLSS = EDLSSMode::Balanced;
		Save->UltrawideHUDSettings = EUltrawideHUDSettings::Off;
		Save->CurrentMonitorID = TEXT("MONITOR_2");
		Save->CurrentWindowMode = ECorvainWindowedMode::Windowed;
		Save->CurrentResolution = FIntPoint(2560, 1440);
		Save->PerformanceAspectRatioPadding = 0.125f;
	}
}

// Defaults matter beyond new games: a property absent from a save keeps its default on loading, so
// changing one of these also changes what such a save loads as.
TEST(CorvainSaveGame, NewObjectHasTheDocumentedDefaults)
{
	const UCorvainSaveGame* Save = NewSave();
	EXPECT_EQ(Save->DisplayGamma, -1.0f);
	EXPECT_EQ(Save->MouseInputYDir, -1.0f);
	EXPECT_EQ(Save->AudioLanguageCode, TEXT("en-US"));
	EXPECT_EQ(Save->SubtitlesMode, TEXT("EnglishUS"));
	EXPECT_EQ(Save->CurrentMonitorID, TEXT("NONE"));
	EXPECT_EQ((int32)Save->QualityPreset, 4);
	// The extra parentheses keep the commas inside the braces from being taken as separators
	// between macro arguments.
	EXPECT_EQ(Save->CustomPreset, (FGraphicsPreset{3, 3, 3, 3, 3, 3, 3, 3, 3}));
	EXPECT_EQ(Save->TimeslessTowerData.BestRoom, -1);
	EXPECT_EQ(Save->InventoryData.Keys, (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0}));
	EXPECT_EQ(Save->InventoryData.KeysBank.Num(), 8);
	EXPECT_EQ(Save->InitialInventoryData.Keys.Num(), 8);
	EXPECT_TRUE(Save->UIHidableElements.bHideSessionTime);
	EXPECT_FALSE(Save->UIHidableElements.bHideMinimap);
	EXPECT_EQ((int32)Save->UltrawideCinematicVideoSettings, 2);
	EXPECT_EQ(Save->BloomOnBootCached, -1);
	EXPECT_EQ(Save->ControllerVendor, EControllerVendor::Sandor);
}

// Of the five flags, two repeated A entries go and two migration flags are added, so the count is
// five again: 5 - 2 + 2. The count together with the Contains checks therefore rules out leftover
// duplicates.
TEST(CorvainSaveGame, ValidateMigratesAndRemovesDuplicateFlagsOnce)
{
	UCorvainSaveGame* Save = NewSave();
	Save->GameState.GameplayFlags = {TEXT("FirstPlayInSwamp"), TEXT("A"), TEXT("A"), TEXT("B"), TEXT("A")};
	Save->Validate();
	TArray<FName> Flags = Save->GameState.GameplayFlags;
	const TArray<FName> Expected = {TEXT("FirstPlayInSwamp"), TEXT("A"), TEXT("B"), TEXT("SW_InjuryFixed"), TEXT("MalignantKeyMigrated")};
	EXPECT_EQ(Flags.Num(), Expected.Num());
	for (const FName& Name : Expected)
	{
		EXPECT_TRUE(Flags.Contains(Name)) << *Name.ToString();
	}
	// Only the first two positions are pinned; the order of the others is left open. The second
	// Validate must then leave the whole array, order included, as it was.
	EXPECT_EQ(Flags[0], FName(TEXT("FirstPlayInSwamp")));
	EXPECT_EQ(Flags[1], FName(TEXT("A")));
	Save->Validate();
	EXPECT_EQ(Save->GameState.GameplayFlags, Flags);
}

// PistolIntro is already present and keeps its place, so seven flags are appended to the three,
// giving ten. The array comparison is exact, so the order of the appended flags counts as well.
TEST(CorvainSaveGame, SetAllTutorialFlagAddsOnlyTheMissingOnesAfterTheOthers)
{
	UCorvainSaveGame* Save = NewSave();
	Save->GameState.GameplayFlags = {TEXT("SW_Boss"), TEXT("PistolIntro"), TEXT("AF_Door")};
	Save->SetAllTutorialFlag();
	const TArray<FName> Expected = {TEXT("SW_Boss"), TEXT("PistolIntro"), TEXT("AF_Door"), TEXT("FirstPlay"), TEXT("FirstTimeSecondPlay"),
		TEXT("LockOnEnabled"), TEXT("CombatEnabled"), TEXT("StartWithWeaponProficiency"), TEXT("AltFireUnlocked"), TEXT("MistIntroduced")};
	EXPECT_EQ(Save->GameState.GameplayFlags, Expected);
	Save->SetAllTutorialFlag();
	EXPECT_EQ(Save->GameState.GameplayFlags, Expected) << "a second call adds nothing";
}

TEST(CorvainSaveGame, SanityLossKeyMigrationRunsOnlyOnce)
{
	UCorvainSaveGame* Save = NewSave();
	Save->GameState.GameplayFlags = {TEXT("collectible_collected__BP_ColKey_SanityLoss_C")};
	Save->Validate();
	EXPECT_TRUE(Save->GameState.GameplayFlags.Contains(FName(TEXT("CurseMastery__BP_ColKey_SanityLoss_C"))));
	// Taking the migrated flag away while its source flag stays makes the second Validate show
	// whether the migration is remembered. If it looked only at the source flag, the removed one
	// would return.
	Save->GameState.GameplayFlags.Remove(FName(TEXT("CurseMastery__BP_ColKey_SanityLoss_C")));
	Save->Validate();
	EXPECT_FALSE(Save->GameState.GameplayFlags.Contains(FName(TEXT("CurseMastery__BP_ColKey_SanityLoss_C"))));
}

TEST(CorvainSaveGame, ValidateDropsUnnamedThingStatistics)
{
	UCorvainSaveGame* Save = NewSave();
	// The two neighbouring None entries catch a removal loop that steps past the element which
	// slides into a freed slot. FName(TEXT("None")) equals NAME_None, which is what makes these
	// entries unnamed.
	for (const TCHAR* Name : {TEXT("None"), TEXT("A"), TEXT("None"), TEXT("None"), TEXT("B")})
	{
		FPersistentThingStatistics Thing;
		Thing.ThingName = FName(Name);
		Save->Stats.ThingStats.Add(Thing);
	}
	Save->Validate();
	ASSERT_EQ(Save->Stats.ThingStats.Num(), 2);
	EXPECT_TRUE(Save->Stats.ThingStats.ContainsByPredicate([](const FPersistentThingStatistics& T) { return T.ThingName == FName(TEXT("A")); }));
	EXPECT_TRUE(Save->Stats.ThingStats.ContainsByPredicate([](const FPersistentThingStatistics& T) { return T.ThingName == FName(TEXT("B")); }));
}

TEST(CorvainSaveGame, HeldDirtyRequestsPassOnTheHighestPriorityWhenReleased)
{
	UCorvainSaveGame* Save = NewSave();
	USaveGameEventRecorder* Recorder = NewObject<USaveGameEventRecorder>(GetTransientPackage());
	Save->OnSaveGameDirty.AddDynamic(Recorder, &USaveGameEventRecorder::OnDirty);
	Save->OnSaveGameModified.AddDynamic(Recorder, &USaveGameEventRecorder::OnModified);

	// While requests are held, each MarkAsDirty still broadcasts, but with priority 0, and still
	// counts as a modification. The strongest request is made first, so keeping merely the latest
	// one would give the wrong priority on release.
	Save->SetHoldDirtyRequests(true);
	Save->MarkAsDirty(ESavePriority::Immediate);
	Save->MarkAsDirty(ESavePriority::Low);
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{0, 0})) << "held requests schedule nothing";
	EXPECT_EQ(Recorder->Modified, 2);

	Save->SetHoldDirtyRequests(false);
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{0, 0, 4}));
	// With nothing pending, a second release must add no entry. The Medium request after it
	// arrives straight away as 2, which also shows that the earlier 4 was not kept as a minimum.
	Save->SetHoldDirtyRequests(false);
	Save->MarkAsDirty(ESavePriority::Medium);
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{0, 0, 4, 2}));
}

// Volume and language stand for settings, which survive. The tower score and the start machine
// counter survive too, although they are not settings, while flags, statistics and suit go back to
// their defaults.
TEST(CorvainSaveGame, ResetKeepsSettingsAndClearsProgress)
{
	UCorvainSaveGame* Save = NewSave();
	USaveGameEventRecorder* Recorder = NewObject<USaveGameEventRecorder>(GetTransientPackage());
	Save->OnSaveGameDirty.AddDynamic(Recorder, &USaveGameEventRecorder::OnDirty);
	Save->OnSaveGameReset.AddDynamic(Recorder, &USaveGameEventRecorder::OnReset);
	Save->VolumeMaster = 40.0f;
	Save->GameLanguage = TEXT("de");
	Save->GameState.GameplayFlags = {TEXT("Flag")};
	Save->Stats.DeathCount = 12;
	Save->TimeslessTowerData.BestScore = 99;
	Save->StartMachinePreviousCounterNEW = 3.0f;
	Save->PlayerSuitType = ESuitType::None;

	Save->ResetGameData();
	EXPECT_EQ(Save->VolumeMaster, 40.0f);
	EXPECT_EQ(Save->GameLanguage, TEXT("de"));
	EXPECT_EQ(Save->TimeslessTowerData.BestScore, 99);
	EXPECT_EQ(Save->StartMachinePreviousCounterNEW, 3.0f);
	EXPECT_TRUE(Save->GameState.GameplayFlags.IsEmpty());
	EXPECT_EQ(Save->Stats.DeathCount, 0);
	EXPECT_EQ(Save->PlayerSuitType, ESuitType::Default);
	// Clearing the inventory must leave its eight key slots in place, since code that indexes Keys
	// depends on them.
	EXPECT_EQ(Save->InventoryData.Keys.Num(), 8);
	// A reset announces itself as dirty exactly once, with priority 3, so further broadcasts
	// during the reset would fail here.
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<uint8>{3}));
	EXPECT_EQ(Recorder->Resets, 1);
}

TEST(CorvainSaveGame, EveryKindOfFieldReadsBackEqual)
{
	UCorvainSaveGame* Save = NewSave();
	SetNonDefaultValues(Save);
	// Fields that are not stored come back with their defaults.
	Save->CursorStyleKBM = EMouseCursorStyle::Disabled;
	Save->BloomOnBootCached = 2;
	Save->bFirstSuitUIEnter = false;
	Save->AudioSettingEventNames.MonoMixEventName = {TEXT("Mono")};
	Save->SocialPlayerState.LocalCorpseList = {MakeReplay(), MakeReplay()};

	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Write(Save));
	ASSERT_NE(Read, nullptr);
	// Covers the flagged properties in bulk. The checks that follow compare the large structs by
	// their own equality and then the fields that are either not stored or, like the ghost list,
	// compared piece by piece.
	ExpectSavedPropertiesEqual(Save, Read);
	EXPECT_EQ(Read->InventoryData, Save->InventoryData);
	EXPECT_EQ(Read->GameState, Save->GameState);
	EXPECT_EQ(Read->Stats, Save->Stats);
	EXPECT_EQ(Read->CursorStyleKBM, EMouseCursorStyle::Meta);
	EXPECT_EQ(Read->BloomOnBootCached, -1);
	EXPECT_TRUE(Read->bFirstSuitUIEnter);
	EXPECT_TRUE(Read->AudioSettingEventNames.MonoMixEventName.IsEmpty());
	ASSERT_EQ(Read->SocialPlayerState.LocalCorpseList.Num(), 2);
	EXPECT_EQ(Read->SocialPlayerState.LocalCorpseList[0].Version, FSocialGhostReplay::CurrentVersion);
	EXPECT_EQ(Read->SocialPlayerState.LocalCorpseList[1].GetCachedSerializedData(), Save->SocialPlayerState.LocalCorpseList[1].GetCachedSerializedData());
}

// Between SnapshotOwnState and RestoreOwnState the live fields may hold someone else's state. A
// write in that time must store the snapshot and leave the live fields as they were, and restoring
// ends the borrowing.
TEST(CorvainSaveGame, BorrowedStateIsNotWhatGetsStored)
{
	UCorvainSaveGame* Save = NewSave();
	Save->GameState.GameplayFlags = {TEXT("Own")};
	Save->InventoryData.UnlockedItems = {TEXT("OwnItem")};
	Save->SnapshotOwnState();
	Save->GameState.GameplayFlags = {TEXT("Challenge")};
	Save->InventoryData.UnlockedItems = {TEXT("ChallengeItem")};

	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Write(Save));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->GameState.GameplayFlags, (TArray<FName>{TEXT("Own")}));
	EXPECT_EQ(Read->InventoryData.UnlockedItems, (TArray<FName>{TEXT("OwnItem")}));
	EXPECT_EQ(Save->GameState.GameplayFlags, (TArray<FName>{TEXT("Challenge")})) << "the live state is put back after writing";

	Save->RestoreOwnState();
	EXPECT_FALSE(Save->IsStateBorrowed());
	EXPECT_EQ(Save->GameState.GameplayFlags, (TArray<FName>{TEXT("Own")}));
}

TEST(CorvainSaveGame, SaveWithoutTheGhostListLoads)
{
	UCorvainSaveGame* Save = NewSave();
	Save->Stats.DeathCount = 5;
	FSaveParts Parts = Split(Write(Save));
	// Works only because a new save has no ghosts, which leaves the four-byte count as the last
	// thing in the payload. Join then recomputes size and check value, so the absent list is the
	// one difference the reader sees.
	Parts.Payload.SetNum(Parts.Payload.Num() - 4);  // the list's zero count
	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Join(Parts.ClassPath, Parts.Payload));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->Stats.DeathCount, 5);
	EXPECT_TRUE(Read->SocialPlayerState.LocalCorpseList.IsEmpty());
}

TEST(CorvainSaveGame, GhostThatDoesNotDecodeIsDroppedAndTheRestLoads)
{
	UCorvainSaveGame* Save = NewSave();
	Save->Stats.DeathCount = 6;
	FSaveParts Parts = Split(Write(Save));
	Parts.Payload.SetNum(Parts.Payload.Num() - 4);
	TArray<uint8> Good = MakeReplay().GetSerializedData();
	// The last argument starts the writer at the end of the array, so the new list lands where the
	// zero count was and does not overwrite the start of the payload.
	FMemoryWriter Trailer(Parts.Payload, false, true);
	// The list is a count followed by a length and that many bytes for each ghost. The bad entry
	// has a truthful length of 3, so the reader can step over its bytes, reach the good one and
	// end up with one ghost.
	int32 Count = 2;
	int32 BadLength = 3;
	uint8 Bad[3] = {'a', 'b', 'c'};
	int32 GoodLength = Good.Num();
	Trailer << Count << BadLength;
	Trailer.Serialize(Bad, 3);
	Trailer << GoodLength;
	Trailer.Serialize(Good.GetData(), Good.Num());

	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Join(Parts.ClassPath, Parts.Payload));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->Stats.DeathCount, 6);
	EXPECT_EQ(Read->SocialPlayerState.LocalCorpseList.Num(), 1);
}

// Properties are matched between the payload and the class, not by position. Swapping the class
// path while keeping the payload makes the written properties unknown to the reader and leaves the
// reader's own ones absent.
TEST(ZRNSaveGame, UnknownPropertiesAreSkippedAndMissingOnesKeepTheirDefaults)
{
	USusResValidSaveGame* Valid = NewObject<USusResValidSaveGame>(GetTransientPackage());
	Valid->bSuspendAndResumeDataValid = true;
	Valid->ResumeFailureCount = 3;
	FSaveParts Parts = Split(Write(Valid));
	// The same data read as a class that has none of these properties.
	USusResSaveGame* Other = ReadAs<USusResSaveGame>(Join(USusResSaveGame::StaticClass()->GetPathName(), Parts.Payload));
	ASSERT_NE(Other, nullptr);
	EXPECT_EQ(Other->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation, FVector::ZeroVector);
}

TEST(ZRNSaveGame, SusResPartsRoundTrip)
{
	USusResSaveGame* SusRes = NewObject<USusResSaveGame>(GetTransientPackage());
	SusRes->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation = FVector(4.0f, 5.0f, 6.0f);
	UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
	SusRes->SuspendAndResumeData.BiomeTransitionData.BiomeConfig = Config;
	SusRes->PayloadSequence = 5;
	USusResSaveGame* ReadSusRes = ReadAs<USusResSaveGame>(Write(SusRes));
	ASSERT_NE(ReadSusRes, nullptr);
	EXPECT_EQ(ReadSusRes->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation, FVector(4.0f, 5.0f, 6.0f));
	// Pointer equality works because the config object still exists in this process, so its stored
	// path leads back to the same instance.
	EXPECT_EQ(ReadSusRes->SuspendAndResumeData.BiomeTransitionData.BiomeConfig, Config) << "an object reference is stored by its path";
	EXPECT_EQ(ReadSusRes->PayloadSequence, 5);

	USusResValidSaveGame* Valid = NewObject<USusResValidSaveGame>(GetTransientPackage());
	Valid->bSuspendAndResumeDataValid = true;
	Valid->SusResSaveVersion = 7;
	Valid->CurrentSusResSaveVersion = 9;
	USusResValidSaveGame* ReadValid = ReadAs<USusResValidSaveGame>(Write(Valid));
	ASSERT_NE(ReadValid, nullptr);
	EXPECT_TRUE(ReadValid->bSuspendAndResumeDataValid);
	EXPECT_EQ(ReadValid->SusResSaveVersion, 7);
	// It was set to 9 before writing, so 0 shows that the value was left out of the save.
	EXPECT_EQ(ReadValid->CurrentSusResSaveVersion, 0) << "configuration is not save data";
}

// Builds the old save from a current payload by labelling it with the first version, which makes
// Join use that version's check value.
TEST(ZRNSaveGame, APartOfTheFirstFormatStillReads)
{
	UCorvainSaveGame* Save = NewSave();
	Save->VolumeMusic = 42.0f;
	// Format 1 differed only in object references, which a main part without any does not hold,
	// and in its check value, of the body alone.
	const TArray<uint8> Bytes = Join(Save->GetClass()->GetPathName(), Split(Write(Save)).Payload, UZRNSaveGame::FirstFormatVersion);
	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Bytes);
	ASSERT_NE(Read, nullptr);
	EXPECT_FLOAT_EQ(Read->VolumeMusic, 42.0f);
}

// The fixture is a main part written by the build before things kept named statistics (format 2):
// one enemy record, play time 150 s, music volume 42. It reads with its record whole and no named
// statistics; written again with one, it is format 3 and keeps it, and an unnamed one is dropped.
TEST(ZRNSaveGame, AFormat2SaveReadsItsThingRecordsAndANewOneKeepsTheirNamedStatistics)
{
	TArray<uint8> Old;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Old, *(FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/SaveGame/Fixtures/ThingStatsFormat2.sav"))));
	// Makes sure that index 4 exists. That byte is the lowest of the little-endian version number,
	// enough to tell small versions apart.
	ASSERT_GT(Old.Num(), 8);
	EXPECT_EQ(Old[4], 2u);
	UCorvainSaveGame* Read = ReadAs<UCorvainSaveGame>(Old);
	ASSERT_NE(Read, nullptr);
	EXPECT_FLOAT_EQ(Read->VolumeMusic, 42.0f);
	EXPECT_EQ(Read->Stats.PlayTimeSeconds, 150);
	ASSERT_EQ(Read->Stats.ThingStats.Num(), 1);
	const FPersistentThingStatistics& Brute = Read->Stats.ThingStats[0];
	EXPECT_EQ(Brute.ThingName, FName(TEXT("BP_RoomBrute_C")));
	EXPECT_EQ(Brute.ThingType, EPersistentThingType::Enemy);
	EXPECT_EQ(Brute.Counter, 5);
	EXPECT_EQ(Brute.TimePlayedDataPoints, TArray<int32>({120, 60}));
	EXPECT_EQ(Brute.CounterDataPoints, TArray<int32>({2, 3}));
	EXPECT_TRUE(Brute.bNew);
	EXPECT_TRUE(Brute.StatCounters.IsEmpty());

	Read->Stats.ThingStats[0].AddStatCount(TEXT("EliteKill"), 2);
	// Added beside a named statistic so that the single counter found after the second read shows
	// that just this one was dropped.
	Read->Stats.ThingStats[0].AddStatCount(NAME_None, 7);
	ASSERT_TRUE(Read->Validate());
	const TArray<uint8> New = Write(Read);
	EXPECT_EQ(New[4], UZRNSaveGame::FormatVersion);
	// Pins the number itself, so raising the format version fails here and prompts a look at the
	// older formats that must still load.
	EXPECT_EQ(UZRNSaveGame::FormatVersion, 3u);
	UCorvainSaveGame* Again = ReadAs<UCorvainSaveGame>(New);
	ASSERT_NE(Again, nullptr);
	ASSERT_EQ(Again->Stats.ThingStats.Num(), 1);
	EXPECT_EQ(Again->Stats.ThingStats[0].GetStatCount(TEXT("EliteKill")), 2);
	EXPECT_EQ(Again->Stats.ThingStats[0].StatCounters.Num(), 1) << "the unnamed statistic is not kept";
	EXPECT_EQ(Again->Stats.ThingStats[0].Counter, 5);
}

TEST(ZRNSaveGameReader, EveryTruncationAndBitFlipIsRefused)
{
	UCorvainSaveGame* Save = NewSave();
	SetNonDefaultValues(Save);
	Save->SocialPlayerState.LocalCorpseList = {MakeReplay()};
	const TArray<uint8> Bytes = Write(Save);
	// Starts at 0, so empty input and cuts inside the header are covered as well as cuts in the
	// body.
	for (int32 Num = 0; Num < Bytes.Num(); ++Num)
	{
		EXPECT_EQ(UZRNSaveGame::ReadFromMemory(TArrayView<const uint8>(Bytes.GetData(), Num)), nullptr) << "cut at " << Num;
	}
	// A step of three keeps the run shorter yet still touches each byte at two or three bits. Bit
	// 21, for instance, is byte 2 with mask 0x20. Each round flips a fresh copy, so just one bit
	// is wrong at a time.
	for (int32 Bit = 0; Bit < Bytes.Num() * 8; Bit += 3)
	{
		TArray<uint8> Flipped = Bytes;
		Flipped[Bit / 8] ^= (uint8)(1u << (Bit % 8));
		EXPECT_EQ(UZRNSaveGame::ReadFromMemory(Flipped), nullptr) << "flipped bit " << Bit;
	}
	// One surplus byte must also be refused, so the stored size has to match the input exactly and
	// not merely fit inside it.
	TArray<uint8> Padded = Bytes;
	Padded.Add(0);
	EXPECT_EQ(UZRNSaveGame::ReadFromMemory(Padded), nullptr);
}

namespace
{
	struct FBadSaveCase
	{
		const char* Name;
		// A function and not finished bytes, so that the save objects are created when the test
		// runs and not while the test cases are being registered.
		TArray<uint8> (*Make)();
	};

	// Comes from a new save, so it ends with the zero count of an empty ghost list. The ghost
	// cases below rely on those last four bytes.
	TArray<uint8> ValidPayload() { return Split(Write(NewSave())).Payload; }
	// This case and the next four go through Join and carry a matching size and check value, so
	// the refusal has to come from the class path or the payload.
	TArray<uint8> NotASaveGameClass() { return Join(UGraphTestNode::StaticClass()->GetPathName(), ValidPayload()); }
	TArray<uint8> AbstractBaseClass() { return Join(UZRNSaveGame::StaticClass()->GetPathName(), ValidPayload()); }
	TArray<uint8> SaveOfUnknownClass() { return Join(TEXT("/Script/Quillark.NoSuchSaveGame"), ValidPayload()); }
	TArray<uint8> SaveWithEmptyClassPath() { return Join(TEXT(""), ValidPayload()); }
	TArray<uint8> GarbagePayload() { return Join(UCorvainSaveGame::StaticClass()->GetPathName(), {1, 2, 3, 4, 5, 6, 7, 8, 9}); }
	TArray<uint8> HugeGhostCount()
	{
		TArray<uint8> Payload = ValidPayload();
		const int32 End = Payload.Num();
		// Stored low byte first, FF FF FF 7F is 2147483647, the largest int32. No ghost data
		// follows it, so the count cannot be true and must not be taken as an amount to allocate.
		Payload[End - 4] = 0xFF;
		Payload[End - 3] = 0xFF;
		Payload[End - 2] = 0xFF;
		Payload[End - 1] = 0x7F;
		return Join(UCorvainSaveGame::StaticClass()->GetPathName(), Payload);
	}
	TArray<uint8> NegativeGhostLength()
	{
		TArray<uint8> Payload = ValidPayload();
		// Turns the zero count into 1, and the four appended bytes then read as a length of -1.
		// Unlike a ghost that merely fails to decode, this leaves no way to find the end of the
		// entry, so the whole save is refused.
		Payload[Payload.Num() - 4] = 1;
		Payload.Append({0xFF, 0xFF, 0xFF, 0xFF});
		return Join(UCorvainSaveGame::StaticClass()->GetPathName(), Payload);
	}
	TArray<uint8> WrongMagic()
	{
		TArray<uint8> Bytes = Write(NewSave());
		Bytes[0] ^= 0xFF;
		return Bytes;
	}
	TArray<uint8> NewerFormat()
	{
		TArray<uint8> Bytes = Write(NewSave());
		// Overwrites the low byte of the version, turning 3 into 4.
		Bytes[4] = UZRNSaveGame::FormatVersion + 1;
		return Bytes;
	}
	// A part of this format labelled as the format before, whose body that format would read.
	TArray<uint8> OlderFormatLabel()
	{
		TArray<uint8> Bytes = Write(NewSave());
		// Only the label changes, from 3 to 2, while the body still matches its size. The refusal
		// rests on the check value, which includes the version.
		Bytes[4] = static_cast<uint8>(UZRNSaveGame::FormatVersion - 1);
		return Bytes;
	}
	TArray<uint8> HugeBodySize()
	{
		TArray<uint8> Bytes = Write(NewSave());
		// Makes the body size 2147483647. Adding the 16 header bytes to that in an int32 would
		// overflow, so a size check has to avoid that sum.
		Bytes[8] = Bytes[9] = Bytes[10] = 0xFF;
		Bytes[11] = 0x7F;
		return Bytes;
	}
	TArray<uint8> RandomBytes()
	{
		TArray<uint8> Bytes;
		for (int32 Index = 0; Index < 200; ++Index)
		{
			// A fixed arithmetic pattern, wrapped to a byte, gives the same input on each run: 11,
			// 48, 85 and so on, with the eighth value 270 wrapping to 14.
			Bytes.Add((uint8)(Index * 37 + 11));
		}
		return Bytes;
	}
}

class ZRNSaveGameReaderRejects : public ::testing::TestWithParam<FBadSaveCase>
{
};

TEST_P(ZRNSaveGameReaderRejects, BadSave)
{
	EXPECT_EQ(UZRNSaveGame::ReadFromMemory(GetParam().Make()), nullptr);
}

// A new malformed save needs a maker function above and an entry here. The name becomes part of
// the test name, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, ZRNSaveGameReaderRejects,
	::testing::Values(FBadSaveCase{"NotASaveGameClass", NotASaveGameClass}, FBadSaveCase{"AbstractBaseClass", AbstractBaseClass},
		FBadSaveCase{"UnknownClass", SaveOfUnknownClass}, FBadSaveCase{"EmptyClassPath", SaveWithEmptyClassPath}, FBadSaveCase{"GarbagePayload", GarbagePayload},
		FBadSaveCase{"HugeGhostCount", HugeGhostCount}, FBadSaveCase{"NegativeGhostLength", NegativeGhostLength}, FBadSaveCase{"WrongMagic", WrongMagic},
		FBadSaveCase{"NewerFormat", NewerFormat}, FBadSaveCase{"OlderFormatLabel", OlderFormatLabel},
		FBadSaveCase{"HugeBodySize", HugeBodySize}, FBadSaveCase{"RandomBytes", RandomBytes}),
	[](const ::testing::TestParamInfo<FBadSaveCase>& Info) { return std::string(Info.param.Name); });
