#include "Game/Progression/ShipLogFileReader.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonSerializer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace
{
	using FJson = nlohmann::json;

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

	class FShipLogSaxHandler
	{
	public:
		FShipLogSaxHandler(FShipLogFileReader::FSplitTierKey InSplitTierKey, TArray<FShipLogFileReader::FEntry>& InEntries)
			: SplitTierKey(InSplitTierKey)
			, Entries(InEntries)
		{
		}

		bool null() { return Wanted() ? AddValue(MakeShared<FJsonValueNull>()) : SkipScalar(); }
		bool boolean(bool Value) { return Wanted() ? AddValue(MakeShared<FJsonValueBoolean>(Value)) : SkipScalar(); }
		bool number_integer(FJson::number_integer_t Value) { return Wanted() ? AddValue(MakeShared<FJsonValueNumber>(static_cast<int64>(Value))) : SkipScalar(); }
		bool number_unsigned(FJson::number_unsigned_t Value) { return Wanted() ? AddValue(MakeShared<FJsonValueNumber>(static_cast<uint64>(Value))) : SkipScalar(); }
		bool number_float(FJson::number_float_t Value, const FJson::string_t&)
		{
			if (!std::isfinite(Value))
			{
				Error = TEXT("Number out of range");
				return false;
			}
			return Wanted() ? AddValue(MakeShared<FJsonValueNumber>(static_cast<double>(Value))) : SkipScalar();
		}
		bool string(FJson::string_t& Value) { return Wanted() ? AddValue(MakeShared<FJsonValueString>(FString(MoveTemp(Value)))) : SkipScalar(); }
		bool binary(FJson::binary_t&)
		{
			Error = TEXT("Binary values are not JSON");
			return false;
		}
		bool start_object(std::size_t) { return Open(true); }
		bool start_array(std::size_t) { return Open(false); }
		bool end_object() { return Close(); }
		bool end_array() { return Close(); }
		bool key(FJson::string_t& Key)
		{
			switch (Top())
			{
			case EContext::Root:
				bEntriesKey = FString(MoveTemp(Key)) == EntriesKey;
				break;
			case EContext::Entries:
				EntryKey = FString(MoveTemp(Key));
				break;
			case EContext::Entry:
				ClassifyEntryKey(FString(MoveTemp(Key)));
				break;
			case EContext::Build:
				Frames.Last().Key = FString(MoveTemp(Key));
				break;
			case EContext::Ignored:
				break;
			}
			return true;
		}
		bool parse_error(std::size_t Position, const std::string&, const nlohmann::detail::exception& Exception)
		{
			if (Error.IsEmpty())
			{
				Error = FString::Printf(TEXT("Invalid JSON at byte %d: %s"), static_cast<int32>(Position), Exception.what());
			}
			return false;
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

		void ClassifyEntryKey(const FString& Key)
		{
			CurrentSlot = ESlot::None;
			if (Key == GroupKey)
			{
				CurrentSlot = ESlot::Group;
			}
			else if (Key == NameKey)
			{
				CurrentSlot = ESlot::Name;
			}
			else if (Key == IndexKey)
			{
				CurrentSlot = ESlot::Index;
			}
			else if (Key == DuplicatesKey)
			{
				CurrentSlot = ESlot::Duplicates;
			}
			else if ((TierNumber = SplitTierKey(Key, TierField)) != 0)
			{
				CurrentSlot = ESlot::Tier;
			}
		}

		// Whether the value that starts now is one an entry keeps.
		bool Wanted() const { return Top() == EContext::Build || (Top() == EContext::Entry && CurrentSlot != ESlot::None); }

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

		// A member of "Entries" replaces an earlier one of the same key in its place.
		void BeginEntry(bool bObject)
		{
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
				return CurrentSlot != ESlot::None ? EContext::Build : EContext::Ignored;
			case EContext::Build:
				return EContext::Build;
			case EContext::Ignored:
				break;
			}
			return EContext::Ignored;
		}

		bool Open(bool bObject)
		{
			if (Contexts.Num() >= FJsonSerializer::MaxDepth)
			{
				Error = TEXT("JSON nested too deeply");
				return false;
			}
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
		TArray<FShipLogFileReader::FEntry>& Entries;
		TMap<FString, int32> EntryIndices;
		TArray<EContext> Contexts;
		TArray<FFrame> Frames;
		FString EntryKey;
		int32 CurrentEntry = 0;
		ESlot CurrentSlot = ESlot::None;
		int32 TierNumber = 0;
		int32 TierField = 0;
		bool bEntriesKey = false;
	};
}

bool FShipLogFileReader::Read(const FString& Text, FSplitTierKey SplitTierKey, TArray<FEntry>& OutEntries, FString& OutError)
{
	OutEntries.Reset();
	FShipLogSaxHandler Handler(SplitTierKey, OutEntries);
	const TCHAR* Begin = *Text;
	bool bParsed = false;
	try
	{
		bParsed = FJson::sax_parse(Begin, Begin + Text.Len(), &Handler, FJson::input_format_t::json, true, false);
	}
	catch (const std::exception& Exception)
	{
		Handler.Error = FString(Exception.what());
	}
	if (!bParsed || !Handler.bRootIsObject)
	{
		OutEntries.Reset();
		OutError = !bParsed ? (Handler.Error.IsEmpty() ? FString(TEXT("Invalid JSON")) : Handler.Error) : FString(TEXT("The root is not an object"));
		return false;
	}
	OutError.Reset();
	return true;
}
