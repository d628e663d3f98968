/*
 * Turns property names into replication indices and records them in a lifetime list. The
 * DOREPLIFETIME macros look a property up by name first, so its checks run before any entry is
 * written. Registration then takes the start index from GetRepIndex and adds one entry per array
 * element.
 */
#include "Net/UnrealNetwork.h"

#include "UObject/Class.h"
#include "UObject/Property.h"

namespace UE::Net
{
	FProperty* GetReplicatedProperty(const UClass* CallingClass, const UClass* PropClass, FName PropName)
	{
		checkf(CallingClass->IsChildOf(PropClass), TEXT("%s is not a subclass of %s"), *CallingClass->GetName(), *PropClass->GetName());
		FProperty* Property = nullptr;
		for (FProperty* Own : PropClass->GetOwnProperties())
		{
			if (Own->GetFName() == PropName)
			{
				Property = Own;
				break;
			}
		}
		checkf(Property != nullptr, TEXT("%s has no property %s"), *PropClass->GetName(), *PropName.ToString());
		checkf(Property->HasAnyPropertyFlags(CPF_Net), TEXT("%s::%s is not marked Replicated"), *PropClass->GetName(), *PropName.ToString());
		return Property;
	}

	int32 GetRepIndex(const UClass* Class, const FProperty* Property)
	{
		int32 Index = 0;
		for (const FProperty* Each : Class->GetProperties())
		{
			if (Each == Property)
			{
				return Index;
			}
			if (Each->HasAnyPropertyFlags(CPF_Net))
			{
				// With a replicated int32 followed by a replicated array of 3, the next replicated
				// property gets index 4.
				Index += Each->ArrayDim;
			}
		}
		return INDEX_NONE;
	}

	void RegisterReplicatedLifetimeProperty(const UClass* OwnerClass, const FProperty* Property, TArray<FLifetimeProperty>& OutLifetimeProps, const FDoRepLifetimeParams& Params)
	{
		const int32 First = GetRepIndex(OwnerClass, Property);
		check(First != INDEX_NONE);
		for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
		{
			const FLifetimeProperty Entry(First + Element, Params.Condition, Params.RepNotifyCondition);
			// Entries compare by RepIndex alone, so registering a property again replaces its
			// conditions instead of adding a duplicate.
			const int32 Existing = OutLifetimeProps.Find(Entry);
			if (Existing != INDEX_NONE)
			{
				OutLifetimeProps[Existing] = Entry;
			}
			else
			{
				OutLifetimeProps.Add(Entry);
			}
		}
	}
}
