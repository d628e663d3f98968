#include "CorvainStoredPropertyCache.h"

#include "CorvainObjectWriter.h"
#include "UObject/ArrayProperty.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/MapProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/SetProperty.h"
#include "UObject/StructProperty.h"
#include "UObject/WeakObjectProperty.h"

#include <cstring>

namespace
{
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
		const int32 Count = Name.Len() + 1;
		Encoded.SetNumZeroed(4 + Count);
		Encoded[0] = (uint8)Count;
		Encoded[1] = (uint8)(Count >> 8);
		Encoded[2] = (uint8)(Count >> 16);
		Encoded[3] = (uint8)(Count >> 24);
		std::memcpy(Encoded.GetData() + 4, *Name, (size_t)Name.Len());
		return Encoded;
	}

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
		return EValueKind::Plain;
	}
}

const FCorvainStoredPropertyCache::FEntry& FCorvainStoredPropertyCache::Get(const UStruct* Struct)
{
	if (const TUniquePtr<FEntry>* Found = Entries.Find(Struct))
	{
		return **Found;
	}
	TUniquePtr<FEntry> Entry = MakeUnique<FEntry>();
	FCorvainObjectWriter::GetStoredProperties(Struct, Entry->Properties);
	Entry->Names.Reserve(Entry->Properties.Num());
	for (const FProperty* Property : Entry->Properties)
	{
		Entry->Names.Add(Property->GetName());
		Entry->EncodedNames.Add(EncodeStoredName(Entry->Names.Last()));
	}
	const FEntry& Result = *Entry;
	Entries.Add(Struct, MoveTemp(Entry));
	return Result;
}

const FProperty* FCorvainStoredPropertyCache::Find(const UStruct* Struct, const FString& Name, int32 ExpectedIndex)
{
	const FEntry& Entry = Get(Struct);
	if (Entry.Names.IsValidIndex(ExpectedIndex) && Entry.Names[ExpectedIndex].Equals(Name, ESearchCase::CaseSensitive))
	{
		return Entry.Properties[ExpectedIndex];
	}
	// Names compare as names do (ignoring case), and a text that is no name finds nothing.
	const FName PropertyName(*Name, FNAME_Find);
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
