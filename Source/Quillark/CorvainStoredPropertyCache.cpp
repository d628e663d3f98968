/*
 * Works out once for each type what storing its properties needs (names, encoded names, value
 * kinds, comparison steps, referenced classes) and hands the result out by reference. A request
 * goes from the instance's own short list to a memo of the thread and only then to the shared map
 * under its lock, where a missing entry is built. Entries are never freed, even when their type is
 * gone, which is what lets references leave the lock. Two further shared tables, under the same
 * lock, keep encoded names and names found by their text.
 */
#include "CorvainStoredPropertyCache.h"

#include "CorvainObjectWriter.h"
#include "UObject/ArrayProperty.h"
#include "UObject/BoolProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/MapProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/SetProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/WeakObjectProperty.h"
#include "UObject/InterfaceProperty.h"
#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"
#include "Templates/UniquePtr.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace
{
	// An empty array means that the name has no ready-made form. Callers must tell this from the
	// encoding of an empty text, which still has a length and a terminator.
	TArray<uint8> EncodeStoredName(const FString& Name)
	{
		TArray<uint8> Encoded;
		for (TCHAR C : Name)
		{
			if ((uint8)C >= 0x80 || C == 0)
			{
				return Encoded;
			}
		}
		// The length counts the terminating zero and is written lowest byte first. "Ammo" gives 5,
		// so the length bytes are 5, 0, 0, 0 and the whole takes 9 bytes; the zeroed buffer
		// supplies the terminator.
		const int32 Count = Name.Len() + 1;
		Encoded.SetNumZeroed(4 + Count);
		Encoded[0] = (uint8)Count;
		Encoded[1] = (uint8)(Count >> 8);
		Encoded[2] = (uint8)(Count >> 16);
		Encoded[3] = (uint8)(Count >> 24);
		std::memcpy(Encoded.GetData() + 4, *Name, (size_t)Name.Len());
		return Encoded;
	}

	// The numeric properties whose SerializeItem is `Ar << Value` of their own C++ type.
	bool IsRawNumber(const FProperty* Property)
	{
		// FByteProperty is left out, since it can carry an enum, and therefore ends up as Plain.
		return ExactCastField<FIntProperty>(Property) || ExactCastField<FFloatProperty>(Property) || ExactCastField<FDoubleProperty>(Property)
			|| ExactCastField<FInt8Property>(Property) || ExactCastField<FInt16Property>(Property) || ExactCastField<FInt64Property>(Property)
			|| ExactCastField<FUInt16Property>(Property) || ExactCastField<FUInt32Property>(Property) || ExactCastField<FUInt64Property>(Property);
	}

	// The casts are exact, so a derived property class never passes for its base and the order of
	// the tests does not matter. Whatever matches none of them, such as a string or a name, is
	// Plain.
	FCorvainStoredPropertyCache::EValueKind ClassifyStoredValue(const FProperty* Property)
	{
		using EValueKind = FCorvainStoredPropertyCache::EValueKind;
		if (ExactCastField<FClassProperty>(Property))
		{
			return EValueKind::Class;
		}
		if (ExactCastField<FObjectProperty>(Property))
		{
			return EValueKind::Object;
		}
		if (ExactCastField<FWeakObjectProperty>(Property))
		{
			return EValueKind::WeakObject;
		}
		if (ExactCastField<FArrayProperty>(Property))
		{
			return EValueKind::Array;
		}
		if (ExactCastField<FSetProperty>(Property))
		{
			return EValueKind::Set;
		}
		if (ExactCastField<FMapProperty>(Property))
		{
			return EValueKind::Map;
		}
		if (ExactCastField<FStructProperty>(Property))
		{
			return EValueKind::Struct;
		}
		if (ExactCastField<FBoolProperty>(Property))
		{
			return EValueKind::Bool;
		}
		if (IsRawNumber(Property))
		{
			return EValueKind::Raw;
		}
		return EValueKind::Plain;
	}

	// Looks through containers down to their elements, so an array of maps yields what its keys
	// and values refer to.
	void AddReferences(const FProperty* Property, FCorvainStoredPropertyCache::FEntry& Entry)
	{
		if (const FObjectPropertyBase* ObjectProperty = ExactCastField<FObjectProperty>(Property) ? static_cast<const FObjectPropertyBase*>(Property) : ExactCastField<FWeakObjectProperty>(Property))
		{
			if (ObjectProperty->PropertyClass)
			{
				Entry.ReferencedClasses.AddUnique(ObjectProperty->PropertyClass);
			}
		}
		else if (const FInterfaceProperty* InterfaceProperty = ExactCastField<FInterfaceProperty>(Property))
		{
			if (InterfaceProperty->InterfaceClass)
			{
				Entry.ReferencedClasses.AddUnique(InterfaceProperty->InterfaceClass);
			}
		}
		else if (const FArrayProperty* ArrayProperty = ExactCastField<FArrayProperty>(Property))
		{
			AddReferences(ArrayProperty->Inner, Entry);
		}
		else if (const FSetProperty* SetProperty = ExactCastField<FSetProperty>(Property))
		{
			AddReferences(SetProperty->ElementProp, Entry);
		}
		else if (const FMapProperty* MapProperty = ExactCastField<FMapProperty>(Property))
		{
			AddReferences(MapProperty->KeyProp, Entry);
			AddReferences(MapProperty->ValueProp, Entry);
		}
		else if (const FStructProperty* StructProperty = ExactCastField<FStructProperty>(Property))
		{
			// A struct is only noted, not entered: it may hold an array of its own type, and
			// following that here would never end. GetAllReferencedClasses walks these later with
			// a visited list.
			Entry.NestedStructs.AddUnique(StructProperty->Struct);
		}
	}

	void AddComparisonRuns(FCorvainStoredPropertyCache::FEntry& Entry)
	{
		// Short enough that a run holding one changed value costs little more to look through.
		constexpr int32 RunLength = 8;
		for (int32 First = 0; First < Entry.Properties.Num(); First += RunLength)
		{
			FCorvainStoredPropertyCache::FEntry::FComparisonRun& Run = Entry.ComparisonRuns.AddDefaulted_GetRef();
			Run.First = First;
			// End is exclusive and the last run may be short: 20 properties give 0 to 8, 8 to 16
			// and 16 to 20.
			Run.End = FMath::Min(First + RunLength, Entry.Properties.Num());
			for (int32 Index = Run.First; Index < Run.End; ++Index)
			{
				FCorvainValueComparison::AddSteps(Entry.Properties[Index], Entry.Properties[Index]->GetOffset_ForInternal(), Run.Steps);
			}
		}
	}

	TUniquePtr<FCorvainStoredPropertyCache::FEntry> MakeEntry(const UStruct* Struct)
	{
		TUniquePtr<FCorvainStoredPropertyCache::FEntry> Entry = MakeUnique<FCorvainStoredPropertyCache::FEntry>();
		// Lets a lookup tell this type from a later one created at the same address.
		Entry->Type = Struct;
		FCorvainObjectWriter::GetStoredProperties(Struct, Entry->Properties);
		Entry->Names.Reserve(Entry->Properties.Num());
		// Names, EncodedNames, Kinds and Comparisons grow in step with Properties, so one index
		// fits them all. Skipping a property here would shift the rest.
		for (const FProperty* Property : Entry->Properties)
		{
			Entry->Names.Add(Property->GetName());
			Entry->EncodedNames.Add(EncodeStoredName(Entry->Names.Last()));
			Entry->Kinds.Add(ClassifyStoredValue(Property));
			// Offset 0, because these steps start at the value itself. The runs use each
			// property's offset, as they start at the owner.
			FCorvainValueComparison::AddSteps(Property, 0, Entry->Comparisons.AddDefaulted_GetRef());
			AddReferences(Property, *Entry);
		}
		AddComparisonRuns(*Entry);
		return Entry;
	}

	// The transparent hash, together with equal_to<>, lets the map be searched with a string_view
	// without building a std::string. Text and key agree because the standard gives both the same
	// hash.
	struct FTextHash
	{
		using is_transparent = void;
		size_t operator()(std::string_view Text) const { return std::hash<std::string_view>()(Text); }
	};

	// Entries are kept for the process: types live as long as it does, and names are never
	// removed from the name table.
	struct FSharedEntries
	{
		FCriticalSection Lock;
		// Held by pointer, so an entry keeps its address when the map grows.
		TMap<const UStruct*, TUniquePtr<FCorvainStoredPropertyCache::FEntry>> Entries;
		// Entries of types that went, kept so that no thread's memo ever points at freed memory.
		TArray<TUniquePtr<FCorvainStoredPropertyCache::FEntry>> Retired;
		// By the name's comparison index and number; nodes never move, so the bytes stay put.
		std::unordered_map<uint64, TArray<uint8>> EncodedNames;
		std::unordered_map<std::string, FName, FTextHash, std::equal_to<>> NamesByText;
	};

	FSharedEntries& GetSharedEntries()
	{
		static FSharedEntries Shared;
		return Shared;
	}
}

const FCorvainStoredPropertyCache::FEntry& FCorvainStoredPropertyCache::GetShared(const UStruct* Struct)
{
	FSharedEntries& Shared = GetSharedEntries();
	FScopeLock Guard(&Shared.Lock);
	// Slot refers into the map, so nothing called before the return may add to Entries: growth
	// could move the slot.
	TUniquePtr<FEntry>& Slot = Shared.Entries.FindOrAdd(Struct);
	if (!Slot.IsValid() || Slot->Type.Get() != Struct)
	{
		if (Slot.IsValid())
		{
			Shared.Retired.Add(MoveTemp(Slot));
		}
		Slot = MakeEntry(Struct);
	}
	return *Slot;
}

// A repeated request on the same thread takes no lock; only a missing or outdated entry goes to
// GetShared.
const FCorvainStoredPropertyCache::FEntry& FCorvainStoredPropertyCache::GetForThread(const UStruct* Struct)
{
	static thread_local TMap<const UStruct*, const FEntry*> Memo;
	const FEntry*& Known = Memo.FindOrAdd(Struct);
	// A type destroyed and another made at its address no longer matches its entry.
	if (Known == nullptr || Known->Type.Get() != Struct)
	{
		Known = &GetShared(Struct);
	}
	return *Known;
}

const FCorvainStoredPropertyCache::FEntry& FCorvainStoredPropertyCache::Get(const UStruct* Struct)
{
	// A plain search suits the few types one instance meets. It goes by address alone, without the
	// check made in GetForThread, so an instance must not be used beyond the life of the types it
	// has seen.
	for (const TPair<const UStruct*, const FEntry*>& Known : Entries)
	{
		if (Known.Key == Struct)
		{
			return *Known.Value;
		}
	}
	const FEntry& Entry = GetForThread(Struct);
	Entries.Add({Struct, &Entry});
	return Entry;
}

// Gathers the classes referenced by the type and by all structs nested in it. This is done on
// first request, and the list never changes afterwards, so the reference can be read without the
// lock.
const TArray<const UClass*>& FCorvainStoredPropertyCache::GetAllReferencedClasses(const UStruct* Struct)
{
	const FEntry& Entry = Get(Struct);
	FSharedEntries& Shared = GetSharedEntries();
	FScopeLock Guard(&Shared.Lock);
	if (!Entry.bAllReferencedClassesReady)
	{
		TArray<const UStruct*> Visited{Struct};
		TArray<const FEntry*> Pending{&Entry};
		while (Pending.Num() > 0)
		{
			const FEntry* Next = Pending.Pop(false);
			for (const UClass* Class : Next->ReferencedClasses)
			{
				Entry.AllReferencedClasses.AddUnique(Class);
			}
			for (const UStruct* Nested : Next->NestedStructs)
			{
				if (!Visited.Contains(Nested))
				{
					// Marked when queued and not when processed, so a struct reached by two paths
					// is queued once, and one that contains itself through an array ends the walk.
					Visited.Add(Nested);
					// GetShared takes the lock this thread already holds, which works because
					// FCriticalSection is recursive.
					Pending.Add(&GetShared(Nested));
				}
			}
		}
		Entry.bAllReferencedClassesReady = true;
	}
	return Entry.AllReferencedClasses;
}

const TArray<uint8>* FCorvainStoredPropertyCache::FindEncodedName(FName Name)
{
	// The index fills the upper half and the number the lower: index 7 with number 2 gives 7 *
	// 2^32 + 2 = 30064771074.
	const uint64 Key = ((uint64)Name.GetComparisonIndex() << 32) | (uint32)Name.GetNumber();
	FSharedEntries& Shared = GetSharedEntries();
	FScopeLock Guard(&Shared.Lock);
	auto Found = Shared.EncodedNames.find(Key);
	if (Found == Shared.EncodedNames.end())
	{
		const FString Text = Name.ToString();
		// An empty text is written as a bare zero length, unlike the encoded form.
		Found = Shared.EncodedNames.emplace(Key, Text.IsEmpty() ? TArray<uint8>() : EncodeStoredName(Text)).first;
	}
	// Null tells the caller to write the name the ordinary way. The empty array stays in the
	// table, so the next request does not convert the name again.
	return Found->second.Num() > 0 ? &Found->second : nullptr;
}

bool FCorvainStoredPropertyCache::FindNameByText(std::string_view Text, FName& OutName, std::string_view& OutStoredText)
{
	FSharedEntries& Shared = GetSharedEntries();
	FScopeLock Guard(&Shared.Lock);
	const auto Found = Shared.NamesByText.find(Text);
	if (Found == Shared.NamesByText.end())
	{
		return false;
	}
	OutName = Found->second;
	// Views the table's own key, which outlives the Text passed in. On a miss neither out value is
	// touched.
	OutStoredText = Found->first;
	return true;
}

// If the text is already there, for instance added by another thread since the lookup, the first
// entry stays and its text is returned.
std::string_view FCorvainStoredPropertyCache::AddNameByText(std::string_view Text, FName Name)
{
	FSharedEntries& Shared = GetSharedEntries();
	FScopeLock Guard(&Shared.Lock);
	// Map nodes never move and are never removed: the key's text stays where it is.
	return Shared.NamesByText.emplace(std::string(Text), Name).first->first;
}

const FProperty* FCorvainStoredPropertyCache::Find(const UStruct* Struct, const FString& Name, int32 ExpectedIndex)
{
	const FEntry& Entry = Get(Struct);
	// ExpectedIndex is only a hint: right when names arrive in the type's own order, and a wrong
	// or invalid one just leads to the search below.
	if (Entry.Names.IsValidIndex(ExpectedIndex) && Entry.Names[ExpectedIndex].Equals(Name, ESearchCase::CaseSensitive))
	{
		return Entry.Properties[ExpectedIndex];
	}
	// Names compare as names do (ignoring case), and a text that is no name finds nothing.
	const FName PropertyName(*Name, FNAME_Find);
	// FNAME_Find creates no name, so a text never registered comes back as None and cannot belong
	// to a property.
	if (PropertyName.IsNone())
	{
		return nullptr;
	}
	for (const FProperty* Property : Entry.Properties)
	{
		if (Property->GetFName() == PropertyName)
		{
			return Property;
		}
	}
	return nullptr;
}

// Remembers the kind by property, for callers that have no entry index at hand. The memo belongs
// to the instance and has no lock, so threads must not share an instance.
FCorvainStoredPropertyCache::EValueKind FCorvainStoredPropertyCache::GetValueKind(const FProperty* Property)
{
	if (const EValueKind* Found = ValueKinds.Find(Property))
	{
		return *Found;
	}
	const EValueKind Kind = ClassifyStoredValue(Property);
	ValueKinds.Add(Property, Kind);
	return Kind;
}
