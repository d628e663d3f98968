#pragma once

#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "CorvainStoredPropertyCache.h"
#include "Serialization/Archive.h"

class FDefaultConstructedPropertyElement;
class FProperty;
class UStruct;

// Saving archive of the object-graph format: appends the object table of one root object to a
// byte array. Object references become packed table indices; names and soft paths are text.
class QUILLARK_API FCorvainObjectWriter : public FArchive
{
public:
	FCorvainObjectWriter(TArray<uint8>& InBytes, const FCorvainCustomSerializer& InCustomSerializer);
	~FCorvainObjectWriter();

	// Writes Root and everything it references, each object once. A graph the reader could not
	// rebuild (a map key or value referring to an entry written after it) is refused: nothing is
	// appended and the archive fails.
	void WriteGraph(UObject* Root);

	// From now on each object stores only the values that differ from its defaults: Root's
	// from RootDefaults, every other object's from its class default, a struct element's from
	// its type's default value. A reader keeps what it has for an absent value, so these bytes
	// restore only into a freshly made root of RootDefaults' class.
	void WriteChangesOnly(const UObject* RootDefaults);

	// The properties the format stores for a struct or class, in property order.
	static void GetStoredProperties(const UStruct* Struct, TArray<FProperty*>& OutProperties);

	virtual void Serialize(void* Data, int64 Num) override;
	virtual int64 Tell() override { return Bytes.Num() - StartOffset; }
	virtual int64 TotalSize() override { return Bytes.Num() - StartOffset; }
	virtual FArchive& operator<<(FName& Value) override;
	virtual FArchive& operator<<(UObject*& Value) override;
	using FArchive::operator<<;

private:
	void WriteEntry(UObject* Object);
	void WriteProperties(UObject* Object);
	void WriteValue(const FProperty* Property, void* Value, const void* Default = nullptr);
	void WriteValue(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind, const void* Default);
	void WriteStruct(UScriptStruct* Struct, void* Value, const void* Default);
	void WriteMembers(const UStruct* Struct, void* Container);
	// Only the members whose value differs from the one in Defaults, a container of DefaultsStruct.
	void WriteChangedMembers(const UStruct* Struct, void* Container, const UStruct* DefaultsStruct, const void* Defaults);
	void WriteMember(const FCorvainStoredPropertyCache::FEntry& Stored, int32 Index, void* Container, const void* Default);
	// The default of one element of a container whose elements are Inner; null when changes
	// are not asked for or elements of that kind are always written whole.
	const void* GetElementDefault(const FProperty* Inner);
	void WritePackedCount(int32 Count);
	int32 GetTableIndex(UObject* Object);
	// Room for Num more bytes at the end, or null (and the archive failed) past the 2 GB limit.
	uint8* AddBytes(int64 Num)
	{
		if ((int64)Bytes.Num() + Num > (int64)MAX_int32)
		{
			FailTooLarge();
			return nullptr;
		}
		// The array may move as it grows: its data is taken only after.
		const int32 At = Bytes.AddUninitialized((int32)Num);
		return Bytes.GetData() + At;
	}
	void FailTooLarge();
	// A number or bool value as its property's SerializeItem writes it, without the archive's
	// calls per value; false when the archive swaps bytes, which the generic path handles.
	bool WriteScalar(const FProperty* Property, const void* Value, FCorvainStoredPropertyCache::EValueKind Kind);

	TArray<uint8>& Bytes;
	FCorvainCustomSerializer CustomSerializer;
	int32 StartOffset = 0;
	TArray<UObject*> Table;
	TMap<UObject*, int32> TableIndices;
	FCorvainStoredPropertyCache StoredProperties;
	// Reused for every name written, so a name costs no allocation.
	FString NameText;
	bool bChangesOnly = false;
	const UObject* RootDefaults = nullptr;
	// The entry whose values are being written, and how many maps deep they are.
	int32 WritingIndex = 0;
	int32 MapDepth = 0;
	bool bUnpatchableReference = false;
	TMap<const FProperty*, TUniquePtr<FDefaultConstructedPropertyElement>> ElementDefaults;
};
