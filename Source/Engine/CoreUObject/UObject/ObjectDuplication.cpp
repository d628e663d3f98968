#include "UObject/ObjectDuplication.h"

#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UnrealType.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Copies an object and, through the references of the copies, everything the root owns.
	class FObjectDuplicator final : public FReferenceCollector
	{
	public:
		FObjectDuplicator(const UObject* InRoot, EObjectFlags InFlagMask)
			: Root(InRoot)
			, FlagMask(InFlagMask)
		{
		}

		UObject* Duplicate(const UObject* Source, UObject* Outer, FName Name)
		{
			// A default subobject the new outer made for itself takes the values in its place.
			UObject* Copy = Name.IsNone() ? nullptr : StaticFindObjectFast(Source->GetClass(), Outer, Name, true);
			if (Copy == nullptr)
			{
				Copy = NewObject<UObject>(Outer, Source->GetClass(), Name, KeptFlags(*Source));
			}
			else
			{
				Copy->SetFlags(KeptFlags(*Source));
			}
			Duplicates.Add(Source, Copy);
			for (FProperty* Property : Source->GetClass()->GetProperties())
			{
				// As a saved and reloaded copy would have it: transient values start fresh.
				if (!Property->HasAnyPropertyFlags(CPF_Transient | CPF_DuplicateTransient))
				{
					Property->CopyCompleteValue_InContainer(Copy, Source);
				}
			}
			// The copy still refers to the source's subobjects; redirect it after the copy is whole.
			AddPropertyReferences(Copy->GetClass(), Copy, Copy);
			return Copy;
		}

		virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject, const FProperty* ReferencingProperty) override
		{
			if (Object != nullptr && (Object == Root || Object->IsIn(Root)))
			{
				Object = CopyOf(Object);
			}
		}

	private:
		// The source's flags under the mask, without those that say what the source is or how
		// far its own life has gone: a copy is no class default, not rooted, and starts its life.
		EObjectFlags KeptFlags(const UObject& Source) const
		{
			constexpr EObjectFlags OwnLife = RF_ClassDefaultObject | RF_MarkAsRootSet | RF_MarkAsNative | RF_TagGarbageTemp | RF_NeedInitialization | RF_NeedLoad
				| RF_NeedPostLoad | RF_NeedPostLoadSubobjects | RF_BeginDestroyed | RF_FinishDestroyed | RF_WillBeLoaded | RF_HasExternalPackage;
			return Source.GetFlags() & FlagMask & ~OwnLife;
		}

		// The root is in the table from the start, so the walk up the outers always ends.
		UObject* CopyOf(const UObject* Object)
		{
			if (UObject** Done = Duplicates.Find(Object))
			{
				return *Done;
			}
			UObject* Outer = CopyOf(Object->GetOuter());
			return Duplicate(Object, Outer, Object->GetFName());
		}

		const UObject* Root;
		EObjectFlags FlagMask;
		TMap<const UObject*, UObject*> Duplicates;
	};
}

UObject* StaticDuplicateObject(const UObject* Source, UObject* Outer, FName Name, EObjectFlags FlagMask)
{
	if (Source == nullptr)
	{
		return nullptr;
	}
	FObjectDuplicator Duplicator(Source, FlagMask);
	UObject* Copy = Duplicator.Duplicate(Source, Outer, Name);
	if (Copy != nullptr)
	{
		Copy->PostDuplicate(false);
	}
	return Copy;
}
