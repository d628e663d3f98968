/*
 * Checks the byte layouts of a challenge run's score data and the loading of older leaderboard
 * rows. A run is written with WriteToBytes and read back with ReadFromBytes, where the Version
 * field picks the layout: 81 bytes for version 9, 73 for version 8. The refusal test damages such
 * byte arrays in one way at a time and requires the target to keep its former contents. The row
 * test goes through tagged properties instead, from a struct with 32-bit ranks to the current one.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"
#include "Serialization/MemoryWriter.h"
#include "SocialChallengeScoreTestTypes.h"
#include "UObject/Class.h"
#include "Serialization/MemoryReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
FSocialChallengeScoreData MakeRun()
{
	FSocialChallengeScoreData Data;
	Data.MoneyObtained = 1234567890123;
	Data.ChallengeTime = 321;
	Data.TimeRemaining = -7;
	Data.PeakAdrenaline = 5;
	Data.EnemiesKilled = 48;
	Data.RoomsExplored = 9;
	Data.DamageTaken = 12.5f;
	Data.CorpseLocation = FVector(1.0f, -2.0f, 3.5f);
	// Widened before the shift: the result 0xdeadbeef04 needs 40 bits, so a room id cut to 32 bits
	// would not survive the round trip.
	Data.CorpseRoomId = (int64(0xdeadbeef) << 8) | 4;
	Data.FinishType = EChallengeFinishType::GotToEnd;
	Data.TimeOfCompletion = 1700000000.0;
	Data.TTPhase = 3;
	Data.TTRoom = 11;
	return Data;
}

// The same bytes with the version (the first four) replaced.
TArray<uint8> WithVersion(TArray<uint8> Bytes, int32 Version)
{
	std::memcpy(Bytes.GetData(), &Version, sizeof(Version));
	return Bytes;
}
}

TEST(SocialChallengeScoreData, RoundTripsOfBothLayouts)
{
	const FSocialChallengeScoreData Run = MakeRun();
	const TArray<uint8> Bytes = Run.WriteToBytes();
	ASSERT_EQ(Bytes.Num(), 81);
	FSocialChallengeScoreData Read;
	// MeleeKills is not part of the layout; a value the run does not have shows that reading
	// leaves it alone.
	Read.MeleeKills = 77;
	ASSERT_TRUE(FSocialChallengeScoreData::ReadFromBytes(Bytes, Read));
	FSocialChallengeScoreData Expected = Run;
	Expected.MeleeKills = 77;
	EXPECT_EQ(Read, Expected) << "every field of the layout read back, the others kept";
	EXPECT_EQ(Read.CorpseRoomId, Run.CorpseRoomId);

	// Version 8 ends after the time of completion: the tower's phase and room stay as they were.
	FSocialChallengeScoreData Old = Run;
	Old.Version = 8;
	const TArray<uint8> OldBytes = Old.WriteToBytes();
	ASSERT_EQ(OldBytes.Num(), 73);
	FSocialChallengeScoreData Into;
	Into.TTPhase = -1;
	Into.TTRoom = -2;
	ASSERT_TRUE(FSocialChallengeScoreData::ReadFromBytes(OldBytes, Into));
	EXPECT_EQ(Into.Version, 8);
	EXPECT_EQ(Into.TTPhase, -1);
	EXPECT_EQ(Into.TTRoom, -2);
	EXPECT_EQ(Into.TimeOfCompletion, Run.TimeOfCompletion);

	const FSocialChallengeScoreData Default;
	// Starts from a filled run, so that the defaults checked below can only come from the bytes.
	FSocialChallengeScoreData DefaultRead = Run;
	ASSERT_TRUE(FSocialChallengeScoreData::ReadFromBytes(Default.WriteToBytes(), DefaultRead));
	EXPECT_EQ(DefaultRead.CorpseRoomId, -1);
	EXPECT_EQ(DefaultRead.Version, 9);
	EXPECT_EQ(DefaultRead.CorpseLocation, FVector::ZeroVector);
}

TEST(SocialChallengeScoreData, RefusedRecordsLeaveTheTargetAsItWas)
{
	const TArray<uint8> Good = MakeRun().WriteToBytes();
	const TArray<uint8> Old = [] { FSocialChallengeScoreData Data = MakeRun(); Data.Version = 8; return Data.WriteToBytes(); }();
	auto Changed = [](const TArray<uint8>& Bytes, int32 Offset, TFunction<void(uint8*)> Edit)
	{
		TArray<uint8> Copy = Bytes;
		Edit(Copy.GetData() + Offset);
		return Copy;
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
	};
	// A version is accepted only with its own exact length. The patched offsets follow the layout:
	// the finish type is the one byte at 64, the 8-byte completion time after it ends at 73, where
	// version 8 stops, and the tower's phase and room fill the rest up to 81.
	const FCase Cases[] = {
		{TEXT("version 7"), WithVersion(Good, 7)},
		{TEXT("version 10"), WithVersion(Good, 10)},
		{TEXT("version 8 with 81 bytes"), WithVersion(Good, 8)},
		{TEXT("version 9 with 73 bytes"), WithVersion(Old, 9)},
		{TEXT("empty"), TArray<uint8>()},
		{TEXT("one byte short"), TArray<uint8>(Good.GetData(), 80)},
		{TEXT("one byte long"), [&] { TArray<uint8> Long = Good; Long.Add(0); return Long; }()},
		{TEXT("an unknown finish type"), Changed(Good, 64, [](uint8* Byte) { *Byte = 3; })},
		{TEXT("damage that is not a number"), Changed(Good, 40, [NaN](uint8* Bytes) { std::memcpy(Bytes, &NaN, 4); })},
		{TEXT("a corpse location that is not a number"), Changed(Good, 48, [NaN](uint8* Bytes) { std::memcpy(Bytes, &NaN, 4); })},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FSocialChallengeScoreData Target;
		// Values other than the defaults, so that a reset or a partial write shows in the
		// comparison.
		Target.TTPhase = 99;
		Target.EnemiesKilled = 5;
		const FSocialChallengeScoreData Before = Target;
		EXPECT_FALSE(FSocialChallengeScoreData::ReadFromBytes(Case.Bytes, Target));
		EXPECT_EQ(Target, Before);
	}

	// The archive form: a short archive fails and changes nothing.
	const TArray<uint8> Short(Good.GetData(), 20);
	// The 20 bytes hold the version and some of the fields after it, so the data runs out midway;
	// nothing read by then may reach Target.
	FMemoryReader Reader(Short);
	FSocialChallengeScoreData Target;
	const FSocialChallengeScoreData Before = Target;
	EXPECT_FALSE(Target.Serialize(Reader));
	EXPECT_EQ(Target, Before);
}

TEST(SocialChallengeScore, RanksSavedAs32BitNumbersLoadIntoTheWiderRow)
{
	FOldSocialChallengeScore Old;
	Old.AccountId = TEXT("me-1");
	Old.SerialRank = 7;
	Old.Rank = -5;
	Old.Score = 900;
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Tagged properties are stored with their name and type, so the loader can match SerialRank
	// and Rank by name and convert them from 32 to 64 bits.
	FOldSocialChallengeScore::StaticStruct()->SerializeTaggedProperties(Writer, reinterpret_cast<uint8*>(&Old), nullptr, nullptr);
	FSocialChallengeScore Row;
	FMemoryReader Reader(Bytes);
	FSocialChallengeScore::StaticStruct()->SerializeTaggedProperties(Reader, reinterpret_cast<uint8*>(&Row), nullptr, nullptr);
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(Row.AccountId, TEXT("me-1"));
	EXPECT_EQ(Row.SerialRank, 7);
	EXPECT_EQ(Row.Rank, -5) << "widened with its sign";
	EXPECT_EQ(Row.Score, 900);
}
