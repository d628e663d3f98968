/*
 * Turns parsed loot JSON into checked table entries and offers the name lookups and the weighted
 * walk that go with them. Read goes over the items, ReadEntry over an item's biomes and ReadGroups
 * over a biome's groups; each level passes over a bad member and keeps its neighbours, so one
 * mistake in the content doesn't cost the whole table. FGroupNumbers collects the first fault of a
 * group while its numbers are read, and the group is judged once at the end.
 */
#include "Game/Loot/LootTable.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Biomes/BiomeTypes.h"
#include "UObject/Class.h"

#include <cfloat>

DEFINE_LOG_CATEGORY_STATIC(LogLootTable, Log, All);

namespace
{
	// The pointer is owned by the parent object, so it is valid only as long as the parsed table
	// lives. Absent, null and wrong-typed fields all come back as null.
	const FJsonObject* ObjectField(const FJsonObject& Object, const TCHAR* Name)
	{
		const TSharedPtr<FJsonValue> Field = Object.TryGetField(Name);
		return Field.IsValid() && Field->Type == EJson::Object && Field->AsObject().IsValid() ? Field->AsObject().Get() : nullptr;
	}

	// The numbers of one group, each checked against what a drop can use; the first value that is
	// not a number, not whole where it must be, or outside its range is the group's fault.
	class FGroupNumbers
	{
	public:
		explicit FGroupNumbers(const FJsonObject& InObject)
			: Object(InObject)
		{
		}

		int32 Integer(const TCHAR* Name, int32 Default, int32 Max)
		{
			// Starts from the default, so an absent field falls through to the final cast with it.
			// For a Max of 1000, 3 passes while 2.5, -1 and 1001 are faults. The range is checked
			// before the cast because converting a double that doesn't fit an int32 is undefined.
			double Number = Default;
			if (Read(Name, Number) && (Number != FMath::FloorToDouble(Number) || Number < 0.0 || Number > Max))
			{
				Fail(FString::Printf(TEXT("%s %g is not a whole number from 0 to %d"), Name, Number, Max));
				return Default;
			}
			return static_cast<int32>(Number);
		}

		float Float(const TCHAR* Name, float Default, float Max)
		{
			double Number = Default;
			// Finiteness is tested by itself because a NaN compares false with both bounds and
			// would slip through them.
			if (Read(Name, Number) && (!FMath::IsFinite(Number) || Number < 0.0 || Number > Max))
			{
				Fail(FString::Printf(TEXT("%s %g is outside 0 to %g"), Name, Number, Max));
				return Default;
			}
			return static_cast<float>(Number);
		}

		void Fail(const FString& InFault)
		{
			// Later faults are dropped: a group with a min_count of 2.5 and a weight of -1 reports
			// only min_count.
			if (Fault.IsEmpty())
			{
				Fault = InFault;
			}
		}

		FString Fault;

	private:
		// False for an absent field (its default stands); a field of another kind is a fault.
		bool Read(const TCHAR* Name, double& OutNumber)
		{
			const TSharedPtr<FJsonValue> Field = Object.TryGetField(Name);
			if (!Field.IsValid())
			{
				return false;
			}
			// The type is checked first because a JSON string such as "5" can also convert to a
			// number, and the table takes only real numbers.
			if (Field->Type != EJson::Number || !Field->TryGetNumber(OutNumber))
			{
				Fail(FString::Printf(TEXT("%s is not a number"), Name));
				return false;
			}
			return true;
		}

		// Only a reference, so the JSON object must outlive the reader.
		const FJsonObject& Object;
	};

	TSet<FName> TagField(const FJsonObject& Object, const TCHAR* Name)
	{
		// Anything but a list of non-empty strings is passed over without a warning. Repeated tags
		// collapse, also when they differ only in case, as FName ignores it.
		TSet<FName> Tags;
		const TSharedPtr<FJsonValue> Field = Object.TryGetField(Name);
		if (!Field.IsValid() || Field->Type != EJson::Array)
		{
			return Tags;
		}
		for (const TSharedPtr<FJsonValue>& Tag : Field->AsArray())
		{
			if (Tag.IsValid() && Tag->Type == EJson::String && !Tag->AsString().IsEmpty())
			{
				Tags.Add(FName(*Tag->AsString()));
			}
		}
		return Tags;
	}

	FLootBiomeGroups ReadGroups(const FJsonObject& Biome, const FString& EntryName, const FString& BiomeName)
	{
		FLootBiomeGroups Groups;
		const FJsonObject* GroupObjects = ObjectField(Biome, TEXT("groups"));
		if (GroupObjects == nullptr)
		{
			return Groups;
		}
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : GroupObjects->Values)
		{
			const FJsonObject* Object = Member.Value.IsValid() && Member.Value->Type == EJson::Object ? Member.Value->AsObject().Get() : nullptr;
			if (Object == nullptr)
			{
				continue;
			}
			FGroupNumbers Numbers(*Object);
			// All the numbers are read before the fault is looked at, so a single test covers the
			// five of them.
			const int32 MinCount = Numbers.Integer(TEXT("min_count"), 0, LootTable::MaxDropCount);
			const int32 MaxCount = Numbers.Integer(TEXT("max_count"), 0, LootTable::MaxDropCount);
			const float Weight = Numbers.Float(TEXT("weight"), 0.f, LootTable::MaxWeight);
			const float Probability = Numbers.Float(TEXT("probability"), 1.f, 1.f);
			const int32 ShopPrice = Numbers.Integer(TEXT("shop_price"), 0, LootTable::MaxShopPrice);
			if (!Numbers.Fault.IsEmpty())
			{
				UE_LOG(LogLootTable, Warning, TEXT("Loot.json: %s, %s, group %s: %s; the group is skipped"), *EntryName, *BiomeName, *Member.Key, *Numbers.Fault);
				continue;
			}
			// Comes before the group's name is checked, so a group without counts is dropped
			// silently even if its name is unknown.
			if (MinCount == 0 && MaxCount == 0)
			{
				continue;
			}
			// A min_count of 3 with no max_count leaves MaxCount at 0 and is kept without a
			// warning; only a max_count that is written out and too low is reported.
			if (MinCount > MaxCount && Object->HasField(TEXT("max_count")))
			{
				// Kept: an inverted range drops its minimum, which content may mean.
				UE_LOG(LogLootTable, Warning, TEXT("Loot.json: %s, %s, group %s: min_count %d is above max_count %d; it drops %d"), *EntryName, *BiomeName, *Member.Key,
					MinCount, MaxCount, MinCount);
			}
			const ECollectibleDropGroup DropGroup = LootTable::FindDropGroup(Member.Key);
			if (DropGroup == ECollectibleDropGroup::UNKNOWN)
			{
				UE_LOG(LogLootTable, Warning, TEXT("Loot.json: %s names drop group \"%s\", which does not exist; skipped"), *EntryName, *Member.Key);
				continue;
			}
			TSharedPtr<FLootTableGroup> Group = MakeShared<FLootTableGroup>();
			Group->Weight = Weight;
			Group->MinCount = MinCount;
			Group->MaxCount = MaxCount;
			Group->Probability = Probability;
			Group->ShopPrice = ShopPrice;
			Group->Tags = TagField(*Object, TEXT("tags"));
			Group->RequiredTags = TagField(*Object, TEXT("required_tags"));
			Group->IgnoredTags = TagField(*Object, TEXT("ignored_tags"));
			// Add replaces, so if two member names resolve to the same drop group the later one
			// stands.
			Groups.Add(DropGroup, Group);
		}
		return Groups;
	}

	TSharedPtr<FLootTableEntry> ReadEntry(const FString& Name, const FJsonObject& Object)
	{
		TSharedPtr<FLootTableEntry> Entry = MakeShared<FLootTableEntry>();
		Entry->Name = FName(*Name);
		// A slash marks an asset path. A short name such as "BP_Coin" leaves ClassPath null, which
		// tells the loot manager to find the class by name instead.
		if (Name.Contains(TEXT("/")))
		{
			// Only the game's own content: a path elsewhere would load engine or script classes.
			if (!Name.StartsWith(TEXT("/Game/")) || Name.Contains(TEXT("..")) || Name.Contains(TEXT("'")))
			{
				UE_LOG(LogLootTable, Warning, TEXT("Loot.json: item %s is not under /Game/; it never drops"), *Name);
			}
			else
			{
				Entry->ClassPath = FSoftClassPath(Name);
			}
		}
		const FJsonObject* Biomes = ObjectField(Object, TEXT("biomes"));
		if (Biomes == nullptr)
		{
			return Entry;
		}
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : Biomes->Values)
		{
			if (!LootTable::IsBiomeName(Member.Key))
			{
				UE_LOG(LogLootTable, Warning, TEXT("Loot.json: %s names biome \"%s\", which does not exist; skipped"), *Name, *Member.Key);
				continue;
			}
			const FJsonObject* Biome = Member.Value.IsValid() && Member.Value->Type == EJson::Object ? Member.Value->AsObject().Get() : nullptr;
			// A known biome whose value isn't an object still gets a record, just an empty one, so
			// it counts in Biomes.Num().
			Entry->Biomes.Add(FName(*Member.Key), Biome != nullptr ? ReadGroups(*Biome, Name, Member.Key) : FLootBiomeGroups());
		}
		return Entry;
	}
}

ECollectibleDropGroup LootTable::FindDropGroup(const FString& Name)
{
	const int64 Value = StaticEnum<ECollectibleDropGroup>()->GetValueByNameString(Name);
	// An unknown name yields -1, which the lower bound turns away along with 0; the upper bound
	// refuses COUNT itself and whatever lies past it.
	return Value > 0 && Value < static_cast<int64>(ECollectibleDropGroup::COUNT) ? static_cast<ECollectibleDropGroup>(Value) : ECollectibleDropGroup::UNKNOWN;
}

int32 LootTable::PickWeighted(TArrayView<const float> Weights, float R)
{
	for (int32 Index = 0; Index < Weights.Num(); ++Index)
	{
		// With weights 2, 3 and 5 and R at 4, the first step leaves 2, which the second weight
		// covers, so index 1 is returned. R at exactly 2 stops at index 0.
		if (!(R > Weights[Index]))
		{
			return Index;
		}
		R -= Weights[Index];
	}
	return Weights.Num() - 1;
}

bool LootTable::IsBiomeName(const FString& Name)
{
	// Compared with INDEX_NONE and not with 0, so an enumerator of value 0 is accepted as well.
	return Name == TEXT("Default") || StaticEnum<EBiome>()->GetValueByNameString(Name) != INDEX_NONE;
}

void LootTable::Read(const FJsonObject& Table, TMap<FName, TSharedPtr<FLootTableEntry>>& Entries)
{
	// Emptied before the first check, so a table without "entries" leaves nothing of an earlier
	// read behind.
	Entries.Reset();
	const FJsonObject* Items = ObjectField(Table, TEXT("entries"));
	if (Items == nullptr)
	{
		return;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : Items->Values)
	{
		const FJsonObject* Object = Member.Value.IsValid() && Member.Value->Type == EJson::Object ? Member.Value->AsObject().Get() : nullptr;
		// An empty key would turn into the None name, so it is passed over like a value that isn't
		// an object.
		if (Object != nullptr && !Member.Key.IsEmpty())
		{
			TSharedPtr<FLootTableEntry> Entry = ReadEntry(Member.Key, *Object);
			// Keyed by the entry's own name, so the map key and FLootTableEntry::Name agree.
			Entries.Add(Entry->Name, Entry);
		}
	}
}
