#pragma once

#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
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
	struct FPendingReference
	{
		int32 TableIndex = 0;
		int32 OwnerIndex = 0;
		FString Path;
	};

	// The object-pointer slot a forward reference patches.
	struct FReferenceSlot
	{
		void* Address = nullptr;
		const FObjectPropertyBase* Property = nullptr;
		const FSetProperty* OwningSet = nullptr;
		void* OwningSetValue = nullptr;
	};

	bool ReadEntry(int32 EntryIndex, UObject* Root);
	UClass* LoadInstanceClass(const FString& Path, UObject* Root) const;
	bool IsReferencedClass(const UClass* Class) const;
	void AddReferencedClasses(const UStruct* Struct);
	void AddReferencedClasses(const FProperty* Property);
	bool ReadProperties(UObject* Object);
	bool ReadValue(const FProperty* Property, void* Value, const FString& Path);
	bool ReadElement(const FProperty* Property, void* Value, const FString& Path);
	bool ReadObjectReference(const FObjectPropertyBase* Property, void* Value, const FString& Path);
	bool ReadArray(const class FArrayProperty* Property, void* Value, const FString& Path);
	bool ReadSet(const FSetProperty* Property, void* Value, const FString& Path);
	bool ReadMap(const class FMapProperty* Property, void* Value, const FString& Path);
	bool ReadStruct(UScriptStruct* Struct, void* Value, const FString& Path);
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
};
