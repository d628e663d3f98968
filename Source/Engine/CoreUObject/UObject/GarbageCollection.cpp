/*
 * Frees the objects that nothing reaches, by mark and sweep. CollectGarbage marks the roots, lets
 * each FGCObject report its references, and drains a stack of marked objects whose own references
 * are followed in turn. What is still unmarked is then destroyed in several passes. The Reachable
 * array, indexed by an object's internal index, links the two halves.
 */
#include "UObject/GarbageCollection.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

namespace
{
	TArray<FGCObject*>& GetGCObjects()
	{
		// Allocated and never deleted, so an FGCObject with static lifetime can still unregister
		// itself during shutdown.
		static TArray<FGCObject*>* Objects = new TArray<FGCObject*>();
		return *Objects;
	}

	int32 GNumGarbageCollections = 0;
	bool GIsCollecting = false;

	class FMarkCollector : public FReferenceCollector
	{
	public:
		// Room for every object up front: the stack of objects to scan never grows mid-collection.
		FMarkCollector(TArray<bool>& InReachable, int32 NumObjects) : Reachable(InReachable) { Pending.Reserve(NumObjects); }

		virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject, const FProperty* ReferencingProperty) override
		{
			if (!Object)
			{
				return;
			}
			FUObjectItem* Item = FUObjectArray::Get().ObjectToItem(Object);
			if (!Item)
			{
				return;
			}
			// Reflected references to objects pending destruction are cleared.
			if (Item->HasAnyFlags(EInternalObjectFlags::PendingKill) && !Item->HasAnyFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::Native))
			{
				Object = nullptr;
				return;
			}
			Mark(Object);
		}

		void Mark(UObject* Object)
		{
			const int32 Index = Object->GetInternalIndex();
			// Marking before pushing puts an object on the stack at most once. This ends reference
			// cycles and is why the reserved room is enough.
			if (!Reachable[Index])
			{
				Reachable[Index] = true;
				Pending.Add(Object);
			}
		}

		void Drain()
		{
			while (Pending.Num() > 0)
			{
				UObject* Object = Pending.Pop();
				// An object keeps its outer and class alive, pending kill or not.
				if (UObject* Outer = Object->GetOuter())
				{
					// Marked directly, because HandleObjectReference would pass over an outer that
					// is pending kill.
					Mark(Outer);
				}
				if (UObject* ClassObject = (UObject*)Object->GetClass())
				{
					Mark(ClassObject);
				}
				if (UClass* Class = Object->GetClass())
				{
					for (FProperty* Property : Class->GetReferenceProperties())
					{
						// Hands over the address of the member itself, so the collector can null
						// it in place.
						Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Object), *this);
					}
					if (Class->ClassAddReferencedObjects)
					{
						Class->ClassAddReferencedObjects(Object, *this);
					}
				}
			}
		}

	private:
		TArray<bool>& Reachable;
		TArray<UObject*> Pending;
	};
}

void FReferenceCollector::AddPropertyReferences(const UStruct* Struct, void* Container, const UObject* ReferencingObject)
{
	for (FProperty* Property : Struct->GetReferenceProperties())
	{
		Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Container), *this);
	}
}

FGCObject::FGCObject()
{
	GetGCObjects().Add(this);
}

FGCObject::FGCObject(const FGCObject&)
{
	// A copy is a referencer of its own and needs its own entry; without it, the objects it holds
	// would not be reported.
	GetGCObjects().Add(this);
}

FGCObject::~FGCObject()
{
	GetGCObjects().Remove(this);
}

int32 GetNumGarbageCollections()
{
	return GNumGarbageCollections;
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPreGarbageCollectDelegate()
{
	static FSimpleMulticastDelegate Delegate;
	return Delegate;
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	// A call made from a delegate or a destroy callback during a collection returns at once.
	if (GIsCollecting)
	{
		return;
	}
	GIsCollecting = true;
	// The broadcast and the linking come before the array is measured: an object added after
	// Reachable is sized could have an index past its end.
	FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Broadcast();
	EnsureLinked();
	FUObjectArray& Array = FUObjectArray::Get();
	TArray<bool> Reachable;
	Reachable.AddZeroed(Array.Num());
	FMarkCollector Collector(Reachable, Array.Num());

	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem* Item = Array.IndexToItem(Index);
		UObject* Object = Item ? static_cast<UObject*>(Item->Object) : nullptr;
		if (!Object)
		{
			continue;
		}
		const bool bRoot = Item->HasAnyFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::Native)
			|| Object->HasAnyFlags(RF_ClassDefaultObject)
			|| (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags));
		// Pending kill overrides KeepFlags and the class default flag, but not RootSet or Native.
		// An object kept just by KeepFlags is therefore no root once it is pending kill.
		if (bRoot && (!Item->HasAnyFlags(EInternalObjectFlags::PendingKill) || Item->HasAnyFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::Native)))
		{
			Collector.Mark(Object);
		}
	}
	// Loops over a copy, so a change to the registered list during a callback does not disturb the
	// iteration.
	for (FGCObject* Referencer : TArray<FGCObject*>(GetGCObjects()))
	{
		Referencer->AddReferencedObjects(Collector);
	}
	Collector.Drain();

	// Everything left unmarked goes: BeginDestroy on all first, then FinishDestroy and free.
	TArray<UObject*> Doomed;
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem* Item = Array.IndexToItem(Index);
		if (Item && Item->Object && !Reachable[Index])
		{
			// All doomed objects carry the flag before the first BeginDestroy runs, so a callback
			// can recognise the others.
			Item->SetFlags(EInternalObjectFlags::Unreachable);
			Doomed.Add(static_cast<UObject*>(Item->Object));
		}
	}
	for (UObject* Object : Doomed)
	{
		Object->ConditionalBeginDestroy();
	}
	for (UObject* Object : Doomed)
	{
		Object->ConditionalFinishDestroy();
	}
	for (UObject* Object : Doomed)
	{
		FUObjectArray::Get().UnhashObject(Object);
	}
	// Memory goes last, in a pass of its own: until then the destroy callbacks and the unhashing
	// can still touch any doomed object.
	for (UObject* Object : Doomed)
	{
		DestroyObjectMemory(Object);
	}
	++GNumGarbageCollections;
	GIsCollecting = false;
}
