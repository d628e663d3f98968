// The server walks a class's settled list of the commands a connection may be sent instead of
// asking every command's condition each frame: the list must be exactly what the conditions give,
// and the bytes it keeps and compares for them must be laid out and compared exactly.
#include "NetTestActor.h"

#include "Net/RepLayout.h"
#include "Private/Net/NetBytes.h"
#include "Private/Net/NetValueKey.h"
#include "UObject/Property.h"

#include <cstring>

#include <gtest/gtest.h>

namespace
{
	struct FConnectionFlags
	{
		bool bNetInitial;
		bool bNetOwner;
		bool bNetSimulated;
	};

	TArray<uint16> AllowedByConditions(const FRepLayout& Layout, const FConnectionFlags& Flags)
	{
		TArray<uint16> Allowed;
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		for (int32 Index = 0; Index < Cmds.Num(); ++Index)
		{
			if (Cmds[Index].bEnabled && UE::Net::ConditionAllows(Cmds[Index].Condition, Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
			{
				Allowed.Add(static_cast<uint16>(Index));
			}
		}
		return Allowed;
	}

	bool IsAllowed(const FRepLayout& Layout, const FConnectionFlags& Flags, const TCHAR* PropertyName)
	{
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		for (const uint16 Index : Layout.GetAllowedCmds(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
		{
			if (Cmds[Index].Property->GetName() == PropertyName)
			{
				return true;
			}
		}
		return false;
	}
}

TEST(NetRepLayout, EachConnectionsListIsWhatTheConditionsAllow)
{
	const FRepLayout& Layout = FRepLayout::Get(ANetTestActor::StaticClass());
	for (int32 Bits = 0; Bits < 8; ++Bits)
	{
		const FConnectionFlags Flags{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
		EXPECT_EQ(Layout.GetAllowedCmds(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated), AllowedByConditions(Layout, Flags))
			<< "initial " << Flags.bNetInitial << ", owner " << Flags.bNetOwner << ", simulated " << Flags.bNetSimulated;
	}
}

TEST(NetRepLayout, ConditionedPropertiesGoOnlyToTheirConnections)
{
	struct FCase
	{
		const TCHAR* Property;
		FConnectionFlags Flags;
		bool bAllowed;
	};
	const FCase Cases[] = {
		{TEXT("Health"), {false, false, false}, true},
		{TEXT("Health"), {true, true, true}, true},
		{TEXT("OwnerOnlyValue"), {false, true, false}, true},
		{TEXT("OwnerOnlyValue"), {true, false, true}, false},
		{TEXT("SkipOwnerValue"), {false, false, true}, true},
		{TEXT("SkipOwnerValue"), {true, true, false}, false},
		{TEXT("SimulatedOnlyValue"), {false, false, true}, true},
		{TEXT("SimulatedOnlyValue"), {true, true, false}, false},
		{TEXT("InitialOnlyValue"), {true, false, false}, true},
		{TEXT("InitialOnlyValue"), {false, true, true}, false},
	};
	const FRepLayout& Layout = FRepLayout::Get(ANetTestActor::StaticClass());
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(IsAllowed(Layout, Case.Flags, Case.Property), Case.bAllowed)
			<< TCHAR_TO_UTF8(Case.Property) << ": initial " << Case.Flags.bNetInitial << ", owner " << Case.Flags.bNetOwner << ", simulated "
			<< Case.Flags.bNetSimulated;
	}
}

// The comparison walks the same commands as the list, in its order; a run merges only plain
// values that lie back to back in the object and in the kept bytes, or bits of one byte with one
// condition, which are always compared together.
TEST(NetRepLayout, EachConnectionsChecksCoverItsListInOrderAndMergeOnlyWhatCompareAsOne)
{
	const UClass* Classes[] = {ANetTestActor::StaticClass(), UNetTestComponent::StaticClass()};
	for (const UClass* Class : Classes)
	{
		const FRepLayout& Layout = FRepLayout::Get(Class);
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		for (int32 Bits = 0; Bits < 8; ++Bits)
		{
			const FConnectionFlags Flags{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
			TArray<uint16> Walked;
			for (const FRepCheck& Check : Layout.GetChecks(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
			{
				for (int32 Index = Check.Index; Index < Check.Index + FMath::Max<int32>(Check.NumPlain, 1); ++Index)
				{
					Walked.Add(static_cast<uint16>(Index));
				}
				if (Check.NumPlain == 0)
				{
					EXPECT_EQ(Cmds[Check.Index].PlainOffset, INDEX_NONE) << *Class->GetName() << " " << Check.Index;
					continue;
				}
				const FRepLayoutCmd& First = Cmds[Check.Index];
				EXPECT_EQ(Check.ValueOffset, First.ValueOffset);
				EXPECT_EQ(Check.PlainOffset, First.PlainOffset);
				int32 End = First.ValueOffset;
				for (int32 Index = Check.Index; Index < Check.Index + Check.NumPlain; ++Index)
				{
					const FRepLayoutCmd& Cmd = Cmds[Index];
					ASSERT_NE(Cmd.PlainOffset, INDEX_NONE) << *Class->GetName() << " " << Index;
					// Back to back in both, or the previous one's byte again under its condition.
					const bool bNext = Cmd.ValueOffset == End && Cmd.PlainOffset - First.PlainOffset == End - First.ValueOffset;
					const bool bSameByte = Index > Check.Index && Cmd.ValueOffset == Cmds[Index - 1].ValueOffset
						&& Cmd.ValueSize == Cmds[Index - 1].ValueSize && Cmd.Condition == Cmds[Index - 1].Condition;
					EXPECT_TRUE(Index == Check.Index || bNext || bSameByte) << *Class->GetName() << " " << Index;
					End = FMath::Max(End, Cmd.ValueOffset + Cmd.ValueSize);
				}
				EXPECT_EQ(Check.Size, End - First.ValueOffset) << *Class->GetName() << " " << Check.Index;
			}
			EXPECT_EQ(Walked, Layout.GetAllowedCmds(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated)) << *Class->GetName() << " " << Bits;
		}
	}
	// Both kinds of merge happen: the actor's numbers back to back, a component's two bits.
	const auto Merges = [](const UClass* Class, auto&& Predicate)
	{
		return FRepLayout::Get(Class).GetChecks(false, false, true).ContainsByPredicate(Predicate);
	};
	EXPECT_TRUE(Merges(ANetTestActor::StaticClass(), [](const FRepCheck& Check) { return Check.NumPlain > 1 && Check.Size >= 8; }));
	EXPECT_TRUE(Merges(UNetTestComponent::StaticClass(), [](const FRepCheck& Check) { return Check.NumPlain == 2 && Check.Size == 1; }));
}

// A channel keeps an object's plain values, its single references' keys and its other keys of
// one size together in one block: each has bytes of its own there. A step's mask holds exactly
// the bits of its commands, so whether they are all settled is read from the channel's mask.
TEST(NetRepLayout, EachKeptValueOrKeyHasBytesOfItsOwnAndEachStepTheBitsOfItsCommands)
{
	const UClass* Classes[] = {ANetTestActor::StaticClass(), UNetTestComponent::StaticClass()};
	int32 Kinds[3] = {0, 0, 0};
	for (const UClass* Class : Classes)
	{
		const FRepLayout& Layout = FRepLayout::Get(Class);
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		TArray<bool> Used;
		Used.Init(false, Layout.GetPlainSize());
		for (const FRepLayoutCmd& Cmd : Cmds)
		{
			const int32 Offsets[3] = {Cmd.PlainOffset, Cmd.RefKeyOffset, Cmd.KeyOffset};
			const int32 Sizes[3] = {Cmd.ValueSize, static_cast<int32>(sizeof(FNetRefKey)), Cmd.Key != nullptr ? Cmd.Key->GetFixedSize() : 0};
			for (int32 Kind = 0; Kind < 3; ++Kind)
			{
				if (Offsets[Kind] == INDEX_NONE)
				{
					continue;
				}
				++Kinds[Kind];
				ASSERT_GT(Sizes[Kind], 0) << *Cmd.Property->GetName();
				ASSERT_LE(Offsets[Kind] + Sizes[Kind], Used.Num()) << *Cmd.Property->GetName();
				for (int32 Byte = Offsets[Kind]; Byte < Offsets[Kind] + Sizes[Kind]; ++Byte)
				{
					EXPECT_FALSE(Used[Byte]) << *Cmd.Property->GetName() << " " << Byte;
					Used[Byte] = true;
				}
			}
		}
		for (int32 Bits = 0; Bits < 8; ++Bits)
		{
			for (const FRepCheck& Check : Layout.GetChecks((Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0))
			{
				uint64 Mask = 0;
				for (int32 Index = Check.Index; Index < Check.Index + FMath::Max<int32>(Check.NumPlain, 1); ++Index)
				{
					Mask = Index < 64 ? Mask | (uint64(1) << Index) : 0;
				}
				EXPECT_EQ(Check.CmdMask, Mask) << *Class->GetName() << " " << Check.Index;
				EXPECT_EQ(Check.bReference, Cmds[Check.Index].RefKeyOffset != INDEX_NONE) << *Class->GetName() << " " << Check.Index;
			}
		}
	}
	// Each kind is kept: numbers, the actor's partner, its link.
	EXPECT_GT(Kinds[0], 0);
	EXPECT_GT(Kinds[1], 0);
	EXPECT_GT(Kinds[2], 0);
}

// The server's inline compare of kept bytes answers as memcmp does for every size, wherever the
// one differing byte lies, and whatever the alignment.
TEST(NetBytes, SameBytesAgreesWithMemcmpForEverySizeAndPlaceOfADifference)
{
	uint8 First[80 + 3];
	uint8 Second[80 + 5];
	for (int32 Size = 1; Size <= 80; ++Size)
	{
		for (int32 Differs = -1; Differs < Size; ++Differs)
		{
			uint8* X = First + Size % 3;
			uint8* Y = Second + Size % 5;
			for (int32 Byte = 0; Byte < Size; ++Byte)
			{
				X[Byte] = Y[Byte] = static_cast<uint8>(Byte * 7 + Size);
			}
			if (Differs >= 0)
			{
				Y[Differs] ^= 0x10;
			}
			EXPECT_EQ(UE::Net::SameBytes(X, Y, Size), std::memcmp(X, Y, static_cast<size_t>(Size)) == 0) << Size << " " << Differs;
		}
	}
}
