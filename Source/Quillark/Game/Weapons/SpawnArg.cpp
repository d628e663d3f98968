/*
 * Resolves a list of spawn arguments into concrete values: ranges become numbers, choices become
 * one of their children, and nested lists are resolved in turn. Each argument's name is split into
 * a bare name and an index, and the property found under the bare name decides whether numbers are
 * rounded. One fraction is drawn per list and shared by its random arguments, so they move
 * together, and the same seed and input give the same result.
 */
#include "Game/Weapons/SpawnArg.h"

#include "Game/Weapons/SpawnArgProperties.h"
#include "HAL/PlatformTime.h"
#include "UObject/ArrayProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/StructProperty.h"

#include <cmath>

using namespace SpawnArgProperties;

namespace
{
	bool IsIntegerNumber(const FProperty* Property)
	{
		const FNumericProperty* Numeric = Property != nullptr ? AsPlainNumber(Property) : nullptr;
		return Numeric != nullptr && Numeric->IsInteger();
	}

	// Values resolved for an int property, or for an indexed element of an int array, are rounded.
	bool IsIntegerTarget(const FProperty* Property, int32 Index)
	{
		if (IsIntegerNumber(Property))
		{
			return true;
		}
		// An int array counts only with an index, since a number can then go to a single element.
		const FArrayProperty* Array = CastField<FArrayProperty>(Property);
		return Index != INDEX_NONE && Array != nullptr && IsIntegerNumber(Array->Inner);
	}

	const UStruct* GetReferencedType(const FProperty* Property)
	{
		if (const FObjectProperty* Object = CastField<FObjectProperty>(Property))
		{
			return Object->PropertyClass;
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			return Struct->Struct;
		}
		return nullptr;
	}

	// The type nested arguments resolve against: the class an object property references, or, for
	// an indexed array, the class of its object elements or the struct of its struct elements.
	const UStruct* GetNestedType(const FProperty* Property, int32 Index)
	{
		// A struct property that is not an array element yields null here, so its nested numbers
		// are resolved without rounding.
		if (Property == nullptr)
		{
			return nullptr;
		}
		if (const FObjectProperty* Object = CastField<FObjectProperty>(Property))
		{
			return Object->PropertyClass;
		}
		const FArrayProperty* Array = CastField<FArrayProperty>(Property);
		return Array != nullptr && Index != INDEX_NONE ? GetReferencedType(Array->Inner) : nullptr;
	}
}

namespace
{
	int32 ParseSpawnArgIndexOfText(FName& Name)
	{
		const FString Text = Name.ToString();
		int32 Open = INDEX_NONE;
		int32 Close = INDEX_NONE;
		// Empty brackets or none leave the name whole. "Items[3]" gives "Items" and 3, while
		// "Items[x]" has no leading digit and gives "Items" and 0.
		if (!Text.FindChar(TEXT('['), Open) || !Text.FindLastChar(TEXT(']'), Close) || Close <= Open + 1)
		{
			return INDEX_NONE;
		}
		// Leading digits only, an optional '-' first; saturated so a long run of digits stays defined.
		int32 Position = Open + 1;
		const bool bNegative = Text[Position] == TEXT('-');
		Position += bNegative ? 1 : 0;
		int64 Magnitude = 0;
		for (; Position < Close && FChar::IsDigit(Text[Position]); ++Position)
		{
			// The cap is one above MAX_int32 so that a negative index can still reach MIN_int32;
			// the positive side is cut back below.
			Magnitude = FMath::Min<int64>(Magnitude * 10 + (Text[Position] - TEXT('0')), static_cast<int64>(MAX_int32) + 1);
		}
		const int64 Index = bNegative ? -Magnitude : FMath::Min<int64>(Magnitude, MAX_int32);
		Name = FName(*Text.Left(Open));
		return static_cast<int32>(FMath::Max<int64>(Index, MIN_int32));
	}

	// The last names parsed on this thread, by their hash: every spawn parses the same few dozen
	// argument names, and reading a name's text costs far more than the parse.
	struct FParsedSpawnArgName
	{
		FName Name;
		FName BareName;
		int32 Index = INDEX_NONE;
		// Tells an unused slot from one that holds the None name, which is also what a default
		// FName equals.
		bool bSet = false;
	};
	constexpr uint32 ParsedNameSlots = 128;
	thread_local FParsedSpawnArgName ParsedNames[ParsedNameSlots];
}

int32 ParseSpawnArgIndex(FName& Name)
{
	// Names that share a slot replace each other, which costs a new parse but gives no wrong
	// answer, because the full name is compared. Each thread has its own table, so no lock is
	// needed.
	FParsedSpawnArgName& Slot = ParsedNames[GetTypeHash(Name) % ParsedNameSlots];
	if (!Slot.bSet || Slot.Name != Name)
	{
		Slot.Name = Name;
		Slot.BareName = Name;
		Slot.Index = ParseSpawnArgIndexOfText(Slot.BareName);
		Slot.bSet = true;
	}
	Name = Slot.BareName;
	return Slot.Index;
}

// Returns the first match or null. Names are compared whole, so "Items" does not find "Items[3]",
// and the pointer lasts only until the array changes.
const FSpawnArg* FindSpawnArg(const TArray<FSpawnArg>& Args, FName Name)
{
	return Args.FindByPredicate([Name](const FSpawnArg& Arg) { return Arg.Name == Name; });
}

void ApplySpawnArgs(TArray<FSpawnArg>& Out, const TArray<FSpawnArg>& Source, const UStruct* TargetType)
{
	// The seed comes from the cycle counter, so results vary between calls; use
	// ApplySpawnArgsWithSeed where they must repeat.
	ApplySpawnArgsWithSeed(Out, Source, static_cast<uint32>(FPlatformTime::Cycles64()), TargetType);
}

void ApplySpawnArgsWithSeed(TArray<FSpawnArg>& Out, const TArray<FSpawnArg>& Source, uint32 Seed, const UStruct* TargetType)
{
	// Out must not be the same array as Source, which would be emptied before it is read. Each
	// argument adds at most one entry, so the space reserved here is enough.
	Out.Empty(Source.Num());
	const double Fraction = DrawSpawnArgFraction(Seed);
	const bool bTypeValid = IsValid(TargetType);
	for (const FSpawnArg& Arg : Source)
	{
		FName BareName = Arg.Name;
		const int32 Index = ParseSpawnArgIndex(BareName);
		// Without a valid type or a matching property nothing is rounded.
		const FProperty* Property = bTypeValid ? FindSpawnArgProperty(TargetType, BareName) : nullptr;
		const bool bRound = IsIntegerTarget(Property, Index);
		switch (Arg.Type)
		{
		case ESpawnArgType::RandomRange:
		{
			FSpawnArg& Resolved = Out.Add_GetRef(Arg);
			Resolved.Type = ESpawnArgType::Number;
			// A range of 2 to 5 with a fraction of 0.5 gives 3.5, which becomes 4 for an integer
			// target.
			Resolved.Value = Arg.Value + (Arg.MaxValue - Arg.Value) * Fraction;
			Resolved.Value = bRound ? std::round(Resolved.Value) : Resolved.Value;
			break;
		}
		case ESpawnArgType::RandomChoice:
			if (Arg.Children.Num() > 0)
			{
				// Three children with a fraction of 0.5 give 1.5, cut to index 1. The upper bound
				// keeps a fraction of 1 from indexing past the end. A choice without children adds
				// nothing.
				const int32 Choice = FMath::Min(static_cast<int32>(Fraction * Arg.Children.Num()), Arg.Children.Num() - 1);
				Out.Add(Arg.Children[Choice]);
			}
			break;
		case ESpawnArgType::Number:
		{
			FSpawnArg& Resolved = Out.Add_GetRef(Arg);
			Resolved.Value = bRound ? std::round(Arg.Value) : Arg.Value;
			break;
		}
		case ESpawnArgType::Nested:
		{
			FSpawnArg& Resolved = Out.Add_GetRef(Arg);
			Resolved.Children.Reset();
			// Seed + 1 gives the nested list its own draw. Sibling nested lists get the same seed
			// and therefore the same fraction.
			ApplySpawnArgsWithSeed(Resolved.Children, Arg.Children, Seed + 1, GetNestedType(Property, Index));
			break;
		}
		case ESpawnArgType::Bool:
		case ESpawnArgType::String:
		case ESpawnArgType::List:
			Out.Add(Arg);
			break;
		default:
			break;
		}
	}
}

bool FSpawnArg::operator==(const FSpawnArg& Other) const
{
	// Numbers must match exactly, and one that is not a number makes even a copy unequal. Children
	// are compared recursively and in order, so the same children in another order differ.
	return Name == Other.Name && Type == Other.Type && Value == Other.Value && MaxValue == Other.MaxValue
		&& StringValue.Equals(Other.StringValue, ESearchCase::CaseSensitive) && Children == Other.Children;
}
