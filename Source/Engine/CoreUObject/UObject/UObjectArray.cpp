#include "UObject/UObjectArray.h"

#include "UObject/UObjectBase.h"

#include <new>

FUObjectArray& FUObjectArray::Get()
{
	// Never destroyed: objects may still be unregistered while libraries unload at exit.
	static FUObjectArray* Array = UE::CoreUObject::Private::GObjectTable = new FUObjectArray();
	return *Array;
}

namespace UE::CoreUObject::Private
{
	FUObjectArray* GObjectTable = nullptr;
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
	return Index;
}

void FUObjectArray::Free(int32 Index)
{
	if (Index >= 0 && Index < Items.Num() && Items[Index].Object)
	{
		Items[Index] = FUObjectItem();
		FreeIndices.Add(Index);
	}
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
	NameHash.Add(FOuterNameKey{(const UObjectBase*)Object->GetOuter(), Object->GetFName()}, Object);
}

void FUObjectArray::UnhashObject(UObjectBase* Object)
{
	const FOuterNameKey Key{(const UObjectBase*)Object->GetOuter(), Object->GetFName()};
	UObjectBase* const* Found = NameHash.Find(Key);
	if (Found && *Found == Object)
	{
		NameHash.Remove(Key);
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
		if (bByNew)
		{
			delete Object;
			return;
		}
		Object->~UObjectBase();
		if (static_cast<size_t>(Alignment) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
		{
			::operator delete((void*)Object);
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
			return ::operator new((size_t)Size);
		}
		return ::operator new((size_t)Size, std::align_val_t((size_t)Alignment));
	}
}
