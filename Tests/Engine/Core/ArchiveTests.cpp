/*
 * Pins the byte layout that memory archives write and the way readers behave on damaged data. Most
 * tests either save a value and compare the bytes, or load hand-written bytes and look at both the
 * value and the error flag. Failed reads are expected to leave an empty or zero value and to mark
 * the archive, since the callers rely on that flag and get no exception. Later tests cover
 * seeking, overwriting, the size limits and byte swapping.
 */
#include "CoreMinimal.h"
#include "Serialization/BufferArchive.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
TArray<uint8> Bytes(std::initializer_list<uint8> List)
{
	return TArray<uint8>(List);
}

// Value is a by-value parameter because the archive operator works on a modifiable variable, even
// when saving.
template <typename T>
TArray<uint8> Save(T Value)
{
	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	Writer << Value;
	return Data;
}

template <typename T>
T Load(const TArray<uint8>& Data, bool& bOutError)
{
	FMemoryReader Reader(Data);
	// Value-initialised, so the result is defined even if the read leaves it alone.
	T Value{};
	Reader << Value;
	bOutError = Reader.IsError();
	return Value;
}

template <typename T>
void ExpectRoundTrip(T Value, std::initializer_list<uint8> Expected)
{
	const TArray<uint8> Data = Save(Value);
	EXPECT_EQ(Data, Bytes(Expected));
	// Starts as true, so the check below passes only if Load has overwritten it.
	bool bError = true;
	const T Loaded = Load<T>(Data, bError);
	EXPECT_FALSE(bError);
	EXPECT_EQ(Loaded, Value);
}

enum class EColour : uint8
{
	Red = 1,
	// Above 127, so a signed reading of the underlying byte would show.
	Blue = 200,
};
}

TEST(ArchiveTests, PrimitivesAreLittleEndian)
{
	ExpectRoundTrip<int8>(-2, {0xFE});
	ExpectRoundTrip<uint8>(0xAB, {0xAB});
	ExpectRoundTrip<int16>(-2, {0xFE, 0xFF});
	ExpectRoundTrip<uint16>(0x1234, {0x34, 0x12});
	// -123456789 is 0xF8A432EB in two's complement, written from its lowest byte up.
	ExpectRoundTrip<int32>(-123456789, {0xEB, 0x32, 0xA4, 0xF8});
	ExpectRoundTrip<uint32>(0xDEADBEEFu, {0xEF, 0xBE, 0xAD, 0xDE});
	ExpectRoundTrip<int64>(-2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
	ExpectRoundTrip<uint64>(0x0102030405060708ull, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01});
	// 1.0f has the bit pattern 0x3F800000, so its two zero bytes come first.
	ExpectRoundTrip<float>(1.0f, {0x00, 0x00, 0x80, 0x3F});
	ExpectRoundTrip<double>(-2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0});
	// A bool takes four bytes in the archive, not one.
	ExpectRoundTrip<bool>(true, {1, 0, 0, 0});
	ExpectRoundTrip<bool>(false, {0, 0, 0, 0});
	ExpectRoundTrip<EColour>(EColour::Blue, {200});

	bool bError = false;
	// NaN is unequal to itself, so ExpectRoundTrip cannot be used for it.
	const float NaN = Load<float>(Save(std::numeric_limits<float>::quiet_NaN()), bError);
	EXPECT_TRUE(std::isnan(NaN));
}

TEST(ArchiveTests, BoolOtherThanZeroOrOneFailsTheArchive)
{
	bool bError = false;
	// The four bytes are read as one integer, here 2. It does not count as true: the load yields
	// false and sets the error.
	EXPECT_FALSE(Load<bool>(Bytes({2, 0, 0, 0}), bError));
	EXPECT_TRUE(bError);
}

// Each byte carries seven bits, lowest group first, and its top bit says that another byte
// follows. 300 is 2 * 128 + 44, so it goes out as 44 with the top bit set, 0xAC, and then 0x02.
// The largest 32-bit value needs five bytes, the last holding its remaining four bits.
TEST(ArchiveTests, PackedIntegersUseSevenBitGroups)
{
	struct FCase
	{
		uint32 Value;
		std::initializer_list<uint8> Expected;
	};
	const FCase Cases[] = {
		{0, {0x00}},
		{1, {0x01}},
		{127, {0x7F}},
		{128, {0x80, 0x01}},
		{300, {0xAC, 0x02}},
		{16383, {0xFF, 0x7F}},
		{16384, {0x80, 0x80, 0x01}},
		{0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
		{0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<uint8> Data;
		FMemoryWriter Writer(Data);
		uint32 Value = Case.Value;
		Writer.SerializeIntPacked(Value);
		EXPECT_EQ(Data, Bytes(Case.Expected)) << Case.Value;

		FMemoryReader Reader(Data);
		// A value none of the cases uses, so a read that stores nothing is noticed.
		uint32 Loaded = 12345;
		Reader.SerializeIntPacked(Loaded);
		EXPECT_EQ(Loaded, Case.Value);
		EXPECT_FALSE(Reader.IsError());
		EXPECT_TRUE(Reader.AtEnd());
	}
}

TEST(ArchiveTests, PackedIntegerThatNeverEndsFails)
{
	// Six bytes in a row announce a successor, though 32 bits never need more than five. The
	// reader must give up and store 0 instead of shifting further.
	const TArray<uint8> Endless = Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
	FMemoryReader Reader(Endless);
	uint32 Value = 1;
	Reader.SerializeIntPacked(Value);
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(Value, 0u);

	// Here the data ends although the top bit promises another byte.
	const TArray<uint8> Cut = Bytes({0x80});
	FMemoryReader CutReader(Cut);
	CutReader.SerializeIntPacked(Value);
	EXPECT_TRUE(CutReader.IsError());
}

TEST(ArchiveTests, StringsUseTheEngineLayout)
{
	// An empty string is a bare zero count with no terminator. Otherwise the count includes the
	// terminator, which is why "ab" has 3.
	EXPECT_EQ(Save(FString()), Bytes({0, 0, 0, 0}));
	EXPECT_EQ(Save(FString(TEXT("ab"))), Bytes({3, 0, 0, 0, 'a', 'b', 0}));
	// Non-ASCII text goes out as UTF-16 with a negative count.
	EXPECT_EQ(Save(FString(TEXT("\xC3\xA9"))), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xE9, 0x00, 0x00, 0x00}));

	// The last character of the third text lies outside the 16-bit range, so it takes two UTF-16
	// units and must be joined again on loading.
	const FString Texts[] = {FString(), FString(TEXT("plain")), FString(TEXT("caf\xC3\xA9 \xF0\x9F\x98\x80"))};
	for (const FString& Text : Texts)
	{
		bool bError = true;
		EXPECT_TRUE(Load<FString>(Save(Text), bError).Equals(Text));
		EXPECT_FALSE(bError);
	}

	// 8-bit text from another writer is Latin-1.
	bool bError = true;
	// The count of 2 covers the single byte 0xE9 and its terminator. The expected text is the same
	// character in UTF-8, two bytes long.
	EXPECT_TRUE(Load<FString>(Bytes({2, 0, 0, 0, 0xE9, 0}), bError).Equals(TEXT("\xC3\xA9")));
	// Text ends at its first zero, whatever the count says.
	EXPECT_TRUE(Load<FString>(Bytes({0xFC, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0, 'b', 0, 0, 0}), bError).Equals(TEXT("a")));
	EXPECT_TRUE(Load<FString>(Bytes({4, 0, 0, 0, 'a', 0, 'b', 0}), bError).Equals(TEXT("a")));
	EXPECT_FALSE(bError);
}

// One string read into again and again (as a reader keeps its scratch texts) holds each
// value alone: nothing of a longer earlier text, and nothing at all after a failed read.
TEST(ArchiveTests, AStringReadIntoAgainHoldsOnlyTheLastValue)
{
	struct FCase
	{
		const char* Label;
		std::initializer_list<uint8> Data;
		const TCHAR* Expected;
		bool bError;
	};
	// Counts include the terminator: "longer text" has 11 characters and a count of 12. The bytes
	// 0xFD, 0xFF, 0xFF, 0xFF are -3, meaning two UTF-16 units and a terminator.
	const FCase Cases[] = {
		{"long first", {12, 0, 0, 0, 'l', 'o', 'n', 'g', 'e', 'r', ' ', 't', 'e', 'x', 't', 0}, TEXT("longer text"), false},
		{"shorter", {3, 0, 0, 0, 'a', 'b', 0}, TEXT("ab"), false},
		{"count zero", {0, 0, 0, 0}, TEXT(""), false},
		{"cut at a zero", {6, 0, 0, 0, 'x', 'y', 0, 'q', 'q', 0}, TEXT("xy"), false},
		{"latin-1", {3, 0, 0, 0, 'a', 0xE9, 0}, TEXT("a\xC3\xA9"), false},
		{"latin-1 past the first eight", {11, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xE9, 'x', 'y', 0}, TEXT("abcdefg\xC3\xA9xy"), false},
		{"utf-16", {0xFD, 0xFF, 0xFF, 0xFF, 'o', 0, 'k', 0, 0, 0}, TEXT("ok"), false},
		{"too long", {40, 0, 0, 0, 'z', 'z'}, TEXT(""), true},
	};
	// Declared outside the loop on purpose, because each case must replace what the one before it
	// left. The order of the cases therefore matters, with long texts ahead of shorter ones.
	FString Text(TEXT("a first value, longer than any case"));
	for (const FCase& Case : Cases)
	{
		const TArray<uint8> Data = Bytes(Case.Data);
		FMemoryReader Reader(Data);
		Reader << Text;
		EXPECT_EQ(Text.ToStdString(), std::string(Case.Expected)) << Case.Label;
		EXPECT_EQ(Reader.IsError(), Case.bError) << Case.Label;
	}
}

TEST(ArchiveTests, StringCountBeyondTheDataFails)
{
	struct FCase
	{
		const char* Label;
		std::initializer_list<uint8> Data;
	};
	// The second count is -10, which asks for 20 bytes of UTF-16 where two follow. The third is
	// the lowest int32, whose negation does not fit in an int32, so it needs care before it is
	// turned into a length.
	const FCase Cases[] = {
		{"ansi too long", {10, 0, 0, 0, 'a', 'b'}},
		{"utf16 too long", {0xF6, 0xFF, 0xFF, 0xFF, 'a', 0}},
		{"most negative", {0x00, 0x00, 0x00, 0x80}},
		{"count cut", {5, 0}},
	};
	for (const FCase& Case : Cases)
	{
		bool bError = false;
		EXPECT_TRUE(Load<FString>(Bytes(Case.Data), bError).IsEmpty()) << Case.Label;
		EXPECT_TRUE(bError) << Case.Label;
	}
}

TEST(ArchiveTests, NamesTextsAndContainersRoundTrip)
{
	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	FName Name(TEXT("Door_3"));
	FText Text = FText::FromString(TEXT("Hello"));
	TArray<int32> Ints = {1, -2, 3};
	TArray<FString> Strings = {TEXT("x"), TEXT("")};
	TMap<FString, int32> Map = {{TEXT("one"), 1}, {TEXT("two"), 2}};
	TSet<FName> Set = {FName(TEXT("A")), FName(TEXT("B"))};
	TArray<uint8> Blob = {9, 8, 7};
	TPair<int32, FString> Pair(5, TEXT("five"));
	Writer << Name << Text << Ints << Strings << Map << Set << Blob << Pair;
	EXPECT_FALSE(Writer.IsError());

	FMemoryReader Reader(Data);
	FName LoadedName;
	FText LoadedText;
	TArray<int32> LoadedInts;
	TArray<FString> LoadedStrings;
	TMap<FString, int32> LoadedMap;
	TSet<FName> LoadedSet;
	TArray<uint8> LoadedBlob;
	TPair<int32, FString> LoadedPair;
	// Nothing in the stream names the values, so they must be read in the order they were written.
	Reader << LoadedName << LoadedText << LoadedInts << LoadedStrings << LoadedMap << LoadedSet << LoadedBlob << LoadedPair;
	EXPECT_FALSE(Reader.IsError());
	// Being exactly at the end shows that each read took as many bytes as its write produced.
	EXPECT_TRUE(Reader.AtEnd());
	EXPECT_EQ(LoadedName, Name);
	// A name's numeric suffix is stored one higher, since 0 stands for no suffix; "_3" therefore
	// gives 4.
	EXPECT_EQ(LoadedName.GetNumber(), 4);
	EXPECT_TRUE(LoadedText.ToString().Equals(TEXT("Hello")));
	EXPECT_EQ(LoadedInts, Ints);
	EXPECT_EQ(LoadedStrings, Strings);
	EXPECT_TRUE(LoadedMap == Map);
	// Includes checks one direction only, and the count rules out extra elements.
	EXPECT_TRUE(LoadedSet.Includes(Set) && LoadedSet.Num() == 2);
	EXPECT_EQ(LoadedBlob, Blob);
	EXPECT_EQ(LoadedPair, Pair);
}

TEST(ArchiveTests, ArrayCountsAreBoundedByTheRemainingBytes)
{
	struct FCase
	{
		const char* Label;
		std::initializer_list<uint8> Data;
	};
	// Each claims more elements than the bytes that follow can hold.
	const FCase Cases[] = {
		{"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}},
		{"one short", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
		{"negative", {0xFF, 0xFF, 0xFF, 0xFF}},
		{"truncated count", {1, 0}},
	};
	// The second case claims three int32 values, 12 bytes, with 8 left. The result must be empty,
	// without the two values that would have fitted.
	for (const FCase& Case : Cases)
	{
		bool bError = false;
		EXPECT_TRUE(Load<TArray<int32>>(Bytes(Case.Data), bError).IsEmpty()) << Case.Label;
		EXPECT_TRUE(bError) << Case.Label;
	}

	// Strings take at least their 4-byte count each.
	bool bError = false;
	// Three strings need at least 12 bytes for their counts, and only 8 follow.
	EXPECT_TRUE(Load<TArray<FString>>(Bytes({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), bError).IsEmpty());
	EXPECT_TRUE(bError);
	EXPECT_TRUE(Load<TArray<uint8>>(Bytes({0x00, 0x00, 0x00, 0x40, 1, 2}), bError).IsEmpty());
	EXPECT_TRUE(bError);
	using FIntMap = TMap<int32, int32>;
	// Two pairs of int32 need 16 bytes and 8 follow. The one pair that is complete must not be
	// kept.
	EXPECT_EQ(Load<FIntMap>(Bytes({2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}), bError).Num(), 0);
	EXPECT_TRUE(bError);

	// An exact fit loads.
	EXPECT_EQ(Load<TArray<int32>>(Bytes({1, 0, 0, 0, 7, 0, 0, 0}), bError).Num(), 1);
	EXPECT_FALSE(bError);
}

TEST(ArchiveTests, ByteArraysOverTheSizeLimitFailWithoutReading)
{
	// One byte array of length 3, followed by four more bytes, so the data does not end where the
	// array does.
	const TArray<uint8> Data = Bytes({3, 0, 0, 0, 7, 8, 9, 5, 0, 0, 0});
	struct FCase
	{
		int64 Limit;
		bool bLoads;
	};
	// 0 sets no limit; a limit equal to the length still loads.
	const FCase Cases[] = {{0, true}, {3, true}, {2, false}};
	for (const FCase& Case : Cases)
	{
		FMemoryReader Reader(Data);
		Reader.SetMaxSerializeSize(Case.Limit);
		TArray<uint8> Loaded;
		Reader << Loaded;
		EXPECT_EQ(Reader.IsError(), !Case.bLoads) << Case.Limit;
		EXPECT_EQ(Loaded.Num(), Case.bLoads ? 3 : 0) << Case.Limit;
		// Position 7 is the 4-byte count plus 3 bytes of content; position 4 is the count alone.
		EXPECT_EQ(Reader.Tell(), Case.bLoads ? 7 : 4) << "nothing past the count is read: " << Case.Limit;
	}
	// The limit counts bytes of byte arrays only.
	TArray<int32> Wider;
	// A single int32 takes four bytes, more than the limit of 1 set below, and must still load.
	TArray<uint8> Words = Bytes({1, 0, 0, 0, 7, 0, 0, 0});
	FMemoryReader WordReader(Words);
	WordReader.SetMaxSerializeSize(1);
	WordReader << Wider;
	EXPECT_FALSE(WordReader.IsError());
	EXPECT_EQ(Wider.Num(), 1);
}

TEST(ArchiveTests, ReaderOverrunZeroFillsAndFails)
{
	const TArray<uint8> Data = Bytes({1, 2});
	FMemoryReader Reader(Data);
	// Starts as -1 so that a zero can come only from the reader. With two of four bytes present,
	// the value must not be half filled.
	int32 Value = -1;
	Reader << Value;
	EXPECT_EQ(Value, 0);
	EXPECT_TRUE(Reader.IsError());
	// Once failed, every later read yields zeros.
	uint8 Byte = 5;
	Reader << Byte;
	EXPECT_EQ(Byte, 0);

	// A new reader is needed because the error of the first one persists.
	FMemoryReader Seeker(Data);
	Seeker.Seek(1);
	Seeker << Byte;
	EXPECT_EQ(Byte, 2);
	EXPECT_TRUE(Seeker.AtEnd());
	EXPECT_EQ(Seeker.Tell(), 2);
	EXPECT_EQ(Seeker.TotalSize(), 2);
}

// Each size of read that has its own copy: it takes exactly its bytes when they are there, and
// one byte short of them it fails, zero-fills and leaves the position.
TEST(ArchiveTests, ReadsOfEachSizeStopAtTheEnd)
{
	const TArray<uint8> Data = Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99});
	for (const int32 Size : {1, 2, 3, 4, 8})
	{
		FMemoryReader Whole(Data);
		// Places the read so that it ends exactly at the last byte.
		Whole.Seek(Data.Num() - Size);
		// 0xEE does not occur in Data, so a byte the reader did not touch can be recognised.
		uint8 Read[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
		Whole.Serialize(Read, Size);
		EXPECT_FALSE(Whole.IsError()) << Size;
		EXPECT_EQ(std::memcmp(Read, Data.GetData() + Data.Num() - Size, Size), 0) << Size;
		if (Size < 8)
		{
			EXPECT_EQ(Read[Size], 0xEE) << "nothing written past the read, size " << Size;
		}

		FMemoryReader Short(Data);
		// One position further on, Size - 1 bytes remain; for size 1 that is the very end. Read
		// still holds the bytes of the first pass, so the zeros checked below must come from the
		// failed read.
		Short.Seek(Data.Num() - Size + 1);
		Short.Serialize(Read, Size);
		EXPECT_TRUE(Short.IsError()) << Size;
		EXPECT_EQ(Short.Tell(), Data.Num() - Size + 1) << Size;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			EXPECT_EQ(Read[Index], 0) << Size << " byte " << Index;
		}
	}
}

TEST(ArchiveTests, WriterPositionsAndFlags)
{
	TArray<uint8> Data = Bytes({1, 2, 3, 4});
	{
		// By default a writer starts at position 0 and overwrites in place, keeping the bytes
		// after its last write.
		FMemoryWriter Overwrite(Data);
		uint8 Byte = 9;
		Overwrite << Byte;
		EXPECT_TRUE(Overwrite.IsSaving());
		EXPECT_FALSE(Overwrite.IsLoading());
	}
	EXPECT_EQ(Data, Bytes({9, 2, 3, 4}));
	{
		// The third argument starts the writer at the end of the existing data; the second marks
		// it persistent.
		FMemoryWriter Append(Data, true, true);
		uint8 Byte = 5;
		Append << Byte;
		EXPECT_TRUE(Append.IsPersistent());
		// A seek past the end leaves zeros behind.
		Append.Seek(8);
		// The write before ended at position 5, so positions 5 to 7 become the gap and this byte
		// lands at 8.
		Append << Byte;
	}
	EXPECT_EQ(Data, Bytes({9, 2, 3, 4, 5, 0, 0, 0, 5}));
	{
		// A write across the end overwrites what is there and appends the rest.
		FMemoryWriter Across(Data);
		// Data has 9 bytes. Four written from position 7 replace two and append two, which gives
		// 11.
		Across.Seek(7);
		uint32 Word = 0x04030201;
		Across << Word;
	}
	EXPECT_EQ(Data, Bytes({9, 2, 3, 4, 5, 0, 0, 1, 2, 3, 4}));

	// The buffer archive is its own byte array, so it can be counted and indexed directly.
	FBufferArchive Buffer;
	int32 Value = 0x01020304;
	Buffer << Value;
	EXPECT_EQ(Buffer.Num(), 4);
	EXPECT_EQ(Buffer[0], 4);

	FMemoryReader Reader(Data);
	EXPECT_FALSE(Reader.IsNetArchive());
	Reader.SetIsNetArchive(true);
	EXPECT_TRUE(Reader.IsNetArchive());
	Reader.SetError();
	EXPECT_TRUE(Reader.IsError());
	// The flag lasts until it is cleared explicitly.
	Reader.ClearError();
	EXPECT_FALSE(Reader.IsError());
}

TEST(ArchiveTests, WriterRefusesToGrowPastTwoGigabytes)
{
	// Collects log lines so that the refusal's message can be checked, along with the archive name
	// it carries.
	class FCapture : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }
		TArray<FString> Lines;
	} Capture;
	GLog->AddOutputDevice(&Capture);

	TArray<uint8> Data = Bytes({1, 2});
	FMemoryWriter Writer(Data, false, false, FName(TEXT("SaveBlob")));
	// Seeking allocates nothing. Four bytes from here would end 2 past the largest int32, so the
	// write must be refused before the array grows.
	Writer.Seek(MAX_int32 - 2);
	int32 Value = 5;
	Writer << Value;
	// Capture lives on the stack, so it is unregistered before the assertions: a failing ASSERT
	// returns at once and would leave the log with a dangling pointer.
	GLog->RemoveOutputDevice(&Capture);

	EXPECT_TRUE(Writer.IsError());
	EXPECT_TRUE(Writer.IsCriticalError());
	EXPECT_EQ(Data, Bytes({1, 2}));
	ASSERT_EQ(Capture.Lines.Num(), 1);
	EXPECT_TRUE(Capture.Lines[0].Equals(TEXT("FMemoryWriter does not support data larger than 2GB. Archive name: SaveBlob.")));
}

TEST(ArchiveTests, ByteSwappingReversesPrimitives)
{
	TArray<uint8> Data;
	FMemoryWriter Writer(Data);
	Writer.SetByteSwapping(true);
	uint32 Value = 0x01020304;
	Writer << Value;
	// The swap must not show in the caller's variable, even though the archive received it by
	// reference.
	EXPECT_EQ(Value, 0x01020304u);
	EXPECT_EQ(Data, Bytes({1, 2, 3, 4}));
	FMemoryReader Reader(Data);
	Reader.SetByteSwapping(true);
	uint32 Loaded = 0;
	Reader << Loaded;
	EXPECT_EQ(Loaded, 0x01020304u);

	// Arrays of primitives are swapped element by element, not copied as one block.
	TArray<uint8> ArrayData;
	FMemoryWriter ArrayWriter(ArrayData);
	ArrayWriter.SetByteSwapping(true);
	TArray<uint16> Shorts = {0x0102, 0x0304};
	ArrayWriter << Shorts;
	// The element count is swapped as well, giving 0, 0, 0, 2, and then each uint16 on its own.
	EXPECT_EQ(ArrayData, Bytes({0, 0, 0, 2, 1, 2, 3, 4}));
	FMemoryReader ArrayReader(ArrayData);
	ArrayReader.SetByteSwapping(true);
	TArray<uint16> LoadedShorts;
	ArrayReader << LoadedShorts;
	EXPECT_EQ(LoadedShorts, Shorts);
}
