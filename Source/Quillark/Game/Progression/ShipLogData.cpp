/*
 * Turns the ship log's JSON into entry objects and answers lookups by id and by group. The file's
 * text goes through the file reader and an already parsed tree through FieldsOf; both yield the
 * same field records, which one FEntryBuilder per load turns into entries, tiers and label pairs.
 * The builder writes straight into the log's Entries map, where an entry can stand under several
 * ids. Queries walk that map and, when a count is asked for, check each entry's record.
 */
#include "Game/Progression/ShipLogData.h"

#include "BrenholtUtil.h"
#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "Game/Progression/ShipLogEntry.h"
#include "Game/Progression/ShipLogFileReader.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "PersistentThingStatistics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

namespace
{
	const TCHAR* const LogFileName = TEXT("LogEntries.json");
	constexpr int32 MaxTierNumber = 99;

	// The words of a tier's keys, each followed by the tier's number; each begins with a capital.
	enum class ETierField : uint8
	{
		Tier,
		Desc,
		AdditionalText,
		Voice,
		Duration,
		StringData,
		StaticMesh,
		Texture,
		LocalizedKeyValues,
		Count
	};
	// Indexed by ETierField, so the order must match the enum; the assertion below checks only the
	// number of words.
	constexpr std::string_view TierFieldWords[] = {TEXT("Tier"), TEXT("Desc"), TEXT("AdditionalText"), TEXT("Voice"), TEXT("Duration"), TEXT("StringData"),
		TEXT("StaticMesh"), TEXT("Texture"), TEXT("LocalizedKeyValues")};
	static_assert(UE_ARRAY_COUNT(TierFieldWords) == static_cast<int32>(ETierField::Count));

	// The tier number 1 to 99 a key ends in (decimal, no leading zero) and its word; 0 for any
	// other key.
	int32 SplitTierKey(std::string_view Key, ETierField& OutField)
	{
		const int32 Length = static_cast<int32>(Key.size());
		int32 Digits = 0;
		// Counting stops at three digits, which is enough to reject a key such as "Tier100". The
		// checks after it also reject "Tier0" and "Tier05" for their zero, and a key without a
		// number.
		while (Digits < 3 && Digits < Length && FChar::IsDigit(Key[Length - 1 - Digits]))
		{
			++Digits;
		}
		if (Digits == 0 || Digits > 2 || Key[Length - Digits] == TEXT('0'))
		{
			return 0;
		}
		// "Desc12" gives 1 * 10 + 2 = 12 and leaves a word length of 4.
		const int32 Number = Digits == 1 ? Key[Length - 1] - TEXT('0') : (Key[Length - 2] - TEXT('0')) * 10 + (Key[Length - 1] - TEXT('0'));
		const int32 WordLength = Length - Digits;
		for (int32 Field = 0; Field < static_cast<int32>(ETierField::Count); ++Field)
		{
			const std::string_view Word = TierFieldWords[Field];
			// Equal lengths are required first, which keeps both comparisons inside the two
			// strings and rules out a key made of digits alone. Case is ignored, so "desc3" counts
			// as "Desc3"; the exact comparison merely spares most well-formed keys the slower one.
			if (static_cast<int32>(Word.size()) == WordLength && FChar::ToUpper(Key[0]) == Word[0]
				&& (std::memcmp(Key.data(), Word.data(), WordLength) == 0 || FCString::Strnicmp(Key.data(), Word.data(), WordLength) == 0))
			{
				OutField = static_cast<ETierField>(Field);
				return Number;
			}
		}
		return 0;
	}

	// Gives the field as a plain integer, the form the file reader's callback takes. For a key
	// that is no tier key OutField is 0, the same as Tier, so callers must test the returned
	// number first.
	int32 SplitTierKeyField(std::string_view Key, int32& OutField)
	{
		ETierField Which = ETierField::Tier;
		const int32 Number = SplitTierKey(Key, Which);
		OutField = static_cast<int32>(Which);
		return Number;
	}

	// A Blueprint's asset name stands for its class.
	FName EntryIdOf(const FString& Key)
	{
		return FName(Key.StartsWith(TEXT("BP_"), ESearchCase::IgnoreCase) ? Key + TEXT("_C") : Key);
	}

	FString StringOf(const FJsonValue* Value)
	{
		FString Text;
		if (Value != nullptr)
		{
			Value->TryGetString(Text);
		}
		return Text;
	}

	// "Label_Weight" is looked up as "Weight"; a key with nothing after its last underscore, or
	// with none, as None.
	FName KeyNameOf(const FString& Key)
	{
		int32 Underscore = INDEX_NONE;
		return Key.FindLastChar(TEXT('_'), Underscore) && Underscore + 1 < Key.Len() ? FName(*Key.Mid(Underscore + 1)) : NAME_None;
	}

	// The members of an entry's object the log reads, as the file reader gives them.
	FShipLogFileReader::FEntry FieldsOf(const FString& Key, const FJsonObject& Object)
	{
		FShipLogFileReader::FEntry Fields;
		Fields.Key = Key;
		Fields.bObject = true;
		Fields.Group = Object.TryGetField(TEXT("Group"));
		Fields.Name = Object.TryGetField(TEXT("Name"));
		Fields.Index = Object.TryGetField(TEXT("Index"));
		Fields.Duplicates = Object.TryGetField(TEXT("Dups"));
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object.Values)
		{
			int32 Which = 0;
			const int32 Number = SplitTierKeyField(Field.Key.ToView(), Which);
			if (Number == 0)
			{
				continue;
			}
			FShipLogFileReader::FTierValue& Tier = Fields.Tiers.AddDefaulted_GetRef();
			Tier.Number = Number;
			Tier.Field = Which;
			const TSharedPtr<FJsonObject>* Members = nullptr;
			// Only an object is split into members. A LocalizedKeyValues of another kind is stored
			// as a plain value with bMembers unset, and PairsOf then gives no pairs for it.
			if (Which == static_cast<int32>(ETierField::LocalizedKeyValues) && Field.Value.IsValid() && Field.Value->TryGetObject(Members) && Members != nullptr
				&& Members->IsValid())
			{
				Tier.bMembers = true;
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Members)->Values)
				{
					Tier.Members.Add({MakeShared<FString>(Member.Key), Member.Value});
				}
			}
			else
			{
				Tier.Value = Field.Value;
			}
		}
		return Fields;
	}

	// The strings of an array whose every element reads as one; none otherwise.
	TArray<FString> StringsOf(const FJsonValue* Value)
	{
		TArray<FString> Strings;
		const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
		if (Value == nullptr || !Value->TryGetArray(Array) || Array == nullptr)
		{
			return Strings;
		}
		for (const TSharedPtr<FJsonValue>& Element : *Array)
		{
			FString Text;
			if (!Element.IsValid() || !Element->TryGetString(Text))
			{
				// One unreadable element drops the whole list: ["A", null] yields nothing, not
				// "A".
				return {};
			}
			Strings.Add(MoveTemp(Text));
		}
		return Strings;
	}

	/*
	 * Builds the entries of one load. Texts and paths are made once per value and labels once
	 * per member name: the file reader gives one value and one name string per distinct text,
	 * and a log repeats its labels, models and values from tier to tier and entry to entry. (A
	 * parsed tree's values are each their own, and each is built once.)
	 */
	class FEntryBuilder
	{
	public:
		explicit FEntryBuilder(UShipLogData& InLog)
			: Log(InLog)
		{
		}

		void Read(const FShipLogFileReader::FEntry& Fields);

	private:
		using FTierRow = std::array<const FShipLogFileReader::FTierValue*, static_cast<size_t>(ETierField::Count)>;

		void ReadTiers(UShipLogEntry& Entry, const TArray<FShipLogFileReader::FTierValue>& Values);
		FShipLogEntryTier MakeTier(int32 Number, const FTierRow& Fields);
		TArray<FShipLogTextPair> PairsOf(const FShipLogFileReader::FTierValue* Value);
		const FText& LocalizedOf(const FJsonValue* Value);
		const FSoftObjectPath& PathOf(const FJsonValue* Value);

		UShipLogData& Log;
		TMap<const FJsonValue*, FText> Texts;
		TMap<const FJsonValue*, FSoftObjectPath> Paths;
		// A member name's KeyName and Key; the value is each pair's own.
		TMap<const FString*, FShipLogTextPair> Labels;
		// The fields of each tier number an entry has, by the row RowOfNumber gives (-1: none).
		TArray<FTierRow> Rows;
		// Indexed directly by tier number, hence the extra element for the unused 0. There are at
		// most 99 rows, so a row index fits an int8.
		int8 RowOfNumber[MaxTierNumber + 1] = {};
	};

	// The result refers into the Texts map, whose elements can move when a later call adds one, so
	// callers copy it at once. PathOf follows the same rule for Paths.
	const FText& FEntryBuilder::LocalizedOf(const FJsonValue* Value)
	{
		if (Value == nullptr)
		{
			return FText::GetEmpty();
		}
		if (const FText* Built = Texts.Find(Value))
		{
			return *Built;
		}
		return Texts.Add(Value, FBrenholtUtil::LocalizeText(StringOf(Value), true));
	}

	// An asset path; null when the file gives none, without parsing an empty one.
	const FSoftObjectPath& FEntryBuilder::PathOf(const FJsonValue* Value)
	{
		static const FSoftObjectPath None;
		if (Value == nullptr)
		{
			return None;
		}
		if (const FSoftObjectPath* Built = Paths.Find(Value))
		{
			return *Built;
		}
		return Paths.Add(Value, FSoftObjectPath(StringOf(Value)));
	}

	TArray<FShipLogTextPair> FEntryBuilder::PairsOf(const FShipLogFileReader::FTierValue* Value)
	{
		TArray<FShipLogTextPair> Pairs;
		if (Value == nullptr || !Value->bMembers)
		{
			return Pairs;
		}
		Pairs.Reserve(Value->Members.Num());
		for (const FShipLogFileReader::FMember& Member : Value->Members)
		{
			const FString& Name = *Member.Key;
			const FShipLogTextPair* Label = Labels.Find(&Name);
			if (Label == nullptr)
			{
				Label = &Labels.Add(&Name, {KeyNameOf(Name), FBrenholtUtil::LocalizeText(Name, true), FText()});
			}
			Pairs.Add({Label->KeyName, Label->Key, LocalizedOf(Member.Value.Get())});
		}
		return Pairs;
	}

	// Number is the value the tier declares, which can differ from the number in its keys. A field
	// that is absent has a null slot in the row, and the lambda treats that like a null value, so
	// the tier gets an empty text or path.
	FShipLogEntryTier FEntryBuilder::MakeTier(int32 Number, const FTierRow& Fields)
	{
		const auto Field = [&Fields](ETierField Which) -> const FJsonValue* {
			const FShipLogFileReader::FTierValue* Value = Fields[static_cast<size_t>(Which)];
			return Value != nullptr ? Value->Value.Get() : nullptr;
		};
		FShipLogEntryTier Tier;
		Tier.Tier = Number;
		Tier.Description = LocalizedOf(Field(ETierField::Desc));
		Tier.AdditionalText = LocalizedOf(Field(ETierField::AdditionalText));
		Tier.Voice = PathOf(Field(ETierField::Voice));
		double Duration = 0.0;
		// A missing, non-numeric or non-finite duration leaves the tier's default in place.
		if (Field(ETierField::Duration) != nullptr && Field(ETierField::Duration)->TryGetNumber(Duration) && FMath::IsFinite(Duration))
		{
			Tier.Duration = static_cast<float>(Duration);
		}
		Tier.StringData = StringOf(Field(ETierField::StringData));
		Tier.StaticMesh = PathOf(Field(ETierField::StaticMesh));
		Tier.Texture = PathOf(Field(ETierField::Texture));
		Tier.LocalizedKeyValues = PairsOf(Fields[static_cast<size_t>(ETierField::LocalizedKeyValues)]);
		return Tier;
	}

	// The tiers in the order of their numbers, a key's last value kept.
	void FEntryBuilder::ReadTiers(UShipLogEntry& Entry, const TArray<FShipLogFileReader::FTierValue>& Values)
	{
		// Both tables are reused from entry to entry and must be cleared, or fields of the
		// previous entry would show up here. The rows hold pointers into Values and are valid only
		// during this call.
		std::fill(std::begin(RowOfNumber), std::end(RowOfNumber), static_cast<int8>(INDEX_NONE));
		Rows.Reset();
		for (const FShipLogFileReader::FTierValue& Value : Values)
		{
			// Rows are handed out in order of first appearance: with "Desc3" before "Tier1",
			// number 3 gets row 0 and number 1 row 1. The loop over the numbers below restores the
			// order.
			int8& Row = RowOfNumber[Value.Number];
			if (Row == INDEX_NONE)
			{
				Row = static_cast<int8>(Rows.Add(FTierRow{}));
			}
			Rows[Row][Value.Field] = &Value;
		}
		Entry.Tiers.Reserve(Rows.Num());
		for (int32 Number = 1; Number <= MaxTierNumber; ++Number)
		{
			if (RowOfNumber[Number] == INDEX_NONE)
			{
				continue;
			}
			const FTierRow& Fields = Rows[RowOfNumber[Number]];
			const FShipLogFileReader::FTierValue* TierField = Fields[static_cast<size_t>(ETierField::Tier)];
			const FJsonValue* Declared = TierField != nullptr ? TierField->Value.Get() : nullptr;
			int32 TierValue = 0;
			// A tier without a declaring "Tier" number is dropped with all its fields. The type is
			// tested because TryGetNumber also accepts numeric strings, so "2" in quotes declares
			// nothing. Order follows the key, not the value: "Tier1": 5 and "Tier2": 3 give tiers
			// 5, then 3.
			if (Declared != nullptr && Declared->Type == EJson::Number && Declared->TryGetNumber(TierValue))
			{
				Entry.Tiers.Add(MakeTier(TierValue, Fields));
			}
		}
	}

	void FEntryBuilder::Read(const FShipLogFileReader::FEntry& Fields)
	{
		const FName Id = EntryIdOf(Fields.Key);
		// An id already in the map, be it an entry's own or one claimed as a duplicate by an
		// earlier entry, causes this entry to be skipped entirely, its duplicates included.
		if (Id.IsNone() || Log.Entries.Contains(Id))
		{
			return;
		}
		UShipLogEntry* Entry = NewObject<UShipLogEntry>(&Log);
		Entry->Id = Id;
		Log.Entries.Add(Id, Entry);
		FString Text;
		if (Fields.Group.IsValid() && Fields.Group->TryGetString(Text))
		{
			Entry->Group = FName(*Text);
		}
		if (Fields.Name.IsValid() && Fields.Name->TryGetString(Text))
		{
			Entry->Name = LocalizedOf(Fields.Name.Get());
		}
		double Index = 0.0;
		if (Fields.Index.IsValid() && Fields.Index->TryGetNumber(Index) && FMath::IsFinite(Index))
		{
			// Clamped before the cast, since converting an out-of-range double to an integer is
			// undefined: 3e9 becomes 2147483647. Fractions are cut off, so 2.9 becomes 2.
			Entry->Index = static_cast<int32>(FMath::Clamp(Index, static_cast<double>(MIN_int32), static_cast<double>(MAX_int32)));
		}
		ReadTiers(*Entry, Fields.Tiers);
		for (const FString& Duplicate : StringsOf(Fields.Duplicates.Get()))
		{
			const FName DuplicateId = EntryIdOf(Duplicate);
			// The entry lists each duplicate it names, even one that is None or already taken;
			// only a free id is also mapped to it.
			Entry->Duplicates.Add(DuplicateId);
			if (!DuplicateId.IsNone() && !Log.Entries.Contains(DuplicateId))
			{
				Log.Entries.Add(DuplicateId, Entry);
			}
		}
	}
}

void UShipLogData::LoadLogEntries()
{
	if (bLoaded)
	{
		return;
	}
	bLoaded = true;
	const FString Path = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData"), LogFileName);
	// Checked before the text is loaded into memory. A missing file has size -1, passes this test
	// and is left to the load below.
	if (IFileManager::Get().FileSize(*Path) > MaxLogFileSize)
	{
		UE_LOG(LogTemp, Error, TEXT("RawData/%s: more than the %lld bytes a log file may have; the ship log stays empty"), LogFileName, (long long)MaxLogFileSize);
		return;
	}
	FString Text;
	if (UCorvainHelperLibrary::LoadJsonFileText(LogFileName, Text))
	{
		ReadLogText(Text);
	}
}

void UShipLogData::ReadLogEntries(const FJsonObject& Root)
{
	const TSharedPtr<FJsonObject>* Members = nullptr;
	if (!Root.TryGetObjectField(TEXT("Entries"), Members) || Members == nullptr || !Members->IsValid())
	{
		return;
	}
	// One builder serves all members, so a value met again is not localized twice. Members that
	// are not objects are passed over.
	FEntryBuilder Builder(*this);
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Members)->Values)
	{
		const TSharedPtr<FJsonObject>* Fields = nullptr;
		if (Member.Value.IsValid() && Member.Value->TryGetObject(Fields) && Fields != nullptr && Fields->IsValid())
		{
			Builder.Read(FieldsOf(Member.Key, **Fields));
		}
	}
}

bool UShipLogData::ReadLogText(const FString& Text)
{
	// Read is filled completely before the first entry is built, so a failed read leaves the log
	// unchanged. It also keeps the values and names alive while the builder uses their addresses
	// as map keys.
	TArray<FShipLogFileReader::FEntry> Read;
	FString Error;
	if (!FShipLogFileReader::Read(Text, &SplitTierKeyField, static_cast<int32>(ETierField::LocalizedKeyValues), Read, Error))
	{
		UE_LOG(LogTemp, Error, TEXT("RawData/%s: %s"), LogFileName, *Error);
		return false;
	}
	FEntryBuilder Builder(*this);
	for (const FShipLogFileReader::FEntry& Fields : Read)
	{
		if (Fields.bObject)
		{
			Builder.Read(Fields);
		}
	}
	return true;
}

// For a duplicate's id this returns the entry that claimed it, whose own Id is a different name.
UShipLogEntry* UShipLogData::FindEntry(const FName& Name) const
{
	UShipLogEntry* const* Found = Entries.Find(Name);
	return Found != nullptr ? *Found : nullptr;
}

void UShipLogData::GetGroupEntries(FName GroupName, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const
{
	TArray<FName> GroupNames;
	if (!GroupName.IsNone())
	{
		GroupNames.Add(GroupName);
	}
	GetMultipleGroupEntries(GroupNames, Count, bNoDuplicates, OutEntries);
}

void UShipLogData::GetMultipleGroupEntries(const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries) const
{
	// Cleared before the early return, so a caller never keeps results of an earlier query.
	OutEntries.Reset();
	if (Count >= 0 && UShipLogEntry::FindSaveGame(*this) == nullptr)
	{
		return;
	}
	TSet<FName> TakenIds;
	for (const TPair<FName, UShipLogEntry*>& Pair : Entries)
	{
		UShipLogEntry* Entry = Pair.Value;
		if (Entry == nullptr || (!GroupNames.IsEmpty() && !GroupNames.Contains(Entry->Group)))
		{
			continue;
		}
		const FPersistentThingStatistics* Record = Count >= 0 ? Entry->FindThingRecord() : nullptr;
		// A Count of 0 is not the same as a negative one: 0 still requires a record, while -1 also
		// keeps entries that have none. An entry mapped under its id and two duplicates is met
		// three times here and added three times unless bNoDuplicates is set.
		if ((Count >= 0 && (Record == nullptr || Record->Counter < Count)) || (bNoDuplicates && TakenIds.Contains(Entry->Id)))
		{
			continue;
		}
		TakenIds.Add(Entry->Id);
		OutEntries.Add(Entry);
	}
	// The sort hands the pointed-to entries to the predicate, which relies on the null check
	// above. Entries with equal Index keep the order in which the map gave them.
	OutEntries.StableSort([](const UShipLogEntry& A, const UShipLogEntry& B) { return A.Index < B.Index; });
}
