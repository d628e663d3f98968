/*
 * Checks the social manager: its table of room names, time conversion, ownership of the engine's
 * key exchange, the sub-managers it creates and ticks, and the tests for joining a session. The
 * plain TEST cases use a manager without a game instance; those on FSocialManagerTest need an
 * instance for its save, world or game state. Two things are shared by the whole process, the log
 * of the recording sub-managers and FNetDelegates::ECDHDelegate, so tests that touch them reset or
 * restore them.
 */
#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialECDHDelegate.h"
#include "GameInstanceTestFixture.h"
#include "Misc/Crc.h"
#include "Net/NetworkDelegates.h"
#include "SocialManagerTestTypes.h"
#include "WarningCapture.h"
#include "ZRNPolyglotTextDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class FSocialManagerTest : public FGameInstanceTest
{
protected:
	// The log is static and would otherwise carry its lines into the next test.
	virtual void TearDown() override
	{
		FSubManagerLog::Get().Reset();
		FGameInstanceTest::TearDown();
	}

	UCorvainSocialManager* Social() const { return Instance->GetSocialManager(); }
};
}

TEST(SocialRoomNames, EveryBiomeTimesEveryMap)
{
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>();
	Manager->BuildRoomNames({TEXT("Arena"), TEXT("Shelter_TestBiome")});
	EXPECT_EQ(Manager->GetRoomNames().Num(), 15 * 2);
	// The CRC of "Arena" as UTF-16LE code units, as any CRC-32 computes it.
	const int64 ArenaKey = int64(0x83a1d63au) << 8;
	// A key is the map's CRC shifted up by 8 bits with the biome in the low byte: 0x83a1d63a00 for
	// biome 0 and 0x83a1d63a03 for biome 3. The CRC is widened to 64 bits before the shift, or its
	// top byte would be lost.
	EXPECT_EQ(UCorvainSocialManager::MakeRoomNameKey(TEXT("Arena"), 0), ArenaKey);
	const FString* Citadel = Manager->GetRoomNames().Find(ArenaKey | 3);
	ASSERT_NE(Citadel, nullptr);
	EXPECT_EQ(*Citadel, FString(TEXT("Citadel.Arena")));
	// 14 is the last of the 15 biomes, which run from 0.
	const FString* Tower = Manager->GetRoomNames().Find(ArenaKey | 14);
	ASSERT_NE(Tower, nullptr);
	EXPECT_EQ(*Tower, FString(TEXT("TimelessTower_Open.Arena")));
	EXPECT_EQ(Manager->GetRoomNames().Find(ArenaKey | 15), nullptr) << "COUNT is not a biome";
	EXPECT_EQ(*Manager->GetRoomNames().Find(ArenaKey), FString(TEXT("NoBiome.Arena")));
}

TEST(SocialRoomNames, EachMapKeepsItsOwnKeyInEveryBiome)
{
	// Several maps, one of them not ASCII and one met twice: each room's key is its own map's CRC
	// (of UTF-16LE units) with the biome below it, and its name is the biome's and the map's.
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>();
	Manager->BuildRoomNames({TEXT("Arena"), TEXT("Salle_\u00c9t\u00e9"), TEXT("Hall_Large"), TEXT("Arena")});
	// Four names but three different maps: the second Arena yields the same keys as the first, so
	// 15 * 3 = 45 entries remain.
	EXPECT_EQ(Manager->GetRoomNames().Num(), 15 * 3);
	struct FCase
	{
		uint32 Crc;
		uint8 Biome;
		const TCHAR* Name;
	};
	const FCase Cases[] = {
		{0x83a1d63au, 0, TEXT("NoBiome.Arena")},
		{0x83a1d63au, 14, TEXT("TimelessTower_Open.Arena")},
		{0xe3240380u, 3, TEXT("Citadel.Salle_\u00c9t\u00e9")},
		{0xe3240380u, 0, TEXT("NoBiome.Salle_\u00c9t\u00e9")},
		{0xb99dad37u, 3, TEXT("Citadel.Hall_Large")},
		{0xb99dad37u, 14, TEXT("TimelessTower_Open.Hall_Large")},
	};
	for (const FCase& Case : Cases)
	{
		// Put together by hand and not with MakeRoomNameKey, so a mistake in that function cannot
		// hide itself here.
		const int64 Key = (int64(Case.Crc) << 8) | Case.Biome;
		const FString* Name = Manager->GetRoomNames().Find(Key);
		ASSERT_NE(Name, nullptr) << Case.Name;
		EXPECT_EQ(*Name, FString(Case.Name));
	}
	EXPECT_EQ(UCorvainSocialManager::MakeRoomNameKey(TEXT("Salle_\u00c9t\u00e9"), 3), (int64(0xe3240380u) << 8) | 3);
	Manager->BuildRoomNames({TEXT("Hall_Large")});
	EXPECT_EQ(Manager->GetRoomNames().Num(), 15) << "a new list replaces the old";
}

TEST(SocialTimestamps, WholeSecondsBothWays)
{
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>();
	struct FCase
	{
		double Timestamp;
		FDateTime Expected;
	};
	// Fractions are cut off towards zero: -1.9 becomes -1, one second before 1970, where rounding
	// down would give -2. NaN and 1.0e300 have no value as an integer, and converting them is
	// undefined in C++, so they have to be caught before the conversion; both give the start of
	// 1970.
	const FCase Cases[] = {
		{1.9, FDateTime(1970, 1, 1, 0, 0, 1)},
		{-1.9, FDateTime(1969, 12, 31, 23, 59, 59)},
		{1700000000.0, FDateTime::FromUnixTimestamp(1700000000)},
		{std::numeric_limits<double>::quiet_NaN(), FDateTime(1970, 1, 1)},
		{1.0e300, FDateTime(1970, 1, 1)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Timestamp);
		EXPECT_EQ(Manager->ConvertTimestampToDateTime(Case.Timestamp), Case.Expected);
	}
	// One day is 86400 s, and 5 s more make 86405.
	EXPECT_EQ(Manager->ConvertDateTimeToTimestamp(FDateTime(1970, 1, 2, 0, 0, 5)), 86405.0);
	const double Now = Manager->GetTimestamp();
	EXPECT_EQ(Now, std::trunc(Now));
	// The lower bound lies in the year 2020, so a clock that counts from the program's start would
	// fail.
	EXPECT_GT(Now, 1.6e9);
}

TEST(SocialKeyExchange, OnlyTheInstallingManagerDeletesIt)
{
	// Managers of earlier tests may not be collected yet: the engine's slot starts empty here.
	IECDHDelegate* Earlier = FNetDelegates::ECDHDelegate;
	// The slot is global to the engine. Its earlier content is put back at the end of the test.
	FNetDelegates::ECDHDelegate = nullptr;
	UCorvainSocialManager* First = NewObject<UCorvainSocialManager>();
	UCorvainSocialManager* Second = NewObject<UCorvainSocialManager>();
	First->Initialize();
	IECDHDelegate* Installed = FNetDelegates::ECDHDelegate;
	ASSERT_NE(Installed, nullptr);
	TArray<uint8> PublicKey;
	EXPECT_TRUE(Installed->GetPublicKey(PublicKey)) << "the pair is made when the handshake first asks";
	TArray<uint8> Again;
	EXPECT_TRUE(Installed->GetPublicKey(Again));
	EXPECT_EQ(Again, PublicKey) << "and kept";
	Second->Initialize();
	EXPECT_EQ(FNetDelegates::ECDHDelegate, Installed) << "a second manager keeps the first's";
	// Starts the destruction at once, so the test need not wait for a garbage collection.
	Second->ConditionalBeginDestroy();
	EXPECT_EQ(FNetDelegates::ECDHDelegate, Installed) << "and leaves it in place when it goes";
	First->ConditionalBeginDestroy();
	EXPECT_EQ(FNetDelegates::ECDHDelegate, nullptr);

	// Another owner's key exchange is neither replaced nor freed.
	FSocialECDHDelegate Owned;
	// Owned is a local object, so a manager that deleted it would free memory that never came from
	// the heap. A pointer to it must not stay in the slot beyond this test either, which the last
	// line sees to.
	FNetDelegates::ECDHDelegate = &Owned;
	UCorvainSocialManager* Third = NewObject<UCorvainSocialManager>();
	Third->Initialize();
	Third->ConditionalBeginDestroy();
	EXPECT_EQ(FNetDelegates::ECDHDelegate, &Owned);
	FNetDelegates::ECDHDelegate = Earlier;
}

TEST_F(FSocialManagerTest, TheOrphanedMatchMovesOutOfTheSaveUnmarked)
{
	// A filled and an empty id take the same path, and neither may mark the save.
	for (const TCHAR* Saved : {TEXT("abc"), TEXT("")})
	{
		SCOPED_TRACE(Saved);
		InitInstance();
		UCorvainSaveGame* Save = Instance->SaveGame;
		ASSERT_NE(Save, nullptr);
		Save->SocialPlayerState.OrphanMatchId = Saved;
		// The instance's own start is over before the id is set, so a further manager is made to
		// pick it up. The counter is bound after the id is written and before Initialize, and so
		// hears only what Initialize does.
		UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>(Instance);
		UTestNotificationCounter* Dirty = NewObject<UTestNotificationCounter>();
		Save->OnSaveGameDirty.AddDynamic(Dirty, &UTestNotificationCounter::OnDirty);
		Manager->Initialize();
		EXPECT_EQ(Manager->GetOrphanMatchId(), FString(Saved));
		EXPECT_TRUE(Save->SocialPlayerState.OrphanMatchId.IsEmpty());
		EXPECT_TRUE(Dirty->DirtyPriorities.IsEmpty()) << "the save is not marked changed";
		Manager->ConditionalBeginDestroy();
	}
}

TEST_F(FSocialManagerTest, SubManagersComeFromTheClassSettings)
{
	InitInstance();
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>(Instance);
	// The classes are read during Initialize, so they have to be set before it.
	Manager->CapsuleManagerClass = URecordingCapsuleManager::StaticClass();
	Manager->ChallengeManagerClass = URecordingChallengeManager::StaticClass();
	Manager->PedestalManagerClass = nullptr;
	FWarningCapture Warnings;
	Manager->Initialize();
	// Only the two recording classes write to the log; the other sub-managers are created without
	// leaving a line.
	EXPECT_EQ(FSubManagerLog::Get(), TArray<FString>({TEXT("capsule init"), TEXT("challenge init")})) << "created, then initialised, in order";
	EXPECT_TRUE(Manager->CapsuleManager->IsA<URecordingCapsuleManager>());
	EXPECT_EQ(Manager->CapsuleManager->GetSocialManager(), Manager);
	EXPECT_TRUE(Manager->GetChallengeManager()->IsA<URecordingChallengeManager>());
	// A null class leaves this one pointer null and costs one warning; the remaining sub-managers
	// are still created.
	EXPECT_EQ(Manager->PedestalManager, nullptr);
	EXPECT_EQ(Warnings.Matching({TEXT("PedestalManagerClass")}).Num(), 1);
	EXPECT_EQ(Warnings.Lines.Num(), 1);
	EXPECT_NE(Manager->SessionManager, nullptr);
	EXPECT_NE(Manager->PartyManager, nullptr);
	EXPECT_NE(Manager->VoiceChatManager, nullptr);
	EXPECT_NE(Manager->GetGhostManager(), nullptr);
	EXPECT_TRUE(Manager->PartyManager->OnMultiplayerInviteDialogClosed.IsBound());
	const UZRNPolyglotTextDatabase* Texts = Cast<UZRNPolyglotTextDatabase>(Manager->GetTextDatabase());
	ASSERT_NE(Texts, nullptr);
	const TMap<FString, FString> Description = Texts->GetTextMap(TEXT("Social"), TEXT("GameSessionDescription"));
	ASSERT_NE(Description.Find(TEXT("en")), nullptr);
	EXPECT_FALSE(Description.Find(TEXT("en"))->IsEmpty());
	EXPECT_TRUE(Texts->GetTextMap(TEXT("Social"), TEXT("NoSuchKey")).IsEmpty());
	Manager->ConditionalBeginDestroy();
}

TEST_F(FSocialManagerTest, SubManagersTickByTheLevelsState)
{
	StartInstance();
	UCorvainSocialManager* Manager = NewObject<UCorvainSocialManager>(Instance);
	Manager->CapsuleManagerClass = URecordingCapsuleManager::StaticClass();
	Manager->PedestalManagerClass = URecordingPedestalManager::StaticClass();
	Manager->SessionManagerClass = URecordingSessionManager::StaticClass();
	Manager->PartyManagerClass = URecordingPartyManager::StaticClass();
	Manager->GhostManagerClass = URecordingGhostManager::StaticClass();
	Manager->ChallengeManagerClass = URecordingChallengeManager::StaticClass();
	Manager->Initialize();
	UBiomeManager* Biomes = UBiomeManager::Get(Instance->GetWorld());
	ACorvainGameState* GameState = ACorvainGameState::Get(Instance->GetWorld());
	ASSERT_NE(Biomes, nullptr);
	ASSERT_NE(GameState, nullptr);
	// The expected ticks below hold for a generated map, so the test stops here if the world is
	// not one.
	ASSERT_TRUE(GameState->IsGeneratedMap());

	const TArray<FString> LevelTicks = {TEXT("capsule"), TEXT("pedestal"), TEXT("session"), TEXT("party")};
	struct FCase
	{
		const TCHAR* Name;
		EBiome Biome;
		EBiomeState State;
		TArray<FString> Expected;
	};
	// The challenge manager ticks in every state. The four level managers need a biome that is
	// booting or running, and the ghost manager only joins once it runs. NoBiome silences them
	// even in the Running state.
	const FCase Cases[] = {
		{TEXT("booting"), EBiome::Swamp, EBiomeState::Booting, {TEXT("capsule"), TEXT("pedestal"), TEXT("session"), TEXT("party"), TEXT("challenge")}},
		{TEXT("running"), EBiome::Swamp, EBiomeState::Running, {TEXT("capsule"), TEXT("pedestal"), TEXT("session"), TEXT("party"), TEXT("ghost"), TEXT("challenge")}},
		{TEXT("shut down"), EBiome::Swamp, EBiomeState::Shutdown, {TEXT("challenge")}},
		{TEXT("no biome"), EBiome::NoBiome, EBiomeState::Running, {TEXT("challenge")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Biomes->SetCurrentBiome(Case.Biome);
		Biomes->SetCurrentBiomeState(Case.State);
		// Drops the lines of Initialize and of the previous case, leaving those of a single Tick.
		FSubManagerLog::Get().Reset();
		Manager->Tick(1.f / 60.f);
		EXPECT_EQ(FSubManagerLog::Get(), Case.Expected);
	}

	// Without a world (and so without a game state) only the challenge manager ticks.
	UCorvainSocialManager* Bare = NewObject<UCorvainSocialManager>();
	Bare->CapsuleManagerClass = URecordingCapsuleManager::StaticClass();
	Bare->ChallengeManagerClass = URecordingChallengeManager::StaticClass();
	// Made without an instance as its outer, this manager has no way to a world.
	Bare->Initialize();
	FSubManagerLog::Get().Reset();
	Bare->Tick(1.f / 60.f);
	EXPECT_EQ(FSubManagerLog::Get(), TArray<FString>({TEXT("challenge")}));
	Manager->ConditionalBeginDestroy();
	Bare->ConditionalBeginDestroy();
}

TEST_F(FSocialManagerTest, JoiningTestsOfPlayAndOfInteraction)
{
	StartInstance();
	UCorvainSocialManager* Manager = Social();
	ASSERT_NE(Manager, nullptr);
	const UObject* Context = Instance->GetWorld();
	EXPECT_FALSE(UCorvainMultiplayerStatics::IsJoiningOnlineSession(Context));
	Manager->bPendingInvite = true;
	EXPECT_TRUE(UCorvainMultiplayerStatics::IsJoiningOnlineSession(Context));
	// The two questions differ only for the invitation: it counts as joining, but the player may
	// still interact. The JoiningParty state below counts for interaction too.
	EXPECT_FALSE(UCorvainMultiplayerStatics::IsJoiningOnlineSessionForInteraction(Context)) << "a pending invitation does not block interaction";
	Manager->bPendingInvite = false;
	Manager->SetMultiplayerState(ESocialMultiplayerState::JoiningParty);
	EXPECT_TRUE(UCorvainMultiplayerStatics::IsJoiningOnlineSessionForInteraction(Context));
	// The manager is still in JoiningParty here, so the false comes from the absent context alone.
	EXPECT_FALSE(UCorvainMultiplayerStatics::IsJoiningOnlineSessionForInteraction(nullptr));
	// The expected text is 58 characters long and only this beginning is compared. A change to the
	// text needs a new count as well.
	EXPECT_EQ(Manager->Describe().Left(58), FString(TEXT("Social: manager CorvainSocialManager, state JoiningParty, ")));
}
