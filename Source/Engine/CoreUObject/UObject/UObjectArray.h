#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObjectBase;
class UObject;
class UClass;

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
	// The class the object was filed under and its place in that class's list of objects.
	const UClass* Class = nullptr;
	int32 ClassSlot = INDEX_NONE;

	bool HasAnyFlags(EInternalObjectFlags InFlags) const { return EnumHasAnyFlags(Flags, InFlags); }
	void SetFlags(EInternalObjectFlags InFlags) { EnumAddFlags(Flags, InFlags); }
	void ClearFlags(EInternalObjectFlags InFlags) { EnumRemoveFlags(Flags, InFlags); }
};

// The indices an iteration over one class's objects visits; most classes have few live objects.
using FObjectIndexList = TArray<int32, TInlineAllocator<32>>;

// Every live object by index, with serial numbers for weak pointers, the (outer, name) index and
// the objects of each class, so that a walk over one class's objects visits only those.
class COREUOBJECT_API FUObjectArray
{
public:
	static FUObjectArray& Get();

	// Files the object under its class (already set on it).
	int32 Allocate(UObjectBase* Object);
	void Free(int32 Index);
	// Files the object under another class.
	void Reclass(UObjectBase* Object, const UClass* NewClass);
	// The indices of the objects filed under Class (bDerived: also under its subclasses), in
	// table order.
	void GetIndicesOfClass(const UClass* Class, bool bDerived, FObjectIndexList& OutIndices);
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
	// Appends the indices of the objects whose outer is Outer, in table order; a freed slot may
	// be among them until its object is unhashed, so callers check the object they find.
	template <typename AllocatorType>
	void GetIndicesWithOuter(const UObjectBase* Outer, TArray<int32, AllocatorType>& OutIndices) const
	{
		if (const TArray<int32>* Inners = InnersOfOuter.Find(Outer))
		{
			OutIndices.Append(*Inners);
		}
	}

private:
	struct FOuterNameKey
	{
		const UObjectBase* Outer = nullptr;
		FName Name;
		bool operator==(const FOuterNameKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
		friend uint32 GetTypeHash(const FOuterNameKey& Key) { return HashCombine(PointerHash(Key.Outer), GetTypeHash(Key.Name)); }
	};

	void FileUnderClass(int32 Index, const UClass* Class);
	void UnfileFromClass(int32 Index);
	const TArray<const UClass*>& DerivedClassesOf(const UClass* Class);

	// The classes below one class that have objects, as they stood at a serial of the class set.
	struct FDerivedClasses
	{
		uint32 ClassSetSerial = 0;
		TArray<const UClass*> Classes;
	};

	TArray<FUObjectItem> Items;
	TArray<int32> FreeIndices;
	TMap<const UClass*, TArray<int32>> ObjectsOfClass;
	// Changes whenever a class gets its first object or goes away.
	uint32 ClassSetSerial = 1;
	TMap<const UClass*, FDerivedClasses> DerivedClasses;
	int32 NextSerialNumber = 1;
	uint32 RenameSerial = 0;
	TMap<FOuterNameKey, UObjectBase*> NameHash;
	// Each outer's objects by index, ascending: the walk over an object's inners visits only
	// them, where a walk of the whole table made every templated NewObject cost every object.
	TMap<const UObjectBase*, TArray<int32>> InnersOfOuter;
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
