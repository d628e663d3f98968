/*
 * Stores an enum's entries as name and value pairs and answers look-ups between index, name, value
 * and metadata. Most queries first turn their input into an index and then read by index, so a
 * miss travels on as INDEX_NONE and ends as an empty result. Short names are a cache built on
 * demand under the link mutex and dropped by SetEnums.
 */
#include "UObject/Enum.h"

#include "UObject/Class.h"
#include "Private/ReflectionRegistry.h"

#include <mutex>

UEnum::UEnum(EInternalConstruct)
	: UField(InternalConstruct)
{
}

FString UEnum::GenerateEnumPrefix() const
{
	return GetName();
}

void UEnum::SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	Names = InNames;
	CppForm = InCppForm;
	// EntryMetaData runs parallel to Names: the same index means the same entry, so the two must
	// grow together, as they do for the added entry below.
	EntryMetaData.SetNum(Names.Num());
	if (bAddMaxKeyIfMissing && !ContainsExistingMax())
	{
		// Starting at -1 gives an empty enum a maximum entry of 0; entries 0 to 5 give 6.
		int64 MaxValue = -1;
		for (const TPair<FName, int64>& Entry : Names)
		{
			MaxValue = Entry.Value > MaxValue ? Entry.Value : MaxValue;
		}
		const FString Prefix = GenerateEnumPrefix();
		// EFoo gets "EFoo_MAX" in the regular form and "EFoo::EFoo_MAX" in the scoped ones.
		const FString MaxName = CppForm == ECppForm::Regular ? Prefix + TEXT("_MAX") : Prefix + TEXT("::") + Prefix + TEXT("_MAX");
		Names.Add(TPair<FName, int64>(FName(*MaxName), MaxValue + 1));
		EntryMetaData.AddDefaulted();
		EntryMetaData.Last().Add(FName(TEXT("Hidden")), FString());
	}
	std::lock_guard<std::recursive_mutex> Lock(UE::CoreUObject::Private::GetLinkMutex());
	ShortNames.Reset();
	bShortNamesBuilt.store(false, std::memory_order_release);
}

void UEnum::BuildShortNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(UE::CoreUObject::Private::GetLinkMutex());
	// Another thread may have built the list while this one waited for the lock; building again
	// would add every short name twice.
	if (bShortNamesBuilt.load(std::memory_order_relaxed))
	{
		return;
	}
	const FString Prefix = GetName() + TEXT("::");
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		const FString Full = Names[Index].Key.ToString();
		// Regular enums get no short names, and a name that is nothing but the prefix is skipped.
		if (CppForm != ECppForm::Regular && Full.Len() > Prefix.Len() && Full.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			ShortNames.Add(TPair<FName, int32>(FName(*Full.Mid(Prefix.Len())), Index));
		}
	}
	// Set last, with release order: a reader that sees true through its acquire load also sees the
	// finished list.
	bShortNamesBuilt.store(true, std::memory_order_release);
}

bool UEnum::ContainsExistingMax() const
{
	// Read into a buffer: every enum registered at start-up asks this of every entry.
	static constexpr TCHAR Max[] = TEXT("_MAX");
	constexpr uint32 MaxLength = UE_ARRAY_COUNT(Max) - 1;
	TCHAR Text[256];
	for (const TPair<FName, int64>& Entry : Names)
	{
		const uint32 Length = Entry.Key.ToString(Text, UE_ARRAY_COUNT(Text));
		// A length below the buffer size means the whole name fitted, so its last four characters
		// are compared, ignoring case. Longer names take the slower path through a string.
		const bool bEndsWithMax = Length < UE_ARRAY_COUNT(Text) ? Length >= MaxLength && FCString::Stricmp(Text + Length - MaxLength, Max) == 0
			: Entry.Key.ToString().EndsWith(Max);
		if (bEndsWithMax)
		{
			return true;
		}
	}
	return false;
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// A miss gives INDEX_NONE, which is -1 and could also be an entry's real value; callers that
	// must tell them apart should check the index first.
	return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// When entries share a value, the first one wins, so its name is the one reported.
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(FName InName) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key == InName)
		{
			return Index;
		}
	}
	// The short form ("Bar" for "EFoo::Bar") is accepted too.
	if (!bShortNamesBuilt.load(std::memory_order_acquire))
	{
		BuildShortNames();
	}
	for (const TPair<FName, int32>& Short : ShortNames)
	{
		if (Short.Key == InName)
		{
			return Short.Value;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByNameString(const FString& SearchString) const
{
	return GetIndexByName(FName(*SearchString));
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FString();
	}
	FString Name = Names[Index].Key.ToString();
	if (CppForm != ECppForm::Regular)
	{
		// "EFoo::Bar" has its colons at 4, so the text from 6 on, "Bar", is kept.
		const int32 Colons = Name.Find(TEXT("::"));
		if (Colons != INDEX_NONE)
		{
			Name = Name.Mid(Colons + 2);
		}
	}
	return Name;
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

int64 UEnum::GetValueByName(FName InName) const
{
	return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
	return GetValueByIndex(GetIndexByNameString(SearchString));
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FText();
	}
	// The "DisplayName" metadata wins; without it the short entry name is shown.
	const FString* Display = EntryMetaData.IsValidIndex(Index) ? EntryMetaData[Index].Find(FName(TEXT("DisplayName"))) : nullptr;
	return FText::FromString(Display ? *Display : GetNameStringByIndex(Index));
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetMetaDataByIndex(int32 Index, const TCHAR* Key) const
{
	const FString* Found = EntryMetaData.IsValidIndex(Index) ? EntryMetaData[Index].Find(FName(Key)) : nullptr;
	return Found ? *Found : FString();
}

bool UEnum::HasMetaDataByIndex(int32 Index, const TCHAR* Key) const
{
	return EntryMetaData.IsValidIndex(Index) && EntryMetaData[Index].Contains(FName(Key));
}

void UEnum::SetMetaDataByIndex(int32 Index, const TCHAR* Key, const FString& Value)
{
	if (EntryMetaData.IsValidIndex(Index))
	{
		EntryMetaData[Index].Add(FName(Key), Value);
	}
}

int64 UEnum::GetMaxEnumValue() const
{
	// Starts at 0, so an enum that is empty or has only negative values reports 0. An added "_MAX"
	// entry counts like any other.
	int64 MaxValue = 0;
	for (const TPair<FName, int64>& Entry : Names)
	{
		MaxValue = Entry.Value > MaxValue ? Entry.Value : MaxValue;
	}
	return MaxValue;
}

bool UEnum::IsValidEnumValue(int64 InValue) const
{
	return GetIndexByValue(InValue) != INDEX_NONE;
}

bool UEnum::IsValidEnumName(FName InName) const
{
	return GetIndexByName(InName) != INDEX_NONE;
}
