/*
 * Checks the binary form of a level map by writing maps to bytes, reading them back and looking
 * into the bytes themselves. A blob is a nine-byte header (format byte, raw size, packed size,
 * both sizes big-endian) followed by a zlib stream. The fixture writes a sample map into Blob
 * before each test; tests then read it into fresh maps, damage copies of it, or replace it with
 * the blob of a map of their own. Byte equality after a read and a second write is the strongest
 * check used here.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "LevelGenTestRooms.h"
#include "Math/TranslationMatrix.h"
#include "Misc/Compression.h"
#include "Misc/FileHelper.h"
#include "UObject/Package.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
	class FLevelGenMapBlobTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The outer is rooted so that garbage collection leaves it alone for the whole test;
			// TearDown must undo this or the map would stay rooted for the rest of the process.
			Outer = NewObject<ULevelGenMap>(GetTransientPackage());
			Outer->AddToRoot();
			Original = FLevelGenShippedContent::MakeSampleMap(Outer);
			ASSERT_TRUE(FLevelGenMapBlob::Write(Original, Blob));
		}

		void TearDown() override { Outer->RemoveFromRoot(); }

		ULevelGenMap* NewMap() const { return NewObject<ULevelGenMap>(Outer); }

		// Writes the most significant byte first: 0x01020304 is stored as 1, 2, 3, 4. The four
		// bytes from Offset must already exist.
		static void PutBigEndian(TArray<uint8>& Bytes, int32 Offset, uint32 Value)
		{
			for (int32 Index = 0; Index < 4; ++Index)
			{
				Bytes[Offset + Index] = (uint8)(Value >> (24 - 8 * Index));
			}
		}

		static uint32 GetBigEndian(const TArray<uint8>& Bytes, int32 Offset)
		{
			// Each of the high bytes is widened before its shift; a uint8 promotes to signed int,
			// where a shift by 24 could reach the sign bit.
			return ((uint32)Bytes[Offset] << 24) | ((uint32)Bytes[Offset + 1] << 16) | ((uint32)Bytes[Offset + 2] << 8) | Bytes[Offset + 3];
		}

		// Inflates the current Blob, taking the raw size from offset 1, the packed size from
		// offset 5 and the stream from offset 9. A failure is only recorded, since gtest's ASSERT
		// macros cannot be used in a function that returns a value.
		TArray<uint8> Payload() const
		{
			TArray<uint8> Raw;
			Raw.SetNumZeroed((int32)GetBigEndian(Blob, 1));
			EXPECT_TRUE(FCompression::UncompressMemory(NAME_Zlib, Raw.GetData(), Raw.Num(), Blob.GetData() + 9, (int32)GetBigEndian(Blob, 5)));
			return Raw;
		}

		FLevelGenShippedContent Content;
		ULevelGenMap* Outer = nullptr;
		ULevelGenMap* Original = nullptr;
		TArray<uint8> Blob;
	};
}

TEST_F(FLevelGenMapBlobTest, AMapReadsBackWithItsRoomsRebuiltFromTheirDescriptions)
{
	EXPECT_EQ(Blob[0], 2);
	// The packed size covers everything behind the nine header bytes, so the writer adds nothing
	// after the stream.
	EXPECT_EQ(GetBigEndian(Blob, 5), (uint32)Blob.Num() - 9);
	ULevelGenMap* Read = NewMap();
	ASSERT_TRUE(FLevelGenMapBlob::Read(Blob, Read));

	EXPECT_EQ(Read->MapBounds, Original->MapBounds);
	ASSERT_EQ(Read->Rooms.Num(), Original->Rooms.Num());
	for (int32 Index = 0; Index < Original->Rooms.Num(); ++Index)
	{
		const FLevelGenMapRoomInstance& Want = Original->Rooms[Index];
		const FLevelGenMapRoomInstance& Got = Read->Rooms[Index];
		// Compared by pointer: the room read refers to the very description the original uses,
		// unlike the doors below, which are new objects.
		EXPECT_EQ(Got.Room, Want.Room) << Index;
		EXPECT_EQ(Got.RoomTrn, Want.RoomTrn) << Index;
		EXPECT_EQ(Got.ParentRoom, Want.ParentRoom) << Index;
		EXPECT_EQ(Got.GenerationTags.Num(), Want.GenerationTags.Num()) << Index;
		EXPECT_EQ(Got.DebugColor, Want.DebugColor) << Index;
		EXPECT_EQ(Got.Collision.Tris, Want.Collision.Tris) << Index;
		EXPECT_EQ(Got.Collision.AABB, Want.Collision.AABB) << Index;
		EXPECT_TRUE(Got.InvTransform.Equals(Want.InvTransform)) << Index;
	}
	EXPECT_TRUE(Read->Rooms[1].GenerationTags.Contains(TEXT("Corridor")));
	ASSERT_EQ(Read->UsedDoors.Num(), Original->UsedDoors.Num());
	ASSERT_EQ(Read->ClosedDoors.Num(), 1);
	ASSERT_EQ(Read->Locators.Num(), Original->Locators.Num());
	for (int32 Index = 0; Index < Original->UsedDoors.Num(); ++Index)
	{
		const FLevelGenMapDoorInstance& Got = Read->UsedDoors[Index];
		EXPECT_EQ(Got.RoomIndexDest, Original->UsedDoors[Index].RoomIndexDest);
		EXPECT_EQ(Got.Transform, Original->UsedDoors[Index].Transform);
		// Definitions are the blob's own objects, owned by the map read.
		ASSERT_NE(Got.Door, nullptr);
		EXPECT_NE(Got.Door, Original->UsedDoors[Index].Door);
		EXPECT_TRUE(Got.Door->IsIn(Read));
		EXPECT_EQ(Got.Door->DoorType, Original->UsedDoors[Index].Door->DoorType);
	}
	EXPECT_EQ(Read->Locators[0].Locator->LocatorType, Original->Locators[0].Locator->LocatorType);

	// A map written twice gives the same bytes.
	TArray<uint8> Again;
	// The second write starts from the map just read, so stored data that the read lost or
	// reordered would show up as different bytes.
	ASSERT_TRUE(FLevelGenMapBlob::Write(Read, Again));
	EXPECT_EQ(Again, Blob);
}

// A blob kept from before the object stream was sped up: it reads, every room rebuilt, and
// writes again to exactly its own bytes.
TEST_F(FLevelGenMapBlobTest, ABlobStoredEarlierReadsAndWritesBackToTheSameBytes)
{
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *((FString(QUILLARK_SOURCE_DIR) + TEXT("/Tests/Quillark/LevelGen/Data/RecipeSeed7.blob.hex")))));
	FString Hex;
	for (const FString& Line : Lines)
	{
		// Blank lines and lines starting with # are skipped; the rest is joined first, so a line
		// break may fall anywhere between digits.
		if (!Line.IsEmpty() && !Line.StartsWith(TEXT("#")))
		{
			Hex += Line;
		}
	}
	ASSERT_EQ(Hex.Len() % 2, 0);
	TArray<uint8> Stored;
	for (int32 Index = 0; Index < Hex.Len(); Index += 2)
	{
		// Two hex digits make one byte: "1f" becomes 31. The even length checked above means no
		// digit is left without a partner.
		Stored.Add((uint8)std::strtoul(TCHAR_TO_ANSI(*Hex.Mid(Index, 2)), nullptr, 16));
	}

	ULevelGenMap* Read = NewMap();
	ASSERT_TRUE(FLevelGenMapBlob::Read(Stored, Read));
	// Loose lower bounds are enough here, because the byte comparison at the end pins the exact
	// content.
	EXPECT_GE(Read->Rooms.Num(), 10);
	for (const FLevelGenMapRoomInstance& Room : Read->Rooms)
	{
		EXPECT_NE(Room.Room, nullptr);
		EXPECT_GT(Room.Collision.Tris.Num(), 0);
	}
	EXPECT_GT(Read->UsedDoors.Num(), 0);
	EXPECT_GT(Read->Locators.Num(), 0);
	TArray<uint8> Again;
	ASSERT_TRUE(FLevelGenMapBlob::Write(Read, Again));
	EXPECT_EQ(Again, Stored);
}

TEST_F(FLevelGenMapBlobTest, MalformedHeadersAreRefusedBeforeInflating)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Damage;
	};
	// The first six rows can be told from the header and the byte count alone; the last three show
	// only when the stream is inflated. A set top bit makes a size of at least 2147483648, which
	// is negative as a signed 32-bit number. The inflated length has to match the header exactly,
	// so one byte either way is refused.
	const FCase Cases[] = {
		{TEXT("eight bytes"), [](TArray<uint8>& B) { B.SetNum(8); }},
		{TEXT("format 1"), [](TArray<uint8>& B) { B[0] = 1; }},
		{TEXT("raw size with its top bit"), [](TArray<uint8>& B) { B[1] |= 0x80; }},
		{TEXT("packed size with its top bit"), [](TArray<uint8>& B) { B[5] |= 0x80; }},
		{TEXT("packed size one past the bytes"), [](TArray<uint8>& B) { PutBigEndian(B, 5, GetBigEndian(B, 5) + 1); }},
		{TEXT("raw size over the cap"), [](TArray<uint8>& B) { PutBigEndian(B, 1, FLevelGenMapBlob::MaxPayloadBytes + 1); }},
		{TEXT("raw size one short of the stream"), [](TArray<uint8>& B) { PutBigEndian(B, 1, GetBigEndian(B, 1) - 1); }},
		{TEXT("raw size one past the stream"), [](TArray<uint8>& B) { PutBigEndian(B, 1, GetBigEndian(B, 1) + 1); }},
		{TEXT("damaged stream"), [](TArray<uint8>& B) { B[12] ^= 0xFF; }},
	};
	for (const FCase& Case : Cases)
	{
		// Each case damages its own copy, so no row inherits the damage of the one before.
		TArray<uint8> Damaged = Blob;
		Case.Damage(Damaged);
		EXPECT_FALSE(FLevelGenMapBlob::Read(Damaged, NewMap())) << Case.Name;
	}
	TArray<uint8> Padded = Blob;
	// Bytes after the packed stream are tolerated: the packed size says where the stream ends, and
	// it may be smaller than what follows the header but not larger.
	Padded.AddZeroed(100);
	EXPECT_TRUE(FLevelGenMapBlob::Read(Padded, NewMap()));
	EXPECT_FALSE(FLevelGenMapBlob::Read(Blob, nullptr));
}

TEST_F(FLevelGenMapBlobTest, RoomRecordsHoldPathPlacementTagsAndColourInOrder)
{
	ULevelGenMap* Single = NewMap();
	Single->AddRoom(FLevelGenShippedContent::Room(TEXT("Shop_Small")), FTranslationMatrix(FVector(1.f, 2.f, 3.f)));
	Single->Rooms[0].ParentRoom = 7;
	Single->Rooms[0].DebugColor = FColor(1, 2, 3, 4);
	// Payload() inflates the fixture's Blob, so the one-room map has to take the sample map's
	// place there.
	Blob.Reset();
	ASSERT_TRUE(FLevelGenMapBlob::Write(Single, Blob));
	const TArray<uint8> Raw = Payload();

	const FTCHARToUTF8 Path(TEXT("/Game/LevelGen/Rooms/Shop_Small.Shop_Small"));
	// The stored length counts the terminating zero: this path has 42 bytes, so the record says
	// 43.
	const int32 PathLength = Path.Length() + 1;
	int32 Start = INDEX_NONE;
	// The search starts at 4 because a four-byte length stands before the path, which keeps Start
	// from going negative.
	for (int32 Index = 4; Index + PathLength <= Raw.Num() && Start == INDEX_NONE; ++Index)
	{
		if (std::memcmp(Raw.GetData() + Index, Path.Get(), Path.Length()) == 0)
		{
			Start = Index - 4;
		}
	}
	ASSERT_NE(Start, INDEX_NONE);
	int32 Length = 0;
	std::memcpy(&Length, Raw.GetData() + Start, 4);
	EXPECT_EQ(Length, PathLength);
	const int32 Matrix = Start + 4 + PathLength;
	float Translation[3];
	// The matrix is 16 floats, 64 bytes, and its translation is the fourth row, so it begins at
	// float 12, byte 48.
	std::memcpy(Translation, Raw.GetData() + Matrix + 12 * 4, 12);
	EXPECT_EQ(Translation[0], 1.f);
	EXPECT_EQ(Translation[2], 3.f);
	int32 Parent = 0;
	// Starting at -1 makes sure the expected zero really comes from the payload.
	int32 TagCount = -1;
	std::memcpy(&Parent, Raw.GetData() + Matrix + 64, 4);
	std::memcpy(&TagCount, Raw.GetData() + Matrix + 68, 4);
	EXPECT_EQ(Parent, 7);
	EXPECT_EQ(TagCount, 0);
	const uint8* Colour = Raw.GetData() + Matrix + 72;
	// The bytes lie in the order blue, green, red, alpha, so FColor(1, 2, 3, 4) reads as 3, 2, 1,
	// 4. They follow the tag count directly because this room has no tags.
	EXPECT_EQ(TArray<uint8>(Colour, 4), TArray<uint8>({3, 2, 1, 4}));
}

TEST_F(FLevelGenMapBlobTest, ARoomOutsideTheContentFailsTheReadButTheRestIsRebuilt)
{
	ULevelGenMap* Mixed = NewMap();
	// A description made at run time lives in the transient package: its path names no content.
	const ULevelGenRoomInfo* Corridor = FLevelGenShippedContent::Room(TEXT("Corridor_Small"));
	// Everything that shapes the room is copied from a real description, so only its path sets it
	// apart.
	ULevelGenRoomInfo* Loose = NewObject<ULevelGenRoomInfo>(Outer);
	Loose->RoomName = TEXT("Loose");
	Loose->Attributes = Corridor->Attributes;
	Loose->Doors = Corridor->Doors;
	Loose->Triangles = Corridor->Triangles;
	Mixed->AddRoom(Loose, FMatrix::Identity);
	Mixed->AddRoom(FLevelGenShippedContent::Room(TEXT("Shop_Small")), FTranslationMatrix(FVector(5000.f, 0.f, 0.f)));
	Blob.Reset();
	ASSERT_TRUE(FLevelGenMapBlob::Write(Mixed, Blob));

	ULevelGenMap* Read = NewMap();
	// A false result does not mean an untouched map: room 0 keeps its placement but has no
	// description and no triangles, and room 1 is complete.
	EXPECT_FALSE(FLevelGenMapBlob::Read(Blob, Read));
	ASSERT_EQ(Read->Rooms.Num(), 2);
	EXPECT_EQ(Read->Rooms[0].Room, nullptr);
	EXPECT_EQ(Read->Rooms[0].RoomTrn, Mixed->Rooms[0].RoomTrn);
	EXPECT_TRUE(Read->Rooms[0].Collision.Tris.IsEmpty());
	EXPECT_EQ(Read->Rooms[1].Room, Mixed->Rooms[1].Room);
	EXPECT_EQ(Read->Rooms[1].Collision.Tris, Mixed->Rooms[1].Collision.Tris);
	EXPECT_EQ(Read->OpenDoors.Num(), Mixed->OpenDoors.Num());
}

TEST_F(FLevelGenMapBlobTest, PythonsZlibInflatesThePayload)
{
	// The process id in the name keeps test processes running side by side from overwriting each
	// other's file.
	const FString File = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())), FString::Printf(TEXT("MapBlob-%u.bin"), FPlatformProcess::GetCurrentProcessId()));
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Blob, *File));
	// The script reads the sizes from the same header offsets and exits with 0 only if the
	// inflated length equals the raw size. A zlib error ends Python with a nonzero code, so it
	// fails the test too.
	const FString Command = FString::Printf(
		TEXT("python3 -c \"import sys, zlib; d = open(sys.argv[1], 'rb').read(); n = int.from_bytes(d[1:5], 'big'); p = int.from_bytes(d[5:9], 'big'); sys.exit(0 if len(zlib.decompress(d[9:9 + p])) == n else 1)\" '%s'"),
		*File);
	const int Result = std::system(TCHAR_TO_UTF8(*Command));
	IFileManager::Get().Delete(*File);
	EXPECT_EQ(Result, 0);
}
