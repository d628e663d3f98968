#include "Game/Progression/ShipLogFileReader.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonEventReader.h"
#include "Serialization/JsonSerializer.h"

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace
{
	// Compared as whole strings, as a document's map compares its keys.
	const FString EntriesKey(TEXT("Entries"));
	const FString GroupKey(TEXT("Group"));
	const FString NameKey(TEXT("Name"));
	const FString IndexKey(TEXT("Index"));
	const FString DuplicatesKey(TEXT("Dups"));

	// What the innermost open container is to the ship log.
	enum class EContext : uint8
	{
		Root,
		Entries,
		Entry,
		// An object of the members word: its members, each kept.
		Members,
		// A value an entry keeps, built whole.
		Build,
		// Read only so the text is checked as a document would be.
		Ignored
	};

	// Where an entry's member goes; None drops it.
	enum class ESlot : uint8
	{
		None,
		Group,
		Name,
		Index,
		Duplicates,
		Tier
	};

	// A key as a document's map compares it with a word: the same length, ASCII case ignored.
	bool SameKey(const std::string& Key, const FString& Word)
	{
		return static_cast<int32>(Key.size()) == Word.Len() && FCString::Stricmp(Key.c_str(), *Word) == 0;
	}

	// Texts found by their characters, case and all: "Fast" and "fast" are two texts.
	template <typename ValueType>
	struct FExactTextKeyFuncs : TDefaultMapKeyFuncs<std::string_view, ValueType, false>
	{
		static bool Matches(std::string_view A, std::string_view B) { return A == B; }
		static uint32 GetKeyHash(std::string_view Key) { return static_cast<uint32>(std::hash<std::string_view>{}(Key)); }
	};

	// A string value that shows the text it holds, so the value itself can be the key it is
	// found under.
	class FSharedStringValue : public FJsonValueString
	{
	public:
		explicit FSharedStringValue(FString&& InValue)
			: FJsonValueString(MoveTemp(InValue))
		{
		}

		std::string_view View() const { return Value.ToView(); }
	};

	// One value per distinct scalar: texts compare with their case, numbers by how the JSON
	// layer keeps them (integers exactly, others by their bits).
	class FSharedValues
	{
	public:
		const TSharedPtr<FJsonValue>& Null()
		{
			if (!NullValue.IsValid())
			{
				NullValue = MakeShared<FJsonValueNull>();
			}
			return NullValue;
		}
		const TSharedPtr<FJsonValue>& Boolean(bool bValue)
		{
			TSharedPtr<FJsonValue>& Value = bValue ? TrueValue : FalseValue;
			if (!Value.IsValid())
			{
				Value = MakeShared<FJsonValueBoolean>(bValue);
			}
			return Value;
		}
		const TSharedPtr<FJsonValue>& Integer(int64 Number) { return FindNumber(Integers, Number, Number); }
		const TSharedPtr<FJsonValue>& Unsigned(uint64 Number) { return FindNumber(Unsigneds, Number, Number); }
		const TSharedPtr<FJsonValue>& Float(double Number) { return FindNumber(Floats, std::bit_cast<uint64>(Number), Number); }
		const TSharedPtr<FJsonValue>& String(const std::string& Text)
		{
			if (const TSharedPtr<FJsonValue>* Found = Strings.Find(Text))
			{
				return *Found;
			}
			const TSharedRef<FSharedStringValue> Value = MakeShared<FSharedStringValue>(FString(Text));
			return Strings.Add(Value->View(), Value);
		}
		const TSharedPtr<FString>& Name(const std::string& Text)
		{
			if (const TSharedPtr<FString>* Found = Names.Find(Text))
			{
				return *Found;
			}
			const TSharedRef<FString> Name = MakeShared<FString>(Text);
			return Names.Add(Name->ToView(), Name);
		}

	private:
		template <typename KeyType, typename NumberType>
		static const TSharedPtr<FJsonValue>& FindNumber(TMap<KeyType, TSharedPtr<FJsonValue>>& Map, KeyType Key, NumberType Number)
		{
			TSharedPtr<FJsonValue>& Value = Map.FindOrAdd(Key);
			if (!Value.IsValid())
			{
				Value = MakeShared<FJsonValueNumber>(Number);
			}
			return Value;
		}

		TSharedPtr<FJsonValue> NullValue;
		TSharedPtr<FJsonValue> TrueValue;
		TSharedPtr<FJsonValue> FalseValue;
		TMap<int64, TSharedPtr<FJsonValue>> Integers;
		TMap<uint64, TSharedPtr<FJsonValue>> Unsigneds;
		TMap<uint64, TSharedPtr<FJsonValue>> Floats;
		// Keyed by the characters the value or name holds.
		TMap<std::string_view, TSharedPtr<FJsonValue>, FDefaultSetAllocator, FExactTextKeyFuncs<TSharedPtr<FJsonValue>>> Strings;
		TMap<std::string_view, TSharedPtr<FString>, FDefaultSetAllocator, FExactTextKeyFuncs<TSharedPtr<FString>>> Names;
	};

	// Two member names an object's map takes for one: the same hash and equal as its keys compare.
	bool SameMemberName(const FString& A, const FString& B)
	{
		return A == B && GetTypeHash(A) == GetTypeHash(B);
	}

	struct FMemberNameKeyFuncs : TDefaultMapKeyFuncs<const FString*, int32, false>
	{
		static bool Matches(const FString* A, const FString* B) { return SameMemberName(*A, *B); }
		static uint32 GetKeyHash(const FString* Key) { return GetTypeHash(*Key); }
	};

	// Objects of labelled values have a few members, searched in turn; a larger one gets an index.
	constexpr int32 LinearMembers = 16;

	class FShipLogSaxHandler final : public FJsonEventReader::IHandler
	{
	public:
		FShipLogSaxHandler(FShipLogFileReader::FSplitTierKey InSplitTierKey, int32 InMembersField, TArray<FShipLogFileReader::FEntry>& InEntries)
			: SplitTierKey(InSplitTierKey)
			, MembersField(InMembersField)
			, Entries(InEntries)
		{
		}

		bool OnNull() override { return Wanted() ? AddValue(Values.Null()) : SkipScalar(); }
		bool OnBoolean(bool Value) override { return Wanted() ? AddValue(Values.Boolean(Value)) : SkipScalar(); }
		bool OnInteger(int64 Value) override { return Wanted() ? AddValue(Values.Integer(Value)) : SkipScalar(); }
		bool OnUnsigned(uint64 Value) override { return Wanted() ? AddValue(Values.Unsigned(Value)) : SkipScalar(); }
		bool OnFloat(double Value) override
		{
			if (!std::isfinite(Value))
			{
				Error = TEXT("Number out of range");
				return false;
			}
			return Wanted() ? AddValue(Values.Float(Value)) : SkipScalar();
		}
		bool OnString(std::string& Value) override { return Wanted() ? AddValue(Values.String(Value)) : SkipScalar(); }
		bool OnBeginObject() override { return Open(true); }
		bool OnBeginArray() override { return Open(false); }
		bool OnEndObject() override { return Close(); }
		bool OnEndArray() override { return Close(); }
		// Copied, not taken: the library then keeps its buffer for the next token.
		bool OnKey(std::string& Key) override
		{
			switch (Top())
			{
			case EContext::Root:
				bEntriesKey = SameKey(Key, EntriesKey);
				break;
			case EContext::Entries:
				EntryKey = FString(Key);
				break;
			case EContext::Entry:
				ClassifyEntryKey(Key);
				break;
			case EContext::Members:
				MemberName = Values.Name(Key);
				break;
			case EContext::Build:
				Frames.Last().Key = FString(Key);
				break;
			case EContext::Ignored:
				break;
			}
			return true;
		}
		void OnFailure(int64 Position, const char* Why) override
		{
			if (Position < 0)
			{
				Error = FString(Why);
			}
			else if (Error.IsEmpty())
			{
				Error = FString::Printf(TEXT("Invalid JSON at byte %d: %s"), static_cast<int32>(Position), Why);
			}
		}

		bool bRootIsObject = false;
		FString Error;

	private:
		// A container an entry keeps, while it is read: an object (with the key of the member
		// being read) or, without one, an array.
		struct FFrame
		{
			FString Key;
			TSharedPtr<FJsonObject> Object;
			TArray<TSharedPtr<FJsonValue>> Elements;
		};

		EContext Top() const { return Contexts.IsEmpty() ? EContext::Ignored : Contexts.Last(); }

		// Most keys of an entry are its tiers' and end in their number; the entry's own end in none.
		void ClassifyEntryKey(const std::string& Key)
		{
			CurrentSlot = ESlot::None;
			if (!Key.empty() && FChar::IsDigit(Key.back()))
			{
				TierNumber = SplitTierKey(Key, TierField);
				CurrentSlot = TierNumber != 0 ? ESlot::Tier : ESlot::None;
			}
			else if (SameKey(Key, GroupKey))
			{
				CurrentSlot = ESlot::Group;
			}
			else if (SameKey(Key, NameKey))
			{
				CurrentSlot = ESlot::Name;
			}
			else if (SameKey(Key, IndexKey))
			{
				CurrentSlot = ESlot::Index;
			}
			else if (SameKey(Key, DuplicatesKey))
			{
				CurrentSlot = ESlot::Duplicates;
			}
		}

		// Whether the value that starts now is one an entry keeps.
		bool Wanted() const
		{
			const EContext Context = Top();
			return Context == EContext::Build || Context == EContext::Members || (Context == EContext::Entry && CurrentSlot != ESlot::None);
		}

		// A scalar nothing keeps: it still ends an earlier "Entries" or takes a member's place.
		bool SkipScalar()
		{
			if (Contexts.IsEmpty())
			{
				return true;
			}
			if (Top() == EContext::Root && bEntriesKey)
			{
				ForgetEntries();
			}
			else if (Top() == EContext::Entries)
			{
				BeginEntry(false);
			}
			return true;
		}

		// The last "Entries" is the one read.
		void ForgetEntries()
		{
			Entries.Reset();
			EntryIndices.Reset();
		}

		// Into the container being built, or the current entry's slot.
		bool AddValue(TSharedPtr<FJsonValue> Value)
		{
			if (Top() == EContext::Entry)
			{
				Keep(MoveTemp(Value));
				return true;
			}
			if (Top() == EContext::Members)
			{
				AddMember(MoveTemp(Value));
				return true;
			}
			FFrame& Frame = Frames.Last();
			if (!Frame.Object.IsValid())
			{
				Frame.Elements.Add(MoveTemp(Value));
				return true;
			}
			// A repeated key replaces the value in its first place, as a parsed object does.
			Frame.Object->Values.Add(MoveTemp(Frame.Key), MoveTemp(Value));
			return true;
		}

		void Keep(TSharedPtr<FJsonValue> Value)
		{
			FShipLogFileReader::FEntry& Entry = Entries[CurrentEntry];
			switch (CurrentSlot)
			{
			case ESlot::Group: Entry.Group = MoveTemp(Value); break;
			case ESlot::Name: Entry.Name = MoveTemp(Value); break;
			case ESlot::Index: Entry.Index = MoveTemp(Value); break;
			case ESlot::Duplicates: Entry.Duplicates = MoveTemp(Value); break;
			case ESlot::Tier: Entry.Tiers.Add({TierNumber, TierField, MoveTemp(Value)}); break;
			case ESlot::None: break;
			}
		}

		void BeginMembers()
		{
			FShipLogFileReader::FTierValue& Tier = Entries[CurrentEntry].Tiers.AddDefaulted_GetRef();
			Tier.Number = TierNumber;
			Tier.Field = TierField;
			Tier.bMembers = true;
			MemberIndex.Reset();
		}

		int32 FindMember(const TArray<FShipLogFileReader::FMember>& Members, const FString& Name) const
		{
			if (Members.Num() > LinearMembers)
			{
				const int32* Found = MemberIndex.Find(&Name);
				return Found != nullptr ? *Found : INDEX_NONE;
			}
			return Members.IndexOfByPredicate([&Name](const FShipLogFileReader::FMember& Member) { return SameMemberName(*Member.Key, Name); });
		}

		// As an object's map keeps them: a repeated name takes the first one's place, with its
		// own spelling and value.
		void AddMember(TSharedPtr<FJsonValue> Value)
		{
			TArray<FShipLogFileReader::FMember>& Members = Entries[CurrentEntry].Tiers.Last().Members;
			const int32 Same = FindMember(Members, *MemberName);
			if (Same != INDEX_NONE)
			{
				Members[Same] = {MemberName, MoveTemp(Value)};
				if (Members.Num() > LinearMembers)
				{
					MemberIndex.Add(MemberName.Get(), Same);
				}
				return;
			}
			if (Members.Num() == LinearMembers)
			{
				for (int32 Index = 0; Index < Members.Num(); ++Index)
				{
					MemberIndex.Add(Members[Index].Key.Get(), Index);
				}
			}
			if (Members.Num() >= LinearMembers)
			{
				MemberIndex.Add(MemberName.Get(), Members.Num());
			}
			Members.Add({MemberName, MoveTemp(Value)});
		}

		// A member of "Entries" replaces an earlier one of the same key in its place.
		void BeginEntry(bool bObject)
		{
			if (Entries.IsValidIndex(CurrentEntry))
			{
				LastTierCount = FMath::Max(LastTierCount, Entries[CurrentEntry].Tiers.Num());
			}
			int32& Index = EntryIndices.FindOrAdd(EntryKey, Entries.Num());
			if (Index == Entries.Num())
			{
				Entries.AddDefaulted();
			}
			else
			{
				Entries[Index] = FShipLogFileReader::FEntry();
			}
			Entries[Index].Key = EntryKey;
			Entries[Index].bObject = bObject;
			// Entries of one file mostly have as many tier keys as the one before.
			Entries[Index].Tiers.Reserve(LastTierCount);
			CurrentEntry = Index;
		}

		EContext ChildContext(bool bObject)
		{
			if (Contexts.IsEmpty())
			{
				bRootIsObject = bObject;
				return bObject ? EContext::Root : EContext::Ignored;
			}
			switch (Top())
			{
			case EContext::Root:
				if (bEntriesKey)
				{
					ForgetEntries();
					return bObject ? EContext::Entries : EContext::Ignored;
				}
				return EContext::Ignored;
			case EContext::Entries:
				BeginEntry(bObject);
				return bObject ? EContext::Entry : EContext::Ignored;
			case EContext::Entry:
				if (CurrentSlot == ESlot::Tier && TierField == MembersField && bObject)
				{
					BeginMembers();
					return EContext::Members;
				}
				return CurrentSlot != ESlot::None ? EContext::Build : EContext::Ignored;
			case EContext::Members:
			case EContext::Build:
				return EContext::Build;
			case EContext::Ignored:
				break;
			}
			return EContext::Ignored;
		}

		bool Open(bool bObject)
		{
			const EContext Child = ChildContext(bObject);
			Contexts.Add(Child);
			if (Child == EContext::Build)
			{
				FFrame& Frame = Frames.AddDefaulted_GetRef();
				if (bObject)
				{
					Frame.Object = MakeShared<FJsonObject>();
				}
			}
			return true;
		}

		bool Close()
		{
			const EContext Closed = Contexts.Pop();
			if (Closed != EContext::Build)
			{
				return true;
			}
			FFrame Frame = MoveTemp(Frames.Last());
			Frames.Pop();
			TSharedPtr<FJsonValue> Value = Frame.Object.IsValid() ? TSharedPtr<FJsonValue>(MakeShared<FJsonValueObject>(Frame.Object))
																	: TSharedPtr<FJsonValue>(MakeShared<FJsonValueArray>(MoveTemp(Frame.Elements)));
			return AddValue(MoveTemp(Value));
		}

		FShipLogFileReader::FSplitTierKey SplitTierKey;
		int32 MembersField = INDEX_NONE;
		FSharedValues Values;
		TArray<FShipLogFileReader::FEntry>& Entries;
		TMap<FString, int32> EntryIndices;
		TArray<EContext> Contexts;
		TArray<FFrame> Frames;
		FString EntryKey;
		TSharedPtr<FString> MemberName;
		TMap<const FString*, int32, FDefaultSetAllocator, FMemberNameKeyFuncs> MemberIndex;
		int32 CurrentEntry = INDEX_NONE;
		int32 LastTierCount = 0;
		ESlot CurrentSlot = ESlot::None;
		int32 TierNumber = 0;
		int32 TierField = 0;
		bool bEntriesKey = false;
	};
}

bool FShipLogFileReader::Read(const FString& Text, FSplitTierKey SplitTierKey, int32 MembersField, TArray<FEntry>& OutEntries, FString& OutError)
{
	OutEntries.Reset();
	FShipLogSaxHandler Handler(SplitTierKey, MembersField, OutEntries);
	FJsonEventReader::FLimits Limits;
	Limits.MaxDepth = FJsonSerializer::MaxDepth;
	const bool bParsed = FJsonEventReader::Read(Text, Handler, Limits);
	if (!bParsed || !Handler.bRootIsObject)
	{
		OutEntries.Reset();
		OutError = !bParsed ? (Handler.Error.IsEmpty() ? FString(TEXT("Invalid JSON")) : Handler.Error) : FString(TEXT("The root is not an object"));
		return false;
	}
	OutError.Reset();
	return true;
}
