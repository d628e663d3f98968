/*
 * Checks the packed form in which corpses are stored: a version, a count and the corpses, then
 * compression over the whole. ContainerBytes writes the plain bytes and PackContainer compresses
 * them, so a test can set another version or damage a field between the two steps. Whether replay
 * bytes are included is not recorded in the form, so writer and reader have to pass the same flag.
 * A refused read must leave the container that was reading as it was.
 */
#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	// The two corpses differ in account, room, height and replay, so a swapped or repeated entry
	// shows up. Id is filled in although it is not written, which lets tests tell kept contents
	// from contents read back.
	FSocialCorpseScore MakeContainer()
	{
		FSocialCorpseScore Score;
		for (int32 Index = 0; Index < 2; ++Index)
		{
			FSocialCorpse Corpse;
			Corpse.Id = TEXT("not in the form");
			Corpse.AccountId = FString::Printf(TEXT("account-%d"), Index);
			Corpse.RoomId = 1000 + Index;
			Corpse.RelativeLocation = FVector(1.f, -2.f, 3.5f * Index);
			Corpse.GhostReplay = {uint8(Index), 2, 3};
			Score.Corpses.Add(Corpse);
		}
		return Score;
	}

	TArray<uint8> ContainerBytes(FSocialCorpseScore Score, bool bWithReplayBytes, int32 Version = FSocialCorpseScore::CurrentVersion)
	{
		Score.Version = Version;
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes, true);
		EXPECT_TRUE(Score.Serialize(bWithReplayBytes, Writer, false));
		return Bytes;
	}

	TArray<uint8> PackContainer(const TArray<uint8>& Bytes)
	{
		TArray<uint8> Packed;
		EXPECT_TRUE(UCorvainHelperLibrary::CompressBuffer(Bytes, Packed));
		return Packed;
	}
}

TEST(FSocialCorpseScore, ContainersReadBackWithOrWithoutTheReplays)
{
	for (const bool bWithReplayBytes : {true, false})
	{
		FSocialCorpseScore Written = MakeContainer();
		FSocialCorpseScore Read;
		ASSERT_TRUE(Read.SetSerializedData(bWithReplayBytes, Written.GetSerializedData(bWithReplayBytes), false)) << bWithReplayBytes;
		EXPECT_EQ(Read.Version, FSocialCorpseScore::CurrentVersion);
		ASSERT_EQ(Read.Corpses.Num(), 2);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			// Only the stored fields are copied onto a default corpse, so Id is expected to come
			// back empty of the text MakeContainer gave it.
			FSocialCorpse Want;
			Want.AccountId = Written.Corpses[Index].AccountId;
			Want.RoomId = Written.Corpses[Index].RoomId;
			Want.RelativeLocation = Written.Corpses[Index].RelativeLocation;
			Want.GhostReplay = bWithReplayBytes ? Written.Corpses[Index].GhostReplay : TArray<uint8>();
			EXPECT_EQ(Read.Corpses[Index], Want) << "the rest stays a default corpse";
			EXPECT_EQ(Read.Corpses[Index].UnsupportedReplayVersion, -1);
		}
	}
}

TEST(FSocialCorpseScore, AContainerWrittenWithoutReplaysIsMisreadWithThem)
{
	FSocialCorpseScore Written = MakeContainer();
	FSocialCorpseScore Read;
	const bool bRead = Read.SetSerializedData(true, Written.GetSerializedData(false), false);
	// With the replays missing, the reader takes the next corpse's account id length, 10, for the
	// length of the first replay. Refusal and wrong contents are both accepted, and bRead is
	// tested first so that no corpse is indexed after a refusal.
	EXPECT_TRUE(!bRead || Read.Corpses[0].GhostReplay != Written.Corpses[0].GhostReplay || Read.Corpses[1].AccountId != Written.Corpses[1].AccountId);
}

TEST(FSocialCorpseScore, OtherVersionsAreReadOnlyWhenAnyIsAccepted)
{
	const TArray<uint8> Packed = PackContainer(ContainerBytes(MakeContainer(), false, 6));
	FSocialCorpseScore Read;
	EXPECT_FALSE(Read.SetSerializedData(false, Packed, false));
	EXPECT_TRUE(Read.Corpses.IsEmpty());
	// The same bytes are now accepted, so the version number was the only ground for the refusal
	// above.
	ASSERT_TRUE(Read.SetSerializedData(false, Packed, true));
	EXPECT_EQ(Read.Version, 6);
	EXPECT_EQ(Read.Corpses.Num(), 2);
}

TEST(FSocialCorpseScore, CountsAndLengthsTheBytesCannotHoldAreRefused)
{
	const TArray<uint8> Good = ContainerBytes(MakeContainer(), true);
	// Version, count, then the first corpse: account id (4 + 10), room id, location, replay length.
	constexpr int32 CountAt = 4;
	// "account-0" is nine characters and a terminator, hence the 10. The sum is 42, and the four
	// bytes before it hold the last coordinate of the location.
	constexpr int32 FirstLengthAt = 8 + 4 + 10 + 8 + 12;
	struct FCase
	{
		const char* Name;
		int32 Offset;
		int32 Value;
	};
	const FCase Cases[] = {
		{"a negative corpse count", CountAt, -1},
		{"a count claiming 2 GiB", CountAt, 0x7FFFFFFF},
		{"one corpse more than the bytes hold", CountAt, 3},
		{"a negative replay length", FirstLengthAt, -1},
		{"a replay above 4 MiB", FirstLengthAt, FSocialCorpseScore::MaxReplayBytes + 1},
		{"a replay longer than the bytes left", FirstLengthAt, 1000},
		{"a location that is no number", FirstLengthAt - 4, 0x7FC00000},
	};
	// Reading the length back proves the offset before it is used; after a change of layout the
	// cases would otherwise damage some other field.
	int32 Length = 0;
	std::memcpy(&Length, Good.GetData() + FirstLengthAt, 4);
	ASSERT_EQ(Length, 3) << "offset arithmetic";
	for (const FCase& Case : Cases)
	{
		TArray<uint8> Bytes = Good;
		std::memcpy(Bytes.GetData() + Case.Offset, &Case.Value, 4);
		// The reader starts out filled, with an Id that no bytes can supply, so finding it
		// afterwards shows that nothing was replaced.
		FSocialCorpseScore Read = MakeContainer();
		EXPECT_FALSE(Read.SetSerializedData(true, PackContainer(Bytes), false)) << Case.Name;
		EXPECT_EQ(Read.Corpses.Num(), 2) << Case.Name << ": the container changed";
		EXPECT_EQ(Read.Corpses[0].Id, TEXT("not in the form")) << Case.Name;
	}
	TArray<uint8> Big = Good;
	// Zeros compress well, so it is the inflated size that breaks the limit here, not the size of
	// the packed input.
	Big.AddZeroed(FSocialCorpseScore::MaxInflatedBytes);
	FSocialCorpseScore Read;
	EXPECT_FALSE(Read.SetSerializedData(true, PackContainer(Big), false)) << "inflated past 4 MiB";
}
