#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObjectBase;
class UObject;

// Object flags the object system keeps in the table rather than in the object.
enum class EInternalObjectFlags : uint32
{
	None = 0,
	RootSet = 1 << 0,
	PendingKill = 1 << 1,
	Unreachable = 1 << 2,
	// Reflection objects (classes, functions, packages of native code): never collected.
	Native = 1 << 3,
	// Memory came from operator new of the concrete type rather than from NewObject.
	AllocatedByNew = 1 << 4,
	// Made off the game thread; cleared once the object is handed to the game thread.
	Async = 1 << 5,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	int32 SerialNumber = 0;
	EInternalObjectFlags Flags = EInternalObjectFlags::None;
	int32 Alignment = 0;
	// Bytes of the object's memory, when it came from AllocateObjectMemory (0: unknown).
	int32 AllocatedSize = 0;

	bool HasAnyFlags(EInternalObjectFlags InFlags) const { return EnumHasAnyFlags(Flags, InFlags); }
	void SetFlags(EInternalObjectFlags InFlags) { EnumAddFlags(Flags, InFlags); }
	void ClearFlags(EInternalObjectFlags InFlags) { EnumRemoveFlags(Flags, InFlags); }
};

// Every live object by index, with serial numbers for weak pointers and the (outer, name) index.
class COREUOBJECT_API FUObjectArray
{
public:
	static FUObjectArray& Get();

	int32 Allocate(UObjectBase* Object);
	void Free(int32 Index);
	int32 Num() const { return Items.Num(); }
	// Changes with every allocation, so whoever indexed the live objects knows when that went stale.
	int32 GetAllocationSerial() const { return NextSerialNumber; }
	// Changes with every rename, so whoever kept what an object's path or outers were knows when
	// that went stale.
	uint32 GetRenameSerial() const { return RenameSerial; }
	void NoteRename() { ++RenameSerial; }
	// Inline: every weak pointer's read goes through it.
	FUObjectItem* IndexToItem(int32 Index) { return static_cast<uint32>(Index) < static_cast<uint32>(Items.Num()) ? Items.GetData() + Index : nullptr; }
	FUObjectItem* ObjectToItem(const UObjectBase* Object);
	UObjectBase* IndexToObject(int32 Index) { FUObjectItem* Item = IndexToItem(Index); return Item ? Item->Object : nullptr; }

	void HashObject(UObjectBase* Object);
	void UnhashObject(UObjectBase* Object);
	UObjectBase* FindByOuterAndName(const UObjectBase* Outer, FName Name) const;

private:
	struct FOuterNameKey
	{
		const UObjectBase* Outer = nullptr;
		FName Name;
		bool operator==(const FOuterNameKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
		friend uint32 GetTypeHash(const FOuterNameKey& Key) { return HashCombine(PointerHash(Key.Outer), GetTypeHash(Key.Name)); }
	};

	TArray<FUObjectItem> Items;
	TArray<int32> FreeIndices;
	int32 NextSerialNumber = 1;
	uint32 RenameSerial = 0;
	TMap<FOuterNameKey, UObjectBase*> NameHash;
};

// Access to the internal flags of one object.
namespace UE::CoreUObject::Private
{
	// The table, set when it is made (before any object exists): IsValid reads it inline.
	extern COREUOBJECT_API FUObjectArray* GObjectTable;

	COREUOBJECT_API bool HasInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags);
	COREUOBJECT_API void SetInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags);
	COREUOBJECT_API void ClearInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags);
	// Destructs and frees one object that is already out of the name index.
	COREUOBJECT_API void DestroyObjectMemory(UObjectBase* Object);
	// Memory for a new object of Size bytes aligned to Alignment; DestroyObjectMemory frees it,
	// told the alignment and size through the object's entry in the table. Memory of collected
	// objects is handed out again to new objects of the same size made on the game thread.
	COREUOBJECT_API void* AllocateObjectMemory(int32 Size, int32 Alignment);
}
