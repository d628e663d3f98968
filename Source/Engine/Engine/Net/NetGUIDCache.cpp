/*
 * Maps objects to network ids and back, and writes and reads object references with them. Actors
 * leads from an id to an actor and its subobject slots, Refs from an object to its id, and the two
 * must change together. The Assign methods hand out new ids, while the Register methods take ids
 * chosen elsewhere. Objects are held weakly, and RefGeneration rises with each change to the
 * references.
 */
#include "Net/NetGUIDCache.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Private/Net/NetPacketArchive.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// These values are the first byte of a written reference, so writer and reader must agree on
	// them.
	enum class ERefKind : uint8
	{
		Null = 0,
		Actor = 1,
		Subobject = 2,
		Path = 3,
	};
}

uint32 FNetGUIDCache::AssignActorId(AActor* Actor)
{
	const FNetObjectRef Existing = FindRef(Actor);
	if (Existing.IsValid())
	{
		return Existing.NetId;
	}
	const uint32 NetId = NextActorId++;
	FActorEntry& Entry = Actors.Add(NetId);
	Entry.Actor = Actor;
	AddRef(Actor, FNetObjectRef{NetId, 0});
	return NetId;
}

uint16 FNetGUIDCache::AssignSubobjectId(uint32 NetId, UObject* Subobject)
{
	const FNetObjectRef Existing = FindRef(Subobject);
	if (Existing.IsValid())
	{
		// A subobject belongs to one actor; asking for it under another gives 0, which is no valid
		// subobject id.
		return Existing.NetId == NetId ? Existing.SubId : 0;
	}
	FActorEntry* Entry = Actors.Find(NetId);
	if (Entry == nullptr || Entry->Subobjects.Num() >= MaxSubobjects)
	{
		return 0;
	}
	Entry->Subobjects.Add(FWeakObjectPtr(Subobject));
	// The id is the slot index plus one, leaving 0 for the actor itself. Removal empties a slot
	// without shrinking the array, so with three slots used and the second removed, the next id is
	// 4, and emptied slots still count towards MaxSubobjects.
	const uint16 SubId = static_cast<uint16>(Entry->Subobjects.Num());
	AddRef(Subobject, FNetObjectRef{NetId, SubId});
	return SubId;
}

bool FNetGUIDCache::RegisterActor(uint32 NetId, AActor* Actor)
{
	if (NetId == 0)
	{
		return false;
	}
	if (FActorEntry* Existing = Actors.Find(NetId))
	{
		// An actor pending kill still holds its id here; only one that is gone, or the same actor,
		// lets the id be registered again.
		if (Existing->Actor.IsValid(true) && Existing->Actor.Get(true) != Actor)
		{
			return false;
		}
		// Clears the old entry's subobjects too, so their references do not outlive it.
		RemoveActor(NetId);
	}
	FActorEntry& Entry = Actors.Add(NetId);
	Entry.Actor = Actor;
	AddRef(Actor, FNetObjectRef{NetId, 0});
	return true;
}

bool FNetGUIDCache::RegisterSubobject(uint32 NetId, uint16 SubId, UObject* Subobject)
{
	FActorEntry* Entry = Actors.Find(NetId);
	if (Entry == nullptr || SubId == 0 || SubId > MaxSubobjects)
	{
		return false;
	}
	if (Entry->Subobjects.Num() < SubId)
	{
		// Ids may come out of order: id 5 with two slots present grows the array to five, leaving
		// slots 3 and 4 empty.
		Entry->Subobjects.SetNum(SubId);
	}
	FWeakObjectPtr& Slot = Entry->Subobjects[SubId - 1];
	if (Slot.IsValid(true) && Slot.Get(true) != Subobject)
	{
		return false;
	}
	Slot = Subobject;
	AddRef(Subobject, FNetObjectRef{NetId, SubId});
	return true;
}

void FNetGUIDCache::RemoveSubobject(uint32 NetId, uint16 SubId)
{
	FActorEntry* Entry = Actors.Find(NetId);
	if (Entry == nullptr || SubId == 0 || SubId > Entry->Subobjects.Num())
	{
		return;
	}
	if (const UObject* Object = Entry->Subobjects[SubId - 1].Get(true))
	{
		Refs.Remove(Object);
	}
	// The slot stays, as removing it would shift the ids of those after it.
	Entry->Subobjects[SubId - 1].Reset();
	++RefGeneration;
}

void FNetGUIDCache::RemoveActor(uint32 NetId)
{
	FActorEntry* Entry = Actors.Find(NetId);
	if (Entry == nullptr)
	{
		return;
	}
	if (const AActor* Actor = Entry->Actor.Get(true))
	{
		Refs.Remove(Actor);
	}
	for (const FWeakObjectPtr& Subobject : Entry->Subobjects)
	{
		if (const UObject* Object = Subobject.Get(true))
		{
			Refs.Remove(Object);
		}
	}
	Actors.Remove(NetId);
	++RefGeneration;
}

AActor* FNetGUIDCache::FindActor(uint32 NetId) const
{
	const FActorEntry* Entry = Actors.Find(NetId);
	return Entry ? Entry->Actor.Get() : nullptr;
}

UObject* FNetGUIDCache::FindObject(const FNetObjectRef& Ref) const
{
	const FActorEntry* Entry = Actors.Find(Ref.NetId);
	if (Entry == nullptr)
	{
		return nullptr;
	}
	if (Ref.SubId == 0)
	{
		return Entry->Actor.Get();
	}
	return Ref.SubId <= Entry->Subobjects.Num() ? Entry->Subobjects[Ref.SubId - 1].Get() : nullptr;
}

FNetObjectRef FNetGUIDCache::FindRef(const UObject* Object) const
{
	const FRefEntry* Entry = Object ? Refs.Find(Object) : nullptr;
	// A destroyed object's entry can linger in Refs, and a new object may get the same address.
	// The weak pointer tells them apart, so the new one does not inherit the old id.
	if (Entry == nullptr || Entry->Object.Get(true) != Object)
	{
		return FNetObjectRef();
	}
	return Entry->Ref;
}

void FNetGUIDCache::AddRef(const UObject* Object, const FNetObjectRef& Ref)
{
	FRefEntry& Entry = Refs.FindOrAdd(Object);
	Entry.Object = Object;
	Entry.Ref = Ref;
	++RefGeneration;
}

// Tells whether a path can name the object on the other side: classes and class defaults can, but
// nothing inside a world or the transient package. Object must not be null.
bool FNetGUIDCache::IsStableByPath(const UObject* Object)
{
	if (Object->IsA<UClass>() || Object->HasAnyFlags(RF_ClassDefaultObject))
	{
		return true;
	}
	return Object->GetTypedOuter<UWorld>() == nullptr && !Object->IsA<UWorld>() && Object->GetOutermost() != GetTransientPackage();
}

void FNetGUIDCache::WriteObjectRef(FNetPacketWriter& Writer, UObject* Object)
{
	// An id is preferred to a path. An actor takes five bytes (kind and id), a subobject seven.
	const FNetObjectRef Ref = IsValid(Object) ? FindRef(Object) : FNetObjectRef();
	if (Ref.IsValid())
	{
		Writer.WriteByte(static_cast<uint8>(Ref.SubId == 0 ? ERefKind::Actor : ERefKind::Subobject));
		Writer.WriteUInt32(Ref.NetId);
		if (Ref.SubId != 0)
		{
			Writer.WriteUInt16(Ref.SubId);
		}
		return;
	}
	if (IsValid(Object) && IsStableByPath(Object))
	{
		Writer.WriteByte(static_cast<uint8>(ERefKind::Path));
		Writer.WriteString(Object->GetPathName());
		return;
	}
	// An object with neither an id nor a stable path arrives as a plain null, which the reader
	// does not report as unmapped.
	Writer.WriteByte(static_cast<uint8>(ERefKind::Null));
}

UObject* FNetGUIDCache::ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped)
{
	bOutUnmapped = false;
	const ERefKind Kind = static_cast<ERefKind>(Reader.ReadByte());
	switch (Kind)
	{
	case ERefKind::Null:
		return nullptr;
	case ERefKind::Actor:
	case ERefKind::Subobject:
	{
		FNetObjectRef Ref;
		Ref.NetId = Reader.ReadUInt32();
		Ref.SubId = Kind == ERefKind::Subobject ? Reader.ReadUInt16() : 0;
		// Zero ids are malformed, since the writer uses the Actor kind when there is no subobject
		// id.
		if (Reader.IsError() || Ref.NetId == 0 || (Kind == ERefKind::Subobject && Ref.SubId == 0))
		{
			Reader.SetError();
			return nullptr;
		}
		UObject* Object = FindObject(Ref);
		// Well-formed but unknown here, so the caller can tell this from a real null.
		bOutUnmapped = Object == nullptr;
		return Object;
	}
	case ERefKind::Path:
	{
		const FString Path = Reader.ReadString();
		if (Reader.IsError() || Path.IsEmpty())
		{
			Reader.SetError();
			return nullptr;
		}
		// Finds only objects already in memory and loads nothing; a miss gives null with
		// bOutUnmapped still false.
		return StaticFindObject(nullptr, nullptr, *Path);
	}
	default:
		Reader.SetError();
		return nullptr;
	}
}
