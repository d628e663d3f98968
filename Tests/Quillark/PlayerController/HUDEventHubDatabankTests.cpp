// The HUD event hub's databank and story bookkeeping: which statistics changes, discovered items
// and gameplay flags announce a databank or ship-log entry, and the mural sets.
#include "HUDEventHubTest.h"

#include "CorvainGameInstance.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"

namespace
{
	// The hub of the player with a ship log the test fills and a recorded count per thing.
	class FHUDDatabankTest : public FHUDEventHubTest
	{
	protected:
		// The log loads its own entries before a test adds any. The closing Take drops what the
		// set-up made the hub say, so a test's first Take returns its own lines.
		virtual void SetUp() override
		{
			FHUDEventHubTest::SetUp();
			ShipLog = Cast<UCorvainGameInstance>(GameInstance)->GetShipLogData();
			ASSERT_NE(ShipLog, nullptr);
			ShipLog->LoadLogEntries();
			Take();
		}

		// Id serves as object name, entry id and map key. An "Added" line shows the Id, an
		// "Updated" line the Name: Grunt appears as "Grunt text". Tiers are the counts at which
		// the entry advances; the list may be empty.
		void AddEntry(const TCHAR* Id, const TCHAR* Group, std::initializer_list<int32> Tiers)
		{
			UShipLogEntry* Entry = NewObject<UShipLogEntry>(ShipLog, FName(Id));
			Entry->Id = FName(Id);
			Entry->Group = FName(Group);
			Entry->Name = FText::FromString(FString(Id) + TEXT(" text"));
			for (const int32 Tier : Tiers)
			{
				Entry->Tiers.AddDefaulted_GetRef().Tier = Tier;
			}
			ShipLog->Entries.Add(Entry->Id, Entry);
		}

		// Writes the saved counter without telling the hub, while StatsChanged tells the hub
		// without touching the saved counter. Tests combine the two to choose what the hub finds
		// when it hears of a change. Each call appends a row, so a name is recorded once per test.
		void Record(const TCHAR* Name, int32 Counter)
		{
			FPersistentThingStatistics& Stats = SaveGame()->Stats.ThingStats.AddDefaulted_GetRef();
			Stats.ThingName = FName(Name);
			Stats.Counter = Counter;
		}

		void StatsChanged(const TCHAR* Name, int32 Before, int32 After, EPersistentThingType Type = EPersistentThingType::Item)
		{
			FUpdateThingStatsParams Params;
			Params.ThingName = FName(Name);
			Params.ThingType = Type;
			SaveGame()->OnThingStatsChanged.Broadcast(Params, Before, After);
		}

		UShipLogData* ShipLog = nullptr;
	};
}

TEST_F(FHUDDatabankTest, AStatisticsChangeAnnouncesItsEntryByTheEntrysCategory)
{
	AddEntry(TEXT("Log_A"), TEXT("AudioLogs"), {1});
	AddEntry(TEXT("Cipher_A"), TEXT("Cipherarchives"), {5});
	AddEntry(TEXT("Grunt"), TEXT("Enemies"), {1, 10});
	AddEntry(TEXT("Medkit"), TEXT("Items"), {1, 3});
	AddEntry(TEXT("Bridge"), TEXT("ShipLog"), {1});
	AddEntry(TEXT("Rifle"), TEXT("Weapons"), {5, 10, 20});
	AddEntry(TEXT("Empty"), TEXT("Items"), {});
	struct FCase
	{
		const TCHAR* Name;
		int32 Before;
		int32 After;
		EPersistentThingType Type;
		TArray<FString> Lines;
	};
	// A tier counts as reached when Before is below it and After is not. Grunt has tiers 1 and 10,
	// so 9 to 10 announces and 2 to 3 does not. The rifle's 4 to 12 passes 5 and 10 but not 20,
	// hence two lines, and its "killsperweapon_" name counts only with the WeaponKill type.
	// Cipher_A is announced at its first count although its tier is 5; Medkit's first count is an
	// "Added", its later tier an "Updated".
	const FCase Cases[] = {
		{TEXT("Log_A"), 0, 1, EPersistentThingType::Item, {TEXT("OnDataBankEntryAdded Log_A")}},
		{TEXT("Log_A"), 1, 2, EPersistentThingType::Item, {}},
		{TEXT("Cipher_A"), 0, 1, EPersistentThingType::Item, {TEXT("OnDataBankEntryAdded Cipher_A")}},
		{TEXT("Cipher_A"), 1, 2, EPersistentThingType::Item, {}},
		{TEXT("Grunt"), 0, 1, EPersistentThingType::Enemy, {TEXT("OnDataBankEntryUpdated Grunt text")}},
		{TEXT("Grunt"), 9, 10, EPersistentThingType::Enemy, {TEXT("OnDataBankEntryUpdated Grunt text")}},
		{TEXT("Grunt"), 2, 3, EPersistentThingType::Enemy, {}},
		{TEXT("Medkit"), 0, 1, EPersistentThingType::Item, {TEXT("OnDataBankEntryAdded Medkit")}},
		{TEXT("Medkit"), 2, 3, EPersistentThingType::Item, {TEXT("OnDataBankEntryUpdated Medkit text")}},
		{TEXT("Bridge"), 0, 1, EPersistentThingType::Item, {}},
		{TEXT("Empty"), 0, 1, EPersistentThingType::Item, {}},
		{TEXT("killsperweapon_Rifle"), 4, 12, EPersistentThingType::WeaponKill, {TEXT("OnDataBankEntryUpdated Rifle text"), TEXT("OnDataBankEntryUpdated Rifle text")}},
		{TEXT("killsperweapon_Rifle"), 4, 12, EPersistentThingType::Item, {}},
	};
	for (const FCase& Case : Cases)
	{
		// Take empties the log after each case, so a line left by one case cannot pass for the
		// next one's.
		StatsChanged(Case.Name, Case.Before, Case.After, Case.Type);
		EXPECT_EQ(Take(), Case.Lines) << Case.Name << " " << Case.Before << " to " << Case.After;
	}
}

TEST_F(FHUDDatabankTest, AMuralSetCompletesEachTimeItsLastMemberIsRecordedAndEarnsTheAchievementOnce)
{
	Cast<UControllerTestGameInstance>(GameInstance)->CreateActivitiesManager();
	for (const TCHAR* Name : {TEXT("KZWMural_AF_01"), TEXT("KZWMural_AF_02"), TEXT("KZWMural_AF_03"), TEXT("KZWMural_AF_04")})
	{
		AddEntry(Name, TEXT("Cipherarchives"), {1});
	}
	Record(TEXT("KZWMural_AF_01"), 1);
	Record(TEXT("KZWMural_AF_02"), 1);
	// Only members 01 and 02 are recorded at this point, so the change announces the entry but no
	// complete set.
	StatsChanged(TEXT("KZWMural_AF_02"), 0, 1);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnDataBankEntryAdded KZWMural_AF_02")})) << "two members missing";
	Record(TEXT("KZWMural_AF_03"), 1);
	Record(TEXT("KZWMural_AF_04"), 1);
	// Members 03 and 04 are both recorded before either change is sent, so both changes find all
	// four and each completes the set. The completion comes before the entry's own line.
	StatsChanged(TEXT("KZWMural_AF_04"), 0, 1);
	StatsChanged(TEXT("KZWMural_AF_03"), 0, 1);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnCipherarchiveSetComplete"), TEXT("OnDataBankEntryAdded KZWMural_AF_04"), TEXT("OnCipherarchiveSetComplete"), TEXT("OnDataBankEntryAdded KZWMural_AF_03")}));
	const UActivitiesManager* Activities = Cast<UCorvainGameInstance>(GameInstance)->GetActivitiesManager();
	// Comparing the whole list proves that two completions left a single unlock.
	EXPECT_EQ(Activities->GetUnlockedAchievements(), TArray<FName>({TEXT("FinishMural")}));
}

TEST_F(FHUDDatabankTest, AStoryFlagAddsAShipLogEntryOutsideChallengesOnly)
{
	UCorvainSocialManager* Social = Cast<UControllerTestGameInstance>(GameInstance)->CreateSocialManager();
	Hub->AttachToTarget(Character);
	// Attaching makes the hub announce the character's state; those lines are dropped here.
	Take();
	SaveGame()->SetFlag(TEXT("PistolIntro"));
	SaveGame()->SetFlag(TEXT("SomeOtherFlag"));
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnGameplayFlagChanged PistolIntro true"), TEXT("OnShipLogEntryAdded"), TEXT("OnGameplayFlagChanged SomeOtherFlag true")}));
	// Clearing announces the flag but no ship-log entry. It also lets the SetFlag below be a real
	// change from false to true.
	SaveGame()->ClearFlag(TEXT("PistolIntro"));
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnGameplayFlagChanged PistolIntro false")}));
	Social->GetChallengeManager()->SetForcedChallengeMode(true);
	SaveGame()->SetFlag(TEXT("PistolIntro"));
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnGameplayFlagChanged PistolIntro true")})) << "in a challenge";
}

TEST_F(FHUDDatabankTest, ADiscoveredItemAnnouncesItsEntryOnceTheItemIsRecorded)
{
	// The item goes by its class's name: it has no persistent name of its own.
	AddEntry(TEXT("LatentLinkRecorder"), TEXT("Items"), {1});
	// The object's name differs from its class's name on purpose: "Notebook" shows in the
	// discovery line, while the entry is found under "LatentLinkRecorder".
	UObject* Item = NewObject<ULatentLinkRecorder>(GetTransientPackage(), TEXT("Notebook"));
	UProgressManager* Progress = UProgressManager::Get(World);
	ASSERT_NE(Progress, nullptr);
	Progress->OnItemDiscovered.Broadcast(Item, true);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnItemDiscovered Notebook")})) << "not recorded yet";
	Record(TEXT("LatentLinkRecorder"), 1);
	// An entry needs both a recorded count and a true argument. The broadcast above had true
	// without a record, this one has a record with false, and the next has both, so the three
	// broadcasts yield one entry.
	Progress->OnItemDiscovered.Broadcast(Item, false);
	Progress->OnItemDiscovered.Broadcast(Item, true);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnItemDiscovered Notebook"), TEXT("OnItemDiscovered Notebook"), TEXT("OnDataBankEntryAdded LatentLinkRecorder")}));
}
