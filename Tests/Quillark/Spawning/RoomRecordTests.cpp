// The room records on their own: fingerprint matching, snapshot sizes, the records' constructors
// and reset, and the reflected names and save flags that make up the resume format.
#include "Game/Spawning/RoomPersistenceData.h"
#include "UObject/FieldIterator.h"

#include <gtest/gtest.h>

namespace
{
	// Builds a fingerprint from names in the given order, so that the case tables can write them
	// in place.
	Fingerprint Print(std::initializer_list<const TCHAR*> Names)
	{
		Fingerprint Result;
		for (const TCHAR* Name : Names)
		{
			Result.Add(Name);
		}
		return Result;
	}
}

TEST(RoomRecordTests, FingerprintsMatchByTheOtherSidesNames)
{
	struct FCase
	{
		const TCHAR* Name;
		// Stored is the left operand of the comparison and Asked the right one. Swapping them can
		// change the result.
		Fingerprint Stored;
		Fingerprint Asked;
		bool bEqual;
	};
	// Each asked name is looked up among the stored ones. [A][A] asked of [A][B] finds A twice and
	// matches, while [A][B] asked of [A][A] finds no B and fails.
	const FCase Cases[] = {
		{ TEXT("a permutation"), Print({ TEXT("A"), TEXT("B"), TEXT("C") }), Print({ TEXT("C"), TEXT("A"), TEXT("B") }), true },
		{ TEXT("letter case"), Print({ TEXT("Hall_Dressing") }), Print({ TEXT("hall_DRESSING") }), true },
		{ TEXT("[A][A] asked of [A][B]: only the asked names are looked up"), Print({ TEXT("A"), TEXT("B") }), Print({ TEXT("A"), TEXT("A") }), true },
		{ TEXT("[A][B] asked of [A][A]"), Print({ TEXT("A"), TEXT("A") }), Print({ TEXT("A"), TEXT("B") }), false },
		{ TEXT("a name more"), Print({ TEXT("A") }), Print({ TEXT("A"), TEXT("B") }), false },
		{ TEXT("both empty"), Print({}), Print({}), true },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Stored == Case.Asked, Case.bEqual) << Case.Name;
	}
	EXPECT_EQ(Print({ TEXT("A"), TEXT("B") }).ToString(), TEXT("[A][B]"));
	EXPECT_EQ(Print({}).ToString(), TEXT(""));
	EXPECT_TRUE(Print({ TEXT("Hall") }).HasLevelPrint(TEXT("HALL")));
	// The cast selects the overload that takes a level instead of a name.
	EXPECT_FALSE(Print({ TEXT("Hall") }).HasLevelPrint(static_cast<ULevel*>(nullptr))) << "a missing level is named None";
}

TEST(RoomRecordTests, SnapshotsCountTheirSizeAndFindEntriesByIdentity)
{
	// A snapshot without entries already counts 72, which is the base for the sizes below.
	FRoomSnapshot Snapshot(Print({ TEXT("A") }), 3, TEXT("Hall"));
	EXPECT_EQ(Snapshot.GetMemorySize(), 72);
	EXPECT_TRUE(Snapshot.IsValidSnapshot());
	EXPECT_FALSE(FRoomSnapshot(false).IsValidSnapshot());

	FDespawnedActorInfo Crate;
	Crate.UniqueActorGUID = FGuid(1, 2, 3, 4);
	Crate.State.SetNum(10);
	Snapshot.Add(Crate);
	// One entry with ten elements of state adds 242 - 72 = 170.
	EXPECT_EQ(Snapshot.GetMemorySize(), 242);

	FDespawnedActorInfo Other;
	// This identity differs from the crate's in the last word only, so a comparison that skipped
	// that word would find index 0 instead of 1.
	Other.UniqueActorGUID = FGuid(1, 2, 3, 5);
	Snapshot.Add(Other);
	// The crate goes in a second time so that Remove meets a repeated identity. Only Other may be
	// left afterwards.
	Snapshot.Add(Crate);
	EXPECT_EQ(Snapshot.Find(FGuid(1, 2, 3, 5)), 1) << "all four words count";
	EXPECT_TRUE(Snapshot.Contains(Crate));
	Snapshot.Remove(nullptr, Crate.UniqueActorGUID, TEXT("test"));
	EXPECT_EQ(Snapshot.Num(), 1) << "every entry with the identity goes";
	EXPECT_EQ(Snapshot.Find(Crate), INDEX_NONE);
	// Emptying has to take the entries out of the size as well, back to the base of 72.
	Snapshot.Empty(TEXT("test"));
	EXPECT_EQ(Snapshot.GetMemorySize(), 72);
}

TEST(RoomRecordTests, RoomRecordsStartHiddenAndResetKeepsWhatTheRunNeeds)
{
	struct FCase
	{
		const TCHAR* Name;
		FRoomPersistenceData Record;
		int32 RoomIndex;
		bool bValid;
	};
	// Validity doesn't follow from the room index: the record made from true is valid although its
	// index is -1. The argument's type picks the constructor, so true and 4 take different ones.
	const FCase Cases[] = {
		{ TEXT("default"), FRoomPersistenceData(), -1, false },
		{ TEXT("from a bool"), FRoomPersistenceData(true), -1, true },
		{ TEXT("from a room index"), FRoomPersistenceData(4), 4, true },
		{ TEXT("from index, name and actor"), FRoomPersistenceData(5, TEXT("Hall"), {}), 5, true },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Record.RoomIndex, Case.RoomIndex) << Case.Name;
		EXPECT_EQ(Case.Record.IsValid(), Case.bValid) << Case.Name;
		EXPECT_TRUE(Case.Record.IsRoomHidden()) << Case.Name;
		EXPECT_FALSE(Case.Record.IsRoomGameReady()) << Case.Name;
	}
	EXPECT_EQ(FRoomPersistenceData().RoomName, TEXT("<No level name>"));

	FRoomPersistenceData Record(5, TEXT("Hall"), nullptr);
	// The fields are moved away from their starting values first. Otherwise the checks after Reset
	// would pass even if it did nothing.
	Record.SetShown();
	Record.bRoomHiddenAtLeastOnce = true;
	Record.bIsCombatRoom = true;
	Record.bAllSpawnsBlocked = true;
	Record.bRoomActivatesAdjacentOpenAreas = true;
	Record.SpawnHandledActivationEvents.Add(ERoomActivationEventType::PlayerActivation);
	Record.SubLevelSnapshots.Emplace(Print({ TEXT("A") }));
	Record.TimesRoomLoaded = 3;
	Record.CachedEnemyCount = 2;
	Record.bResetOnRoomUnload = true;
	Record.Reset(nullptr);

	EXPECT_TRUE(Record.IsRoomHidden());
	EXPECT_FALSE(Record.bRoomHiddenAtLeastOnce);
	EXPECT_FALSE(Record.bIsCombatRoom || Record.bAllSpawnsBlocked || Record.bRoomActivatesAdjacentOpenAreas);
	EXPECT_TRUE(Record.SpawnHandledActivationEvents.IsEmpty());
	EXPECT_FALSE(Record.HasSnapshotData());
	// From here on come the values that survive Reset, apart from the last check. The record keeps
	// its name and stays valid, so it can go on serving the same room.
	EXPECT_EQ(Record.TimesRoomLoaded, 3u) << "the load count stays";
	EXPECT_EQ(Record.CachedEnemyCount, 2) << "the enemy count stays";
	EXPECT_TRUE(Record.bResetOnRoomUnload);
	EXPECT_EQ(Record.RoomName, TEXT("Hall"));
	EXPECT_TRUE(Record.IsValid());
	EXPECT_FALSE(Record.IsRoomSecure());
}

// Resume points save the records by member name: names, save flags and the fingerprint's script
// name are the format.
TEST(RoomRecordTests, TheSavedMembersAreTheResumeFormat)
{
	struct FCase
	{
		UScriptStruct* Struct;
		const TCHAR* Member;
		bool bSaved;
	};
	// The rows with false matter too: those members are reflected but must not carry the save
	// flag, as they hold actors, timers and other state of the running world.
	const FCase Cases[] = {
		{ FBiomeData::StaticStruct(), TEXT("Biome"), true },
		{ FBiomeData::StaticStruct(), TEXT("RoomPersistenceDatas"), true },
		{ FRoomPersistenceData::StaticStruct(), TEXT("RoomIndex"), true },
		{ FRoomPersistenceData::StaticStruct(), TEXT("CachedEnemyCount"), true },
		{ FRoomPersistenceData::StaticStruct(), TEXT("RoomSpawns"), true },
		{ FRoomPersistenceData::StaticStruct(), TEXT("bDataRestoredFromSaveGame"), true },
		{ FRoomPersistenceData::StaticStruct(), TEXT("StreamingActor"), false },
		{ FRoomPersistenceData::StaticStruct(), TEXT("TrackedActors"), false },
		{ FRoomPersistenceData::StaticStruct(), TEXT("bRoomIsGameReady"), false },
		{ FRoomPersistenceData::StaticStruct(), TEXT("DeactivationTimerHandle"), false },
		{ FRoomSnapshot::StaticStruct(), TEXT("SnapshotFingerprint"), true },
		{ FDespawnedActorInfo::StaticStruct(), TEXT("UniqueActorGUID"), true },
		{ FDespawnedActorInfo::StaticStruct(), TEXT("Owner"), false },
		{ Fingerprint::StaticStruct(), TEXT("SublevelFingerprint"), true },
	};
	for (const FCase& Case : Cases)
	{
		const FProperty* Property = FindFProperty<FProperty>(Case.Struct, Case.Member);
		// A renamed or removed member is caught here, before the null property would be used. A
		// changed save flag is caught by the line after.
		ASSERT_NE(Property, nullptr) << Case.Member;
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_SaveGame), Case.bSaved) << Case.Member;
	}
	// Unreal's reflection drops the first letter of a struct's name as its type prefix. The F of
	// Fingerprint is taken for that prefix, which leaves this odd name in the format.
	EXPECT_EQ(Fingerprint::StaticStruct()->GetName(), TEXT("ingerprint"));
	// A member without a property can't be found by name, so the hidden state never reaches a
	// save.
	EXPECT_EQ(FindFProperty<FProperty>(FRoomPersistenceData::StaticStruct(), TEXT("bHidden")), nullptr) << "the visibility bits are run-time state";
}
