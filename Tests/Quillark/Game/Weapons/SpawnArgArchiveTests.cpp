// The saved form of spawn arguments: what is written reads back the same, and a damaged record
// fails its archive with nothing read instead of allocating or recursing without bound.
#include "Game/Weapons/SpawnArg.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace SpawnArgArchiveTests
{
	FSpawnArg MakeArg(const TCHAR* Name, ESpawnArgType Type, double Value = 0.0, double MaxValue = 0.0, const FString& String = FString())
	{
		FSpawnArg Arg;
		Arg.Name = FName(Name);
		Arg.Type = Type;
		Arg.Value = Value;
		Arg.MaxValue = MaxValue;
		Arg.StringValue = String;
		return Arg;
	}

	// A chain Levels deep, the root included.
	FSpawnArg MakeChain(int32 Levels)
	{
		// The root is level 1, so MakeChain(3) gives L1 holding L2 holding L3. Tip points into the
		// Children array of the level above, which gets no second element, so the pointer stays
		// valid while the chain grows.
		FSpawnArg Root = MakeArg(TEXT("L1"), ESpawnArgType::Nested);
		FSpawnArg* Tip = &Root;
		for (int32 Level = 2; Level <= Levels; ++Level)
		{
			Tip = &Tip->Children.Add_GetRef(MakeArg(*FString::Printf(TEXT("L%d"), Level), ESpawnArgType::Nested));
		}
		return Root;
	}

	// Args is taken by value because SerializeArray works in both directions and needs an array it
	// may change. The writer's error state is not passed on.
	TArray<uint8> Write(TArray<FSpawnArg> Args)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		FSpawnArg::SerializeArray(Writer, Args);
		return Bytes;
	}

	// Reads Bytes; true when the archive reports no error.
	bool Read(const TArray<uint8>& Bytes, TArray<FSpawnArg>& Out)
	{
		FMemoryReader Reader(Bytes);
		FSpawnArg::SerializeArray(Reader, Out);
		return !Reader.IsError();
	}
}

TEST(SpawnArgArchive, EveryKindNestedThreeLevelsReadsBackEqual)
{
	using namespace SpawnArgArchiveTests;
	FSpawnArg Slots = MakeArg(TEXT("UpgradeSlots[0]"), ESpawnArgType::Nested);
	Slots.Children.Add(MakeArg(TEXT("Slots"), ESpawnArgType::Number, 2));
	FSpawnArg Choice = MakeArg(TEXT("Damage"), ESpawnArgType::RandomChoice);
	Choice.Children = {MakeArg(TEXT("Damage"), ESpawnArgType::RandomRange, 1.5, 3.25), Slots};
	const TArray<FSpawnArg> Args = {Choice, MakeArg(TEXT("Names"), ESpawnArgType::String, 0, 0, TEXT("Größe")), MakeArg(TEXT("bFlag"), ESpawnArgType::Bool, 1),
		MakeChain(FSpawnArg::MaxNetDepth)};
	TArray<FSpawnArg> Read_;
	ASSERT_TRUE(Read(Write(Args), Read_));
	EXPECT_EQ(Read_, Args);
	// Starts with an entry so that an empty result proves the read cleared the array.
	TArray<FSpawnArg> Empty = {MakeArg(TEXT("Stale"), ESpawnArgType::Number)};
	ASSERT_TRUE(Read(Write({}), Empty));
	EXPECT_TRUE(Empty.IsEmpty()) << "reading replaces what the array held";
}

TEST(SpawnArgArchive, ADamagedRecordFailsWithNothingRead)
{
	using namespace SpawnArgArchiveTests;
	const TArray<uint8> Good = Write({MakeArg(TEXT("Damage"), ESpawnArgType::Number, 4)});
	// Count (4), name text (4 + "Damage\0" 7), then the type.
	constexpr int32 TypeOffset = 4 + 4 + 7;
	// Overwrites four bytes in a copy of the good record, leaving the rest intact, so a row
	// differs from it in one field. The copy goes through memcpy because the type sits at offset
	// 15, which is not aligned for an int32.
	auto WithInt = [&Good](int32 Offset, int32 Value) {
		TArray<uint8> Bytes = Good;
		std::memcpy(&Bytes[Offset], &Value, sizeof(Value));
		return Bytes;
	};
	TArray<FSpawnArg> TooMany;
	TooMany.Init(MakeArg(TEXT("A"), ESpawnArgType::Number), FSpawnArg::MaxNetArgs + 1);
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
	};
	// The first five rows damage the bytes of a good record. The last three pass arguments beyond
	// a limit through Write, which does not report a writer error, so what counts is that reading
	// the result fails.
	const TArray<FCase> Cases = {
		{TEXT("truncated in the last number"), TArray<uint8>(Good.GetData(), Good.Num() - 6)},
		{TEXT("a count beyond the bytes"), WithInt(0, 100000)},
		{TEXT("a negative count"), WithInt(0, -1)},
		{TEXT("an unknown kind"), WithInt(TypeOffset, 9)},
		{TEXT("a negative kind"), WithInt(TypeOffset, -3)},
		{TEXT("nested one level too deep"), Write({MakeChain(FSpawnArg::MaxNetDepth + 1)})},
		{TEXT("more arguments than an array may hold"), Write(TooMany)},
		{TEXT("a string value too long"), Write({MakeArg(TEXT("S"), ESpawnArgType::String, 0, 0, FString::ChrN(FSpawnArg::MaxArchiveStringLength + 1, TEXT('x')))})},
	};
	for (const FCase& Case : Cases)
	{
		// The stale entry tells an output that was cleared on failure from one that was left
		// alone.
		TArray<FSpawnArg> Out = {MakeArg(TEXT("Stale"), ESpawnArgType::Number)};
		EXPECT_FALSE(Read(Case.Bytes, Out)) << Case.Name;
		EXPECT_TRUE(Out.IsEmpty()) << Case.Name;
	}
}
