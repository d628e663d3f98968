/*
 * Supports the generator's selection rules with pooled rule objects, shared attribute tests and
 * descriptions, and a filter over the selected rooms. A rule comes from the generator's pool for
 * its exact class: a pooled one is cleared and reused, otherwise a new one is made with the
 * generator as its outer, and either way it is listed as active. Filtering works on slot numbers
 * into the catalogue's named rooms, so a selection only makes sense with that catalogue.
 */
#include "RadudGenerationRules.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudRoomSelection.h"
#include "UObject/FieldIterator.h"
#include "UObject/UObjectArray.h"

URadudRule::URadudRule()
{
	// Rules are made on the generator thread and live on past the generation in captures; an
	// object still marked as async would be skipped by the collector's checks.
	ClearInternalFlags(EInternalObjectFlags::Async);
}

void URadudRule::Reset()
{
	// Inherited properties are cleared too, and each gets its type's empty value, not the class
	// default.
	for (TFieldIterator<FProperty> It(GetClass()); It; ++It)
	{
		It->ClearValue(It->ContainerPtrToValuePtr<void>(this));
	}
}

URadudRule* URadudRule::GetRadudRuleFromPool(UObject* WorldContextObject, UClass* Class)
{
	ARadudLevelGenActor* Generator = Cast<ARadudLevelGenActor>(WorldContextObject);
	if (Generator == nullptr || Class == nullptr || !Class->IsChildOf(URadudRule::StaticClass()))
	{
		// The pool is the generator's; without it there is no owner to return the rule to.
		return nullptr;
	}
	FRadudRulePool& Pool = Generator->RulesPool.FindOrAdd(Class);
	URadudRule* Rule = nullptr;
	if (Pool.PooledRadudRules.Num() == 0)
	{
		Rule = NewObject<URadudRule>(Generator, Class);
	}
	else
	{
		Rule = Pool.PooledRadudRules.Pop();
		Rule->Reset();
		Rule->bInRulePool = false;
	}
	Pool.ActiveRadudRules.Add(Rule);
	return Rule;
}

bool URadudRule::AttributeTest(const TMap<FName, FString>& Attributes, FName Name, const FString& Value, bool bMatchAlsoValue)
{
	const FString* Stored = Attributes.Find(Name);
	if (Stored == nullptr)
	{
		return false;
	}
	// Values compare without case, so Boss matches boss; without bMatchAlsoValue the name alone is
	// enough.
	return !bMatchAlsoValue || Stored->Equals(Value, ESearchCase::IgnoreCase);
}

FString URadudRule::AttributeDescription(const TCHAR* Label, FName Name, const FString& Value, bool bMatchAlsoValue, bool bExclude)
{
	if (bMatchAlsoValue)
	{
		return FString::Printf(TEXT("%s, name: '%s', value: '%s'%s"), Label, *Name.ToString(), *Value, ExcludeSuffix(bExclude));
	}
	return FString::Printf(TEXT("%s, name: '%s'%s"), Label, *Name.ToString(), ExcludeSuffix(bExclude));
}

const FLevelGenMapRoomInstance* URadudRule::FindPlacedRoom(const ULevelGenMap* Map, int32 RoomIndex)
{
	return Map && Map->Rooms.IsValidIndex(RoomIndex) ? &Map->Rooms[RoomIndex] : nullptr;
}

void URadudRule::FilterSelectedRooms(FRadudRoomSelection& Selected, const ULevelGenRoomInfos* RoomInfos, bool bExclude, TFunctionRef<bool(const ULevelGenRoomInfo&)> Test)
{
	if (RoomInfos == nullptr)
	{
		Selected.Empty();
		return;
	}
	const TArray<ULevelGenRoomInfo*>& Rooms = RoomInfos->GetNamedRooms();
	// With bExclude set, a room passing the test is removed and one failing it stays; a slot
	// outside the list is dropped either way.
	Selected.Filter([&](int32 Slot) { return Rooms.IsValidIndex(Slot) && Test(*Rooms[Slot]) != bExclude; });
}
