/*
 * Keeps the values of a blackboard in one byte block and tells observers when a value changes.
 * InitializeBlackboard lays the block out from the asset's keys; until it succeeds there are no
 * keys, and every access is treated as one to a key that does not exist. Named access resolves the
 * name to an id, checks the key's type, then lets the key type read or write the bytes at that
 * key's offset. A write or clear that changes the value goes on to NotifyObservers, where a depth
 * counter puts off changes to the observer list until the outermost notification ends.
 */
#include "BehaviorTree/BlackboardComponent.h"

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

namespace
{
// Values sit at 8-byte boundaries so that pointers and strings in them are aligned.
constexpr uint32 BlackboardValueAlignment = 8;
}

UBlackboardComponent::UBlackboardComponent() = default;

UBlackboardComponent::UBlackboardComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
}

void UBlackboardComponent::BeginDestroy()
{
	// The key type objects are still in memory here (the collector frees only after every
	// object's BeginDestroy), so strings and the like can end properly.
	FreeValues();
	Super::BeginDestroy();
}

// Each value is ended by its key type before the block goes, since types such as strings own
// memory of their own. Both arrays end up empty, so a second call does nothing.
void UBlackboardComponent::FreeValues()
{
	for (const FKeyValue& Key : Keys)
	{
		Key.KeyType->FreeMemory(ValueMemory.GetData() + Key.Offset);
	}
	Keys.Reset();
	ValueMemory.Reset();
}

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
	// Checked before anything is freed, so that a refused asset leaves the current keys and values
	// usable.
	if (!NewAsset.IsValid())
	{
		UE_LOG(LogBlackboard, Error, TEXT("%s: blackboard asset %s is not valid; the blackboard is left as it was"), *GetPathName(), *NewAsset.GetName());
		return false;
	}
	FreeValues();
	BlackboardAsset = &NewAsset;
	const int32 NumKeys = NewAsset.GetNumKeys();
	uint32 Size = 0;
	for (int32 KeyID = 0; KeyID < NumKeys; ++KeyID)
	{
		// The key type object is the asset's own, not a copy, so components using the same asset
		// share it. Anything particular to one blackboard has to live in ValueMemory.
		UBlackboardKeyType* KeyType = NewAsset.GetKey((FBlackboard::FKey)KeyID)->KeyType;
		Keys.Add({KeyType, Size});
		// Rounds the size up to a multiple of 8: a 1-byte value takes 8 bytes, a 12-byte value 16,
		// and an 8-byte value stays at 8.
		Size += ((uint32)KeyType->GetValueSize() + BlackboardValueAlignment - 1) & ~(BlackboardValueAlignment - 1);
	}
	// The block gets its full size before any value is constructed, because growing it later could
	// move values that are already in place.
	ValueMemory.SetNumZeroed(Size);
	for (const FKeyValue& Key : Keys)
	{
		Key.KeyType->InitializeMemory(ValueMemory.GetData() + Key.Offset);
	}
	return true;
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(const FName& KeyName) const
{
	return BlackboardAsset != nullptr ? BlackboardAsset->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

FName UBlackboardComponent::GetKeyName(FBlackboard::FKey KeyID) const
{
	return BlackboardAsset != nullptr ? BlackboardAsset->GetKeyName(KeyID) : NAME_None;
}

TSubclassOf<UBlackboardKeyType> UBlackboardComponent::GetKeyType(FBlackboard::FKey KeyID) const
{
	return IsValidKey(KeyID) ? Keys[KeyID].KeyType->GetClass() : nullptr;
}

UBlackboardKeyType* UBlackboardComponent::GetKeyTypeObject(FBlackboard::FKey KeyID) const
{
	return IsValidKey(KeyID) ? Keys[KeyID].KeyType : nullptr;
}

// The pointer leads into ValueMemory, so it must not be kept across another InitializeBlackboard.
const uint8* UBlackboardComponent::GetKeyRawData(FBlackboard::FKey KeyID) const
{
	return IsValidKey(KeyID) ? ValueMemory.GetData() + Keys[KeyID].Offset : nullptr;
}

void UBlackboardComponent::WarnOnce(FBlackboard::FKey KeyID, const TCHAR* What) const
{
	// Four words of 64 bits cover 256 ids: key 70 uses bit 6 of word 1. The array is mutable so
	// that const reads can record a warning.
	uint64& Word = WarnedKeys[KeyID / 64];
	const uint64 Bit = uint64(1) << (KeyID % 64);
	if ((Word & Bit) == 0)
	{
		Word |= Bit;
		UE_LOG(LogBlackboard, Warning, TEXT("%s: %s"), *GetPathName(), What);
	}
}

// The GetValue and SetValue templates static_cast the result to their key type, so this check is
// what makes that cast valid.
UBlackboardKeyType* UBlackboardComponent::FindKeyOfType(FBlackboard::FKey KeyID, const UClass* KeyClass) const
{
	if (!IsValidKey(KeyID))
	{
		// Nonexistent keys share the InvalidKey bit, so only the first such use is logged,
		// whichever name or id it had.
		WarnOnce(FBlackboard::InvalidKey, TEXT("a blackboard key that does not exist was used; it reads as unset and takes no value"));
		return nullptr;
	}
	UBlackboardKeyType* KeyType = Keys[KeyID].KeyType;
	// The class must match exactly; a key type derived from KeyClass is refused too.
	if (KeyType->GetClass() != KeyClass)
	{
		WarnOnce(KeyID, *FString::Printf(TEXT("blackboard key '%s' (%s) was used as %s; it reads as unset and takes no value"), *GetKeyName(KeyID).ToString(),
							*KeyType->DescribeSelf(), *KeyClass->GetName()));
		return nullptr;
	}
	return KeyType;
}

// Like the other named getters, this looks the name up on each call. Code that reads a key often
// can keep the id from GetKeyID and call GetValue with it.
UObject* UBlackboardComponent::GetValueAsObject(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Object>(GetKeyID(KeyName));
}

UClass* UBlackboardComponent::GetValueAsClass(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Class>(GetKeyID(KeyName));
}

uint8 UBlackboardComponent::GetValueAsEnum(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Enum>(GetKeyID(KeyName));
}

int32 UBlackboardComponent::GetValueAsInt(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Int>(GetKeyID(KeyName));
}

// Nothing is converted between number types: an Int key holding 5 read through here gives 0 and a
// warning.
float UBlackboardComponent::GetValueAsFloat(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Float>(GetKeyID(KeyName));
}

bool UBlackboardComponent::GetValueAsBool(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Bool>(GetKeyID(KeyName));
}

FString UBlackboardComponent::GetValueAsString(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_String>(GetKeyID(KeyName));
}

FName UBlackboardComponent::GetValueAsName(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Name>(GetKeyID(KeyName));
}

FVector UBlackboardComponent::GetValueAsVector(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Vector>(GetKeyID(KeyName));
}

FRotator UBlackboardComponent::GetValueAsRotator(const FName& KeyName) const
{
	return GetValue<UBlackboardKeyType_Rotator>(GetKeyID(KeyName));
}

// The named setters drop the result of SetValue, so a caller that must know whether the key
// accepted the value should use the template by id.
void UBlackboardComponent::SetValueAsObject(const FName& KeyName, UObject* ObjectValue)
{
	SetValue<UBlackboardKeyType_Object>(GetKeyID(KeyName), ObjectValue);
}

void UBlackboardComponent::SetValueAsClass(const FName& KeyName, UClass* ClassValue)
{
	SetValue<UBlackboardKeyType_Class>(GetKeyID(KeyName), ClassValue);
}

void UBlackboardComponent::SetValueAsEnum(const FName& KeyName, uint8 EnumValue)
{
	SetValue<UBlackboardKeyType_Enum>(GetKeyID(KeyName), EnumValue);
}

void UBlackboardComponent::SetValueAsInt(const FName& KeyName, int32 IntValue)
{
	SetValue<UBlackboardKeyType_Int>(GetKeyID(KeyName), IntValue);
}

void UBlackboardComponent::SetValueAsFloat(const FName& KeyName, float FloatValue)
{
	SetValue<UBlackboardKeyType_Float>(GetKeyID(KeyName), FloatValue);
}

void UBlackboardComponent::SetValueAsBool(const FName& KeyName, bool BoolValue)
{
	SetValue<UBlackboardKeyType_Bool>(GetKeyID(KeyName), BoolValue);
}

void UBlackboardComponent::SetValueAsString(const FName& KeyName, FString StringValue)
{
	SetValue<UBlackboardKeyType_String>(GetKeyID(KeyName), StringValue);
}

void UBlackboardComponent::SetValueAsName(const FName& KeyName, FName NameValue)
{
	SetValue<UBlackboardKeyType_Name>(GetKeyID(KeyName), NameValue);
}

void UBlackboardComponent::SetValueAsVector(const FName& KeyName, FVector VectorValue)
{
	SetValue<UBlackboardKeyType_Vector>(GetKeyID(KeyName), VectorValue);
}

void UBlackboardComponent::SetValueAsRotator(const FName& KeyName, FRotator RotatorValue)
{
	SetValue<UBlackboardKeyType_Rotator>(GetKeyID(KeyName), RotatorValue);
}

bool UBlackboardComponent::IsVectorValueSet(const FName& KeyName) const
{
	// A missing key or one of another type also reads as InvalidValue, so the answer is false for
	// those, while a vector at the origin counts as set.
	return GetValue<UBlackboardKeyType_Vector>(GetKeyID(KeyName)) != UBlackboardKeyType_Vector::InvalidValue;
}

void UBlackboardComponent::ClearValue(const FName& KeyName)
{
	ClearValue(GetKeyID(KeyName));
}

// Works for a key of any type, since the key type itself does the clearing; no type check is
// needed as in SetValue.
void UBlackboardComponent::ClearValue(FBlackboard::FKey KeyID)
{
	if (!IsValidKey(KeyID))
	{
		WarnOnce(FBlackboard::InvalidKey, TEXT("a blackboard key that does not exist was cleared"));
		return;
	}
	// Clear reports whether the value changed, so clearing a key that is already unset does not
	// wake its observers.
	if (Keys[KeyID].KeyType->Clear(GetKeyRawDataMutable(KeyID)))
	{
		NotifyObservers(KeyID);
	}
}

EBlackboardCompare::Type UBlackboardComponent::CompareKeyValues(TSubclassOf<UBlackboardKeyType> KeyType, FBlackboard::FKey KeyA, FBlackboard::FKey KeyB) const
{
	const UBlackboardKeyType* TypeA = GetKeyTypeObject(KeyA);
	const UBlackboardKeyType* TypeB = GetKeyTypeObject(KeyB);
	// Both classes must equal KeyType exactly. Two missing keys, or two keys of one type compared
	// under another, therefore give NotEqual even if their bytes agree.
	if (TypeA == nullptr || TypeB == nullptr || TypeA->GetClass() != KeyType.Get() || TypeB->GetClass() != KeyType.Get())
	{
		return EBlackboardCompare::NotEqual;
	}
	return TypeA->CompareValues(*this, GetKeyRawData(KeyA), TypeB, GetKeyRawData(KeyB));
}

FString UBlackboardComponent::DescribeKeyValue(FBlackboard::FKey KeyID) const
{
	const UBlackboardKeyType* KeyType = GetKeyTypeObject(KeyID);
	return KeyType != nullptr ? KeyType->DescribeValue(*this, GetKeyRawData(KeyID)) : FString(TEXT("invalid"));
}

FDelegateHandle UBlackboardComponent::RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner, FOnBlackboardChangeNotification ObserverDelegate)
{
	// Nothing is registered here, and the default handle returned is not valid, which lets the
	// caller detect it.
	if (!IsValidKey(KeyID) || !ObserverDelegate.IsBound())
	{
		return FDelegateHandle();
	}
	FObserver Observer;
	Observer.KeyID = KeyID;
	Observer.Owner = NotifyOwner;
	Observer.Delegate = MoveTemp(ObserverDelegate);
	// A handle per registration, so that two registrations of one delegate stay apart.
	Observer.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
	// Copied out first, because the observer is moved from on the next line.
	const FDelegateHandle Handle = Observer.Handle;
	(NotifyDepth > 0 ? ObserversAddedDuringNotify : Observers).Add(MoveTemp(Observer));
	return Handle;
}

void UBlackboardComponent::UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle)
{
	for (FObserver& Observer : Observers)
	{
		if (Observer.KeyID == KeyID && Observer.Handle == ObserverHandle)
		{
			// Only marked, since NotifyObservers may be walking this array further up the call
			// stack.
			Observer.bRemoved = true;
		}
	}
	// The notification loop does not walk this list, so entries can be erased from it at once.
	ObserversAddedDuringNotify.RemoveAll([&](const FObserver& Observer) { return Observer.KeyID == KeyID && Observer.Handle == ObserverHandle; });
	RemoveFinishedObservers();
}

void UBlackboardComponent::UnregisterObserversFrom(const UObject* NotifyOwner)
{
	for (FObserver& Observer : Observers)
	{
		// Owners are compared by address and not dereferenced, so this also works for an owner
		// that is being torn down.
		if (Observer.Owner == NotifyOwner)
		{
			Observer.bRemoved = true;
		}
	}
	ObserversAddedDuringNotify.RemoveAll([&](const FObserver& Observer) { return Observer.Owner == NotifyOwner; });
	RemoveFinishedObservers();
}

void UBlackboardComponent::NotifyObservers(FBlackboard::FKey KeyID)
{
	// An observer may set another key and come back in here. The depth is then 2, and the inner
	// call leaves with it at 1, so only the outermost call tidies the list.
	++NotifyDepth;
	// By index over the count at the start: registrations made meanwhile wait in their own
	// list, and removals only mark, so the array does not move under the loop.
	const int32 NumObservers = Observers.Num();
	for (int32 Index = 0; Index < NumObservers; ++Index)
	{
		// The mark is tested at each step, so an observer removed by an earlier one in this same
		// loop is skipped.
		if (Observers[Index].KeyID != KeyID || Observers[Index].bRemoved)
		{
			continue;
		}
		// A copy: the call may end this registration and others.
		const FOnBlackboardChangeNotification Delegate = Observers[Index].Delegate;
		// A delegate that is no longer bound, for instance because its object is gone, is dropped
		// as if it had asked to be removed.
		if (!Delegate.IsBound() || Delegate.Execute(*this, KeyID) == EBlackboardNotificationResult::RemoveObserver)
		{
			Observers[Index].bRemoved = true;
		}
	}
	--NotifyDepth;
	RemoveFinishedObservers();
}

// Applies the postponed removals and additions. It is called after each unregistration and
// notification, and does its work only when no notification is running.
void UBlackboardComponent::RemoveFinishedObservers()
{
	if (NotifyDepth > 0)
	{
		return;
	}
	// RemoveAll keeps the order of what remains and new entries go to the end, which preserves the
	// order of registration.
	Observers.RemoveAll([](const FObserver& Observer) { return Observer.bRemoved; });
	Observers.Append(MoveTemp(ObserversAddedDuringNotify));
	ObserversAddedDuringNotify.Reset();
}
