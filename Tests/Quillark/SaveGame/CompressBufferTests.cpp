/*
 * Tests a container around a zlib stream: a format byte of 1, the raw and the packed size as
 * big-endian 32-bit numbers, then the stream from offset 9. Helpers make repeatable input and
 * rewrite header fields, so that most of the refused containers are one valid container with a
 * single thing wrong. Other tests cut the container at every length, flip each of its bits,
 * exchange files with a Python script in both directions and lower the console variable that caps
 * the raw size.
 */
#include "CorvainHelperLibrary.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
	// The same seed gives the same bytes on every run, so a failure can be repeated. Repetitive
	// input cycles through 0 to 6 and packs well; the rest comes from a linear congruential
	// generator and hardly packs at all.
	TArray<uint8> MakeBytes(int32 Num, uint32 Seed, bool bRepetitive)
	{
		TArray<uint8> Bytes;
		Bytes.SetNumUninitialized(Num);
		uint32 State = Seed;
		for (int32 Index = 0; Index < Num; ++Index)
		{
			State = State * 196314165u + 907633515u;
			// The top byte is taken because the low bits of such a generator repeat after short
			// periods.
			Bytes[Index] = bRepetitive ? (uint8)(Index % 7) : (uint8)(State >> 24);
		}
		return Bytes;
	}

	// Each byte is widened before its shift, since a promoted signed int would have 0x80 and above
	// moved into its sign bit. The bytes 0, 0, 3, 232 give 3 * 256 + 232 = 1000. The caller makes
	// sure that four bytes follow the offset.
	uint32 ReadBigEndian(const TArray<uint8>& Bytes, int32 Offset)
	{
		return ((uint32)Bytes[Offset] << 24) | ((uint32)Bytes[Offset + 1] << 16) | ((uint32)Bytes[Offset + 2] << 8) | Bytes[Offset + 3];
	}

	void WriteBigEndian(TArray<uint8>& Bytes, int32 Offset, uint32 Value)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[Offset + Index] = (uint8)(Value >> (24 - 8 * Index));
		}
	}

	TArray<uint8> Compressed(const TArray<uint8>& In)
	{
		TArray<uint8> Out;
		// An ASSERT returns without a value and so cannot stand in a function that returns one.
		// After a failure the caller goes on with whatever Out holds.
		EXPECT_TRUE(UCorvainHelperLibrary::CompressBuffer(In, Out));
		return Out;
	}

	struct FRoundTripCase
	{
		// Becomes part of the test's name, so it must be unique in the suite and hold only letters
		// and digits.
		const char* Name;
		int32 Num;
		bool bRepetitive;
	};
}

class CompressBufferRoundTrip : public ::testing::TestWithParam<FRoundTripCase>
{
};

TEST_P(CompressBufferRoundTrip, UnpacksToExactlyTheInputWithAFaithfulHeader)
{
	const FRoundTripCase& Case = GetParam();
	const TArray<uint8> In = MakeBytes(Case.Num, 7, Case.bRepetitive);
	const TArray<uint8> Packed = Compressed(In);

	// Stops here if the header is incomplete, as the reads below index into it.
	ASSERT_GE(Packed.Num(), 9);
	EXPECT_EQ(Packed[0], 1);
	EXPECT_EQ(ReadBigEndian(Packed, 1), (uint32)In.Num());
	// The packed size counts the stream alone, without the nine header bytes.
	EXPECT_EQ(ReadBigEndian(Packed, 5), (uint32)(Packed.Num() - 9));

	TArray<uint8> Out;
	ASSERT_TRUE(UCorvainHelperLibrary::UncompressBuffer(Packed, Out));
	EXPECT_EQ(Out, In);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompressBufferRoundTrip,
	::testing::Values(FRoundTripCase{"Empty", 0, false}, FRoundTripCase{"OneByte", 1, false}, FRoundTripCase{"Random", 4096, false},
		FRoundTripCase{"Repetitive", 200000, true}, FRoundTripCase{"LargeRandom", 300000, false}),
	[](const ::testing::TestParamInfo<FRoundTripCase>& Info) { return std::string(Info.param.Name); });

TEST(CompressBuffer, EmptyInputIsAnEmptyZlibStream)
{
	const TArray<uint8> Packed = Compressed(TArray<uint8>());
	EXPECT_EQ(ReadBigEndian(Packed, 1), 0u);
	// An empty zlib stream: two header bytes, one empty final block, the Adler-32 of nothing.
	EXPECT_GT(ReadBigEndian(Packed, 5), 0u);
	// The stream's first byte comes right after the header, and its low four bits name the
	// compression method.
	EXPECT_EQ(Packed[9] & 0x0F, 8) << "deflate method";
}

TEST(CompressBuffer, ReplacesWhatTheOutputHeld)
{
	// Ten bytes pack into far fewer than the 100 already here, so anything left over would make
	// the array longer than its header says.
	TArray<uint8> Out = MakeBytes(100, 3, false);
	ASSERT_TRUE(UCorvainHelperLibrary::CompressBuffer(MakeBytes(10, 1, false), Out));
	EXPECT_EQ((int32)ReadBigEndian(Out, 5) + 9, Out.Num());
}

TEST(CompressBuffer, BytesAfterThePackedDataAreIgnored)
{
	const TArray<uint8> In = MakeBytes(500, 11, false);
	TArray<uint8> Packed = Compressed(In);
	// The header's packed size, not the array's length, decides where the stream ends.
	Packed.Append(MakeBytes(17, 5, false));
	TArray<uint8> Out;
	ASSERT_TRUE(UCorvainHelperLibrary::UncompressBuffer(Packed, Out));
	EXPECT_EQ(Out, In);
}

namespace
{
	struct FRejectCase
	{
		const char* Name;
		// A function and not finished bytes, so the container is built inside the test that uses
		// it and a failure to compress is reported there.
		TArray<uint8> (*Make)();
	};

	TArray<uint8> ValidContainer() { return Compressed(MakeBytes(1000, 9, false)); }
	TArray<uint8> EightBytes() { return {1, 0, 0, 0, 0, 0, 0, 0}; }
	// A complete header with both sizes 0. It is refused because even empty data packs to a stream
	// of some bytes.
	TArray<uint8> ExactlyNineBytes() { return {1, 0, 0, 0, 0, 0, 0, 0, 0}; }
	TArray<uint8> FormatTwo()
	{
		TArray<uint8> Bytes = ValidContainer();
		Bytes[0] = 2;
		return Bytes;
	}
	// Turns the raw size 1000 into 0x800003E8, which is negative when read as a signed 32-bit
	// number.
	TArray<uint8> RawSizeTopBit()
	{
		TArray<uint8> Bytes = ValidContainer();
		Bytes[1] |= 0x80;
		return Bytes;
	}
	TArray<uint8> PackedSizeTopBit()
	{
		TArray<uint8> Bytes = ValidContainer();
		Bytes[5] |= 0x80;
		return Bytes;
	}
	// The header now promises one byte more than the array holds.
	TArray<uint8> PackedSizeOneTooLarge()
	{
		TArray<uint8> Bytes = ValidContainer();
		WriteBigEndian(Bytes, 5, ReadBigEndian(Bytes, 5) + 1);
		return Bytes;
	}
	// The largest positive int32, so a check of the sign lets it through. Deflate expands by
	// little more than a thousand to one, so a stream of about 1000 bytes cannot come near it.
	TArray<uint8> RawSizeNoStreamCanReach()
	{
		TArray<uint8> Bytes = ValidContainer();
		WriteBigEndian(Bytes, 1, 0x7FFFFFFF);
		return Bytes;
	}
	TArray<uint8> RawSizeLargerThanTheStream()
	{
		TArray<uint8> Bytes = ValidContainer();
		WriteBigEndian(Bytes, 1, 1001);
		return Bytes;
	}
	// The stream holds 1000 bytes, one more than the header leaves room for.
	TArray<uint8> RawSizeSmallerThanTheStream()
	{
		TArray<uint8> Bytes = ValidContainer();
		WriteBigEndian(Bytes, 1, 999);
		return Bytes;
	}
	// The header is shortened along with the array, so the sizes agree and only the stream shows
	// the loss. The three bytes belong to the four of the closing Adler-32, so all the data is
	// there but its checksum is not.
	TArray<uint8> StreamCut()
	{
		TArray<uint8> Bytes = ValidContainer();
		const uint32 Packed = ReadBigEndian(Bytes, 5) - 3;
		WriteBigEndian(Bytes, 5, Packed);
		Bytes.SetNum(9 + (int32)Packed);
		return Bytes;
	}
	TArray<uint8> NotZlib()
	{
		// The sizes are consistent, with four packed bytes promised and present, so the refusal
		// has to come from the stream. The low four bits of 'a', 0x61, are 1 and not deflate's 8.
		TArray<uint8> Bytes = {1, 0, 0, 0, 4, 0, 0, 0, 4};
		Bytes.Append({'a', 'b', 'c', 'd'});
		return Bytes;
	}
}

class UncompressBufferRejects : public ::testing::TestWithParam<FRejectCase>
{
};

TEST_P(UncompressBufferRejects, BadContainer)
{
	TArray<uint8> Out;
	EXPECT_FALSE(UCorvainHelperLibrary::UncompressBuffer(GetParam().Make(), Out));
}

INSTANTIATE_TEST_SUITE_P(Inputs, UncompressBufferRejects,
	::testing::Values(FRejectCase{"Empty", [] { return TArray<uint8>(); }}, FRejectCase{"EightBytes", EightBytes},
		FRejectCase{"ExactlyNineBytes", ExactlyNineBytes}, FRejectCase{"FormatTwo", FormatTwo}, FRejectCase{"RawSizeTopBit", RawSizeTopBit},
		FRejectCase{"PackedSizeTopBit", PackedSizeTopBit}, FRejectCase{"PackedSizeOneTooLarge", PackedSizeOneTooLarge},
		FRejectCase{"RawSizeNoStreamCanReach", RawSizeNoStreamCanReach}, FRejectCase{"RawSizeLargerThanTheStream", RawSizeLargerThanTheStream},
		FRejectCase{"RawSizeSmallerThanTheStream", RawSizeSmallerThanTheStream}, FRejectCase{"StreamCut", StreamCut}, FRejectCase{"NotZlib", NotZlib}),
	[](const ::testing::TestParamInfo<FRejectCase>& Info) { return std::string(Info.param.Name); });

TEST(UncompressBuffer, EveryFailureLeavesTheOutputAlone)
{
	// Known bytes in the output make a partial write, a resize or a clearing on failure visible.
	const TArray<uint8> Before = MakeBytes(5, 2, false);
	for (TArray<uint8> (*Make)() : {EightBytes, FormatTwo, PackedSizeOneTooLarge, RawSizeNoStreamCanReach, RawSizeLargerThanTheStream, RawSizeSmallerThanTheStream, StreamCut, NotZlib})
	{
		TArray<uint8> Out = Before;
		EXPECT_FALSE(UCorvainHelperLibrary::UncompressBuffer(Make(), Out));
		EXPECT_EQ(Out, Before);
	}
}

TEST(UncompressBuffer, EveryTruncationFailsAndNoBitFlipIsMisread)
{
	const TArray<uint8> In = MakeBytes(300, 4, false);
	const TArray<uint8> Packed = Compressed(In);
	TArray<uint8> Out;
	// Stops one short of the full length, which would unpack.
	for (int32 Num = 0; Num < Packed.Num(); ++Num)
	{
		EXPECT_FALSE(UCorvainHelperLibrary::UncompressBuffer(TArray<uint8>(Packed.GetData(), Num), Out)) << "cut at " << Num;
	}
	// Random input is packed as a stored block, whose pad bits up to the next byte carry nothing:
	// flipping one of those must still give back exactly the input. Every other flip fails.
	int32 HarmlessFlips = 0;
	for (int32 Bit = 0; Bit < Packed.Num() * 8; ++Bit)
	{
		TArray<uint8> Flipped = Packed;
		Flipped[Bit / 8] ^= (uint8)(1u << (Bit % 8));
		Out.Reset();
		if (UCorvainHelperLibrary::UncompressBuffer(Flipped, Out))
		{
			++HarmlessFlips;
			EXPECT_EQ(Out, In) << "flipped bit " << Bit;
			// Bytes 0 to 8 are the container's header and 9 and 10 the zlib header, so the block
			// begins in byte 11. Its bit 0 marks the final block, bits 1 and 2 give the type, and
			// bits 3 to 7 are the padding.
			EXPECT_TRUE(Bit / 8 == 11 && Bit % 8 >= 3) << "flipped bit " << Bit << " is not a pad bit of the block header";
		}
	}
	// An upper bound, since 300 bytes fit in one stored block with five pad bits; a decoder that
	// refuses a changed pad bit passes as well.
	EXPECT_LE(HarmlessFlips, 5);
}

// The container is checked against Python's own zlib, an implementation we did not write.
class FCompressBufferOutsideCheckTest : public ::testing::Test
{
protected:
	// One set of files per process: every checkout on the machine runs this test, in parallel.
	static std::string TempPath(const char* Name)
	{
		return std::string(::testing::TempDir()) + "savegame_zlib_" + std::to_string(getpid()) + "_" + Name;
	}

	static void WriteFile(const std::string& Path, const TArray<uint8>& Bytes)
	{
		// The file is closed when the function returns, so the script started afterwards finds all
		// the bytes.
		std::ofstream File(Path, std::ios::binary);
		File.write((const char*)Bytes.GetData(), Bytes.Num());
	}

	static TArray<uint8> ReadFile(const std::string& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		// The extra parentheses keep this from being read as the declaration of a function.
		std::string Data((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
		return TArray<uint8>((const uint8*)Data.data(), (int32)Data.size());
	}

	// Runs after a failed ASSERT too. The list must name every file the tests below create;
	// removing one that a test did not make does no harm.
	virtual void TearDown() override
	{
		for (const char* Name : {"ours.bin", "ours.out", "python.in", "python.bin"})
		{
			std::remove(TempPath(Name).c_str());
		}
	}

	static int RunScript(const char* Mode, const std::string& In, const std::string& Out)
	{
		// The paths are quoted because they may hold spaces. The result is 0 when the script
		// succeeds.
		const std::string Command = std::string("python3 \"") + QUILLARK_SOURCE_DIR + "/Tests/Quillark/SaveGame/zlib_container.py\" " + Mode + " \"" + In + "\" \"" + Out + "\"";
		return std::system(Command.c_str());
	}
};

TEST_F(FCompressBufferOutsideCheckTest, PythonInflatesOurContainer)
{
	for (int32 Num : {0, 1, 5000, 100000})
	{
		// Of these sizes just 100000 is repetitive, so both packed and nearly incompressible data
		// reach the script.
		const TArray<uint8> In = MakeBytes(Num, 21, Num > 50000);
		WriteFile(TempPath("ours.bin"), Compressed(In));
		ASSERT_EQ(RunScript("unpack", TempPath("ours.bin"), TempPath("ours.out")), 0) << Num << " bytes";
		EXPECT_EQ(ReadFile(TempPath("ours.out")), In) << Num << " bytes";
	}
}

TEST_F(FCompressBufferOutsideCheckTest, WeAcceptAContainerMadeByPython)
{
	for (int32 Num : {0, 1, 5000, 100000})
	{
		const TArray<uint8> In = MakeBytes(Num, 33, Num > 50000);
		WriteFile(TempPath("python.in"), In);
		ASSERT_EQ(RunScript("pack", TempPath("python.in"), TempPath("python.bin")), 0);
		TArray<uint8> Out;
		ASSERT_TRUE(UCorvainHelperLibrary::UncompressBuffer(ReadFile(TempPath("python.bin")), Out)) << Num << " bytes";
		EXPECT_EQ(Out, In) << Num << " bytes";
	}
}

TEST(UncompressBuffer, ARawSizeAboveTheSettingIsRefused)
{
	IConsoleVariable* Cap = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.MaxUncompressedBufferSize"));
	ASSERT_NE(Cap, nullptr);
	EXPECT_EQ(Cap->GetInt(), 64 * 1024 * 1024);
	const TArray<uint8> In = MakeBytes(300, 4, false);
	const TArray<uint8> Packed = Compressed(In);
	TArray<uint8> Out;
	// One below the 300 raw bytes. The cap itself is still allowed, as the second call shows.
	Cap->Set(299);
	EXPECT_FALSE(UCorvainHelperLibrary::UncompressBuffer(Packed, Out));
	EXPECT_TRUE(Out.IsEmpty());
	Cap->Set(300);
	EXPECT_TRUE(UCorvainHelperLibrary::UncompressBuffer(Packed, Out));
	EXPECT_EQ(Out, In);
	// The variable is shared by the whole process, so later tests need the default back.
	Cap->Set(64 * 1024 * 1024);
}
