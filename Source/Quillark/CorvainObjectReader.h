#pragma once

#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "CorvainStoredPropertyCache.h"
#include "Serialization/Archive.h"


class FObjectPropertyBase;
class FProperty;
class FSetProperty;
class UScriptStruct;

// Loading archive of the object-graph format: rebuilds the objects SerializeObject wrote, under
// an existing root. Any truncated, inconsistent or unexpected data makes the read fail.
class QUILLARK_API FCorvainObjectReader : public FArchive
{
public:
	FCorvainObjectReader(TArrayView<const uint8> InBytes, const FCorvainCustomSerializer& InCustomSerializer);

	// True when every entry was read and every forward reference patched.
	bool ReadGraph(UObject* Root);

	virtual void Serialize(void* Data, int64 Num) override;
	virtual int64 Tell() override { return Offset; }
	virtual int64 TotalSize() override { return Bytes.Num(); }
	virtual FArchive& operator<<(FName& Value) override;
	virtual FArchive& operator<<(UObject*& Value) override;
	using FArchive::operator<<;

private:

	// The object-pointer slot a forward reference patches.
	struct FReferenceSlot
	{
		void* Address = nullptr;
		const FObjectPropertyBase* Property = nullptr;
		const FSetProperty* OwningSet = nullptr;
		void* OwningSetValue = nullptr;
	};

	// One step of the path from the object being read to the value being read: a member (with the
	// element of a fixed-size member), or an element of an array or set, or a key or value of a map
	// (by the index read).
	struct FPathSegment
	{
		enum class EKind : uint8
		{
			Member,
			Element,
			Key,
			Value,
		};
		EKind Kind = EKind::Member;
		const FProperty* Member = nullptr;
		int32 Index = 0;
	};

	// A reference to an entry not read yet: patched through its path once every entry is read,
	// since the containers on the way may have moved their elements by then.
	struct FPendingReference
	{
		int32 TableIndex = 0;
		int32 OwnerIndex = 0;
		TArray<FPathSegment> Path;
	};

	bool ReadEntry(int32 EntryIndex, UObject* Root);
	UClass* LoadInstanceClass(const FString& Path, UObject* Root);
	bool IsReferencedClass(const UClass* Class) const;
	void AddReferencedClasses(const UStruct* Struct);
	bool ReadProperties(UObject* Object);
	bool ReadMembers(const UStruct* Struct, void* Container);
	// The first stored member from From on whose name the next bytes are exactly, stepped over;
	// INDEX_NONE (and nothing read) when there is none.
	int32 MatchNextMember(const FCorvainStoredPropertyCache::FEntry& Stored, int32 From);
	// Steps over Expected when the next bytes are exactly it.
	bool MatchesNext(const TArray<uint8>& Expected);
	bool ReadValueAt(const FProperty* Property, void* Value, FPathSegment Segment);
	bool ReadValueAt(const FProperty* Property, void* Value, FPathSegment Segment, FCorvainStoredPropertyCache::EValueKind Kind);
	bool ReadValue(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind);
	bool ReadElement(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind);
	// ElementCount number or bool values straight from the bytes, as their property's
	// SerializeItem reads them; false on too few bytes (the archive then fails).
	bool ReadScalars(const FProperty* Property, void* Value, FCorvainStoredPropertyCache::EValueKind Kind, int32 ElementCount);
	bool ReadObjectReference(const FObjectPropertyBase* Property, void* Value);
	bool ReadArray(const class FArrayProperty* Property, void* Value);
	bool ReadSet(const FSetProperty* Property, void* Value);
	bool ReadMap(const class FMapProperty* Property, void* Value);
	bool ReadStruct(UScriptStruct* Struct, void* Value);
	bool ReadCount(int32& OutCount);
	bool ResolvePendingReferences();
	bool FindSlot(const FPendingReference& Reference, FReferenceSlot& OutSlot) const;

	TArrayView<const uint8> Bytes;
	FCorvainCustomSerializer CustomSerializer;
	int64 Offset = 0;
	int32 Depth = 0;
	int32 ReadingIndex = 0;
	TArray<UObject*> Table;
	TArray<FPendingReference> PendingReferences;
	// Classes the object properties read so far can hold; a new entry must be one of them.
	TArray<const UClass*> ReferencedClasses;
	TArray<const UStruct*> ScannedTypes;
	FCorvainStoredPropertyCache StoredProperties;
	// Entry classes by path: a graph names the same few classes for many entries.
	TArray<TPair<FString, UClass*>> InstanceClasses;
	TArray<FPathSegment> PathSegments;
};
