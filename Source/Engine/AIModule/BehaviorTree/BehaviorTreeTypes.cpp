/*
 * Builds the list of key types a selector accepts and turns its chosen key name into an id and
 * type for one blackboard asset. The Add...Filter methods create filter objects owned by the
 * caller and pass them through AddFilter into AllowedTypes. ResolveSelectedKey then looks up the
 * name, letting InitSelection pick one first if needed, and checks the entry's type with
 * IsAllowedType. Filters have to be added before resolving, because both the pick and the final
 * check read AllowedTypes.
 */
#include "BehaviorTree/BehaviorTreeTypes.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardData.h"

DEFINE_LOG_CATEGORY(LogBlackboard);

namespace
{
// Filters are owned by the node that holds the selector, named after the selector's property
// (a node may add several filters to one selector).
template <class T>
T* MakeKeyFilter(UObject* Owner, FName PropertyName, const TCHAR* Suffix)
{
	const FName BaseName(*FString::Printf(TEXT("%s_%s"), *PropertyName.ToString(), Suffix));
	// NewObject with a name already taken under the same owner would reuse that object, so a
	// second filter of the same class on one property would overwrite the first. The unique name
	// keeps both alive.
	return NewObject<T>(Owner, MakeUniqueObjectName(Owner, T::StaticClass(), BaseName));
}
}

FBlackboardKeySelector::FBlackboardKeySelector()
	: bNoneIsAllowedValue(false)
{
}

void FBlackboardKeySelector::AddFilter(UBlackboardKeyType* Filter)
{
	// A null entry would still count in AllowedTypes.Num(), turning a selector that accepts
	// everything into one that has a filter to satisfy.
	if (Filter != nullptr)
	{
		AllowedTypes.Add(Filter);
	}
}

void FBlackboardKeySelector::AddObjectFilter(UObject* Owner, FName PropertyName, TSubclassOf<UObject> AllowedClass)
{
	UBlackboardKeyType_Object* Filter = MakeKeyFilter<UBlackboardKeyType_Object>(Owner, PropertyName, TEXT("Object"));
	Filter->BaseClass = AllowedClass;
	AddFilter(Filter);
}

void FBlackboardKeySelector::AddClassFilter(UObject* Owner, FName PropertyName, TSubclassOf<UObject> AllowedClass)
{
	UBlackboardKeyType_Class* Filter = MakeKeyFilter<UBlackboardKeyType_Class>(Owner, PropertyName, TEXT("Class"));
	// Replaces the base class set by the filter's constructor. A null AllowedClass makes the
	// filter accept class keys of every base class.
	Filter->BaseClass = AllowedClass;
	AddFilter(Filter);
}

void FBlackboardKeySelector::AddEnumFilter(UObject* Owner, FName PropertyName, UEnum* AllowedEnum)
{
	UBlackboardKeyType_Enum* Filter = MakeKeyFilter<UBlackboardKeyType_Enum>(Owner, PropertyName, TEXT("Enum"));
	// With a null AllowedEnum the filter matches keys of every enum.
	Filter->EnumType = AllowedEnum;
	AddFilter(Filter);
}

void FBlackboardKeySelector::AddIntFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Int>(Owner, PropertyName, TEXT("Int")));
}

void FBlackboardKeySelector::AddFloatFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Float>(Owner, PropertyName, TEXT("Float")));
}

void FBlackboardKeySelector::AddBoolFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Bool>(Owner, PropertyName, TEXT("Bool")));
}

void FBlackboardKeySelector::AddVectorFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Vector>(Owner, PropertyName, TEXT("Vector")));
}

void FBlackboardKeySelector::AddRotatorFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Rotator>(Owner, PropertyName, TEXT("Rotator")));
}

void FBlackboardKeySelector::AddStringFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_String>(Owner, PropertyName, TEXT("String")));
}

void FBlackboardKeySelector::AddNameFilter(UObject* Owner, FName PropertyName)
{
	AddFilter(MakeKeyFilter<UBlackboardKeyType_Name>(Owner, PropertyName, TEXT("Name")));
}

bool FBlackboardKeySelector::IsAllowedType(const UBlackboardKeyType* KeyType) const
{
	// Comes before the empty-list case so that an entry without a type is refused even by an
	// unfiltered selector; ResolveSelectedKey relies on this when it dereferences the entry's
	// KeyType.
	if (KeyType == nullptr)
	{
		return false;
	}
	if (AllowedTypes.Num() == 0)
	{
		return true;
	}
	// Filters are alternatives: one match is enough. The key's type judges the filter, not the
	// reverse, since the base class test is directional.
	for (const UBlackboardKeyType* Filter : AllowedTypes)
	{
		if (KeyType->IsAllowedByFilter(Filter))
		{
			return true;
		}
	}
	return false;
}

void FBlackboardKeySelector::InitSelection(const UBlackboardData& BlackboardAsset)
{
	const int32 NumKeys = BlackboardAsset.GetNumKeys();
	for (int32 KeyID = 0; KeyID < NumKeys; ++KeyID)
	{
		const FBlackboardEntry* Entry = BlackboardAsset.GetKey((FBlackboard::FKey)KeyID);
		if (Entry != nullptr && IsAllowedType(Entry->KeyType))
		{
			// The pick is stored as the name, so a later resolve against another asset looks for
			// this name instead of picking again.
			SelectedKeyName = Entry->EntryName;
			return;
		}
	}
}

bool FBlackboardKeySelector::ResolveSelectedKey(const UBlackboardData& BlackboardAsset)
{
	// Cleared first so that a failed resolve can't leave the id and type found in a previously
	// used asset.
	SelectedKeyID = FBlackboard::InvalidKey;
	SelectedKeyType = nullptr;
	if (SelectedKeyName.IsNone())
	{
		if (bNoneIsAllowedValue)
		{
			// Unset by choice, so this returns false without a warning.
			return false;
		}
		InitSelection(BlackboardAsset);
	}
	// Picked and preset names take the same path. If InitSelection found no allowed key, the name
	// is still None here.
	const FBlackboard::FKey KeyID = BlackboardAsset.GetKeyID(SelectedKeyName);
	const FBlackboardEntry* Entry = BlackboardAsset.GetKey(KeyID);
	if (Entry == nullptr || !IsAllowedType(Entry->KeyType))
	{
		UE_LOG(LogBlackboard, Warning, TEXT("Blackboard key '%s' %s in %s; the node reads it as unset and writes nothing"), *SelectedKeyName.ToString(),
			Entry == nullptr ? TEXT("does not exist") : TEXT("is of a type the node does not take"), *BlackboardAsset.GetName());
		return false;
	}
	SelectedKeyID = KeyID;
	SelectedKeyType = Entry->KeyType->GetClass();
	return true;
}
