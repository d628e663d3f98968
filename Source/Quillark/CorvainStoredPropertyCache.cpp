#include "CorvainStoredPropertyCache.h"

#include "CorvainObjectWriter.h"
#include "UObject/Class.h"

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
