#include "UObject/UObjectArray.h"

#include "Algo/BinarySearch.h"
#include "CoreGlobals.h"
#include "UObject/Class.h"
#include "UObject/UObjectBase.h"

#include <new>

FUObjectArray& FUObjectArray::Get()
{
	// Never destroyed: objects may still be unregistered while libraries unload at exit.
	static FUObjectArray* Array = UE::CoreUObject::Private::GObjectTable = [] {
		// Start-up registers some four and a half thousand native objects: room for them at
		// once, where growing copied the table and rehashed the name index a dozen times each.
		// Untouched room costs no pages.
		constexpr int32 StartUpObjects = 8192;
		FUObjectArray* Made = new FUObjectArray();
		Made->Items.Reserve(StartUpObjects);
		Made->NameHash.Reserve(StartUpObjects);
		return Made;
	}();
	return *Array;
}

namespace UE::CoreUObject::Private
{
	FUObjectArray* GObjectTable = nullptr;
}

namespace
{
#if defined(__SANITIZE_ADDRESS__)
	constexpr bool bKeepFreedObjectMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
	constexpr bool bKeepFreedObjectMemory = false;
#else
	constexpr bool bKeepFreedObjectMemory = true;
#endif
#else
	constexpr bool bKeepFreedObjectMemory = true;
#endif

	// Memory of collected objects, by size, for the next objects of that size: a collection frees
	// a frame's effects by the dozen (three objects to a hit's reaction) and the next frame makes as
	// many again, in memory still warm instead of the general heap's. Sizes up to a few kilobytes,
	// found by a small hash of the size, a few dozen blocks each; past that, memory goes back to the
	// heap. Game thread only (objects made off it take the heap's), and not under the address
	// sanitizer, which must see every object's memory freed.
	class FFreeObjectMemory
	{
	public:
		bool Keep(void* Memory, int32 Size)
		{
			if (!bKeepFreedObjectMemory || Size <= 0 || Size > MaxKeptSize || !IsInGameThread())
			{
				return false;
			}
			FSizeList* List = Find(Size, true);
			if (List == nullptr || List->Num == MaxBlocks)
			{
				return false;
			}
			List->Blocks[List->Num++] = Memory;
			return true;
		}

		// The most recently freed block of exactly Size bytes, or null.
		void* Take(int32 Size)
		{
			if (!bKeepFreedObjectMemory || Size <= 0 || Size > MaxKeptSize || !IsInGameThread())
			{
				return nullptr;
			}
			FSizeList* List = Find(Size, false);
			return List != nullptr && List->Num > 0 ? List->Blocks[--List->Num] : nullptr;
		}

	private:
		static constexpr int32 MaxKeptSize = 4096;
		static constexpr int32 NumSlots = 64;
		static constexpr int32 MaxProbes = 4;
		static constexpr int32 MaxBlocks = 32;
		struct FSizeList
		{
			int32 Size = 0;
			int32 Num = 0;
			void* Blocks[MaxBlocks] = {};
		};

		// The list of Size: its slot or one of the next few; with bClaim, a free one of those
		// becomes Size's.
		FSizeList* Find(int32 Size, bool bClaim)
		{
			const uint32 Home = (static_cast<uint32>(Size) * 2654435761u) >> 26;
			for (int32 Probe = 0; Probe < MaxProbes; ++Probe)
			{
				FSizeList& List = Lists[(Home + Probe) % NumSlots];
				if (List.Size == Size)
				{
					return &List;
				}
				if (List.Size == 0)
				{
					if (!bClaim)
					{
						return nullptr;
					}
					List.Size = Size;
					return &List;
				}
			}
			return nullptr;
		}

		FSizeList Lists[NumSlots];
	};

	constinit FFreeObjectMemory GFreeObjectMemory;
}

int32 FUObjectArray::Allocate(UObjectBase* Object)
{
	int32 Index;
	if (FreeIndices.Num() > 0)
	{
		Index = FreeIndices.Pop();
	}
	else
	{
		Index = Items.AddDefaulted();
	}
	FUObjectItem& Item = Items[Index];
	Item = FUObjectItem();
	Item.Object = Object;
	Item.SerialNumber = NextSerialNumber++;
	FileUnderClass(Index, Object->GetClass());
	return Index;
}

void FUObjectArray::Free(int32 Index)
{
	if (Index >= 0 && Index < Items.Num() && Items[Index].Object)
	{
		UnfileFromClass(Index);
		// A class that goes away takes its list with it: a later class may be made at its address.
		// Only the address is looked up, so any object may be asked: no cast that claims a class.
		const UClass* AsClass = reinterpret_cast<const UClass*>(Items[Index].Object);
		if (ObjectsOfClass.Remove(AsClass) > 0)
		{
			DerivedClasses.Remove(AsClass);
			++ClassSetSerial;
		}
		Items[Index] = FUObjectItem();
		FreeIndices.Add(Index);
	}
}

void FUObjectArray::Reclass(UObjectBase* Object, const UClass* NewClass)
{
	if (FUObjectItem* Item = ObjectToItem(Object))
	{
		const int32 Index = static_cast<int32>(Item - Items.GetData());
		UnfileFromClass(Index);
		FileUnderClass(Index, NewClass);
	}
}

void FUObjectArray::FileUnderClass(int32 Index, const UClass* Class)
{
	TArray<int32>* List = ObjectsOfClass.Find(Class);
	if (List == nullptr)
	{
		List = &ObjectsOfClass.Add(Class);
		++ClassSetSerial;
	}
	Items[Index].Class = Class;
	Items[Index].ClassSlot = List->Add(Index);
}

void FUObjectArray::UnfileFromClass(int32 Index)
{
	FUObjectItem& Item = Items[Index];
	TArray<int32>* List = ObjectsOfClass.Find(Item.Class);
	if (List != nullptr && List->IsValidIndex(Item.ClassSlot) && (*List)[Item.ClassSlot] == Index)
	{
		List->RemoveAtSwap(Item.ClassSlot, 1, false);
		if (List->IsValidIndex(Item.ClassSlot))
		{
			Items[(*List)[Item.ClassSlot]].ClassSlot = Item.ClassSlot;
		}
	}
	Item.Class = nullptr;
	Item.ClassSlot = INDEX_NONE;
}

const TArray<const UClass*>& FUObjectArray::DerivedClassesOf(const UClass* Class)
{
	FDerivedClasses& Derived = DerivedClasses.FindOrAdd(Class);
	if (Derived.ClassSetSerial != ClassSetSerial)
	{
		Derived.ClassSetSerial = ClassSetSerial;
		Derived.Classes.Reset();
		for (const TPair<const UClass*, TArray<int32>>& Pair : ObjectsOfClass)
		{
			if (Pair.Key != nullptr && Pair.Key->IsChildOf(Class))
			{
				Derived.Classes.Add(Pair.Key);
			}
		}
	}
	return Derived.Classes;
}

void FUObjectArray::GetIndicesOfClass(const UClass* Class, bool bDerived, FObjectIndexList& OutIndices)
{
	OutIndices.Reset();
	if (Class == nullptr)
	{
		return;
	}
	if (!bDerived)
	{
		if (const TArray<int32>* List = ObjectsOfClass.Find(Class))
		{
			OutIndices.Append(*List);
		}
	}
	else
	{
		for (const UClass* Derived : DerivedClassesOf(Class))
		{
			if (const TArray<int32>* List = ObjectsOfClass.Find(Derived))
			{
				OutIndices.Append(*List);
			}
		}
	}
	OutIndices.Sort();
}

FUObjectItem* FUObjectArray::ObjectToItem(const UObjectBase* Object)
{
	if (!Object)
	{
		return nullptr;
	}
	FUObjectItem* Item = IndexToItem(Object->GetInternalIndex());
	return Item && Item->Object == Object ? Item : nullptr;
}

void FUObjectArray::HashObject(UObjectBase* Object)
{
	const UObjectBase* Outer = (const UObjectBase*)Object->GetOuter();
	NameHash.Add(FOuterNameKey{Outer, Object->GetFName()}, Object);
	TArray<int32>& Inners = InnersOfOuter.FindOrAdd(Outer);
	const int32 Index = Object->InternalIndex;
	// Objects are mostly hashed as they are made, after their outer's other inners.
	if (Inners.IsEmpty() || Inners.Last() < Index)
	{
		Inners.Add(Index);
		return;
	}
	const int32 At = Algo::LowerBound(Inners, Index);
	if (At == Inners.Num() || Inners[At] != Index)
	{
		Inners.Insert(Index, At);
	}
}

void FUObjectArray::UnhashObject(UObjectBase* Object)
{
	const UObjectBase* Outer = (const UObjectBase*)Object->GetOuter();
	const FOuterNameKey Key{Outer, Object->GetFName()};
	UObjectBase* const* Found = NameHash.Find(Key);
	if (Found && *Found == Object)
	{
		NameHash.Remove(Key);
	}
	// An object may be unhashed more than once (collected, then destroyed).
	if (TArray<int32>* Inners = InnersOfOuter.Find(Outer))
	{
		const int32 At = Algo::LowerBound(*Inners, Object->InternalIndex);
		if (At < Inners->Num() && (*Inners)[At] == Object->InternalIndex)
		{
			Inners->RemoveAt(At);
			if (Inners->IsEmpty())
			{
				InnersOfOuter.Remove(Outer);
			}
		}
	}
}

UObjectBase* FUObjectArray::FindByOuterAndName(const UObjectBase* Outer, FName Name) const
{
	UObjectBase* const* Found = NameHash.Find(FOuterNameKey{Outer, Name});
	return Found ? *Found : nullptr;
}

namespace
{
	// The table taken once: flags are asked of many objects a frame.
	const FUObjectItem* FindItem(const UObjectBase* Object)
	{
		static FUObjectArray& Objects = FUObjectArray::Get();
		return Objects.ObjectToItem(Object);
	}
}

namespace UE::CoreUObject::Private
{
	bool HasInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags)
	{
		const FUObjectItem* Item = FindItem(Object);
		return Item && Item->HasAnyFlags(Flags);
	}

	void SetInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags)
	{
		if (FUObjectItem* Item = FUObjectArray::Get().ObjectToItem(Object))
		{
			Item->SetFlags(Flags);
		}
	}

	void ClearInternalFlags(const UObjectBase* Object, EInternalObjectFlags Flags)
	{
		if (FUObjectItem* Item = FUObjectArray::Get().ObjectToItem(Object))
		{
			Item->ClearFlags(Flags);
		}
	}

	void DestroyObjectMemory(UObjectBase* Object)
	{
		FUObjectArray& Array = FUObjectArray::Get();
		FUObjectItem* Item = Array.ObjectToItem(Object);
		const bool bByNew = Item && Item->HasAnyFlags(EInternalObjectFlags::AllocatedByNew);
		const int32 Alignment = Item ? Item->Alignment : (int32)alignof(std::max_align_t);
		const int32 Size = Item ? Item->AllocatedSize : 0;
		if (bByNew)
		{
			delete Object;
			return;
		}
		Object->~UObjectBase();
		if (static_cast<size_t>(Alignment) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
		{
			if (!GFreeObjectMemory.Keep(Object, Size))
			{
				::operator delete((void*)Object);
			}
		}
		else
		{
			::operator delete((void*)Object, std::align_val_t((size_t)Alignment));
		}
	}

	void* AllocateObjectMemory(int32 Size, int32 Alignment)
	{
		// The plain allocator already aligns this far, and is far cheaper than the aligned one:
		// objects are made by the dozen a frame (every effect, every hit's reaction).
		if (static_cast<size_t>(Alignment) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
		{
			if (void* Kept = GFreeObjectMemory.Take(Size))
			{
				return Kept;
			}
			return ::operator new((size_t)Size);
		}
		return ::operator new((size_t)Size, std::align_val_t((size_t)Alignment));
	}
}
