/*
 * Flattens a chain of parent assets into one run of key ids and translates between ids, names,
 * types and entries. The lookups rest on GetChain, which puts the root parent first, and they add
 * or subtract each asset's key count as they walk it. Nothing is cached, so an edit to Keys or
 * Parent shows in the next call.
 */
#include "BehaviorTree/BlackboardData.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"

TArray<const UBlackboardData*, TInlineAllocator<4>> UBlackboardData::GetChain() const
{
	TArray<const UBlackboardData*, TInlineAllocator<4>> Chain;
	for (const UBlackboardData* It = this; It != nullptr; It = It->Parent)
	{
		// An asset met twice means the parents loop. The empty chain ends the walk and tells
		// IsValid of the loop, while lookups find no keys.
		if (Chain.Contains(It))
		{
			Chain.Reset();
			return Chain;
		}
		// The walk goes from child to root, so inserting at the front gives root-first order.
		Chain.Insert(It, 0);
	}
	return Chain;
}

FBlackboard::FKey UBlackboardData::GetFirstKeyID() const
{
	int32 First = 0;
	for (const UBlackboardData* Asset : GetChain())
	{
		if (Asset == this)
		{
			break;
		}
		First += Asset->Keys.Num();
	}
	// Clamped before the cast, so a count past the id range gives InvalidKey.
	return (FBlackboard::FKey)FMath::Min(First, (int32)FBlackboard::InvalidKey);
}

int32 UBlackboardData::GetNumKeys() const
{
	int32 Num = 0;
	for (const UBlackboardData* Asset : GetChain())
	{
		Num += Asset->Keys.Num();
	}
	return Num;
}

const FBlackboardEntry* UBlackboardData::GetKey(FBlackboard::FKey KeyID) const
{
	if (KeyID == FBlackboard::InvalidKey)
	{
		return nullptr;
	}
	int32 Index = KeyID;
	for (const UBlackboardData* Asset : GetChain())
	{
		if (Index < Asset->Keys.Num())
		{
			// Points into the asset's own array, so it must not be kept across a change to Keys.
			return &Asset->Keys[Index];
		}
		// With 3 parent keys and 2 own keys, id 4 becomes index 1 of the own keys.
		Index -= Asset->Keys.Num();
	}
	return nullptr;
}

FBlackboard::FKey UBlackboardData::GetKeyID(const FName& KeyName) const
{
	if (KeyName.IsNone())
	{
		return FBlackboard::InvalidKey;
	}
	int32 First = 0;
	for (const UBlackboardData* Asset : GetChain())
	{
		for (int32 Index = 0; Index < Asset->Keys.Num(); ++Index)
		{
			if (Asset->Keys[Index].EntryName == KeyName)
			{
				const int32 ID = First + Index;
				return ID < FBlackboard::InvalidKey ? (FBlackboard::FKey)ID : FBlackboard::InvalidKey;
			}
		}
		First += Asset->Keys.Num();
	}
	return FBlackboard::InvalidKey;
}

FName UBlackboardData::GetKeyName(FBlackboard::FKey KeyID) const
{
	const FBlackboardEntry* Entry = GetKey(KeyID);
	return Entry != nullptr ? Entry->EntryName : NAME_None;
}

TSubclassOf<UBlackboardKeyType> UBlackboardData::GetKeyType(FBlackboard::FKey KeyID) const
{
	const FBlackboardEntry* Entry = GetKey(KeyID);
	return Entry != nullptr && Entry->KeyType != nullptr ? Entry->KeyType->GetClass() : nullptr;
}

bool UBlackboardData::IsValid() const
{
	const auto Chain = GetChain();
	if (Chain.Num() == 0)
	{
		UE_LOG(LogBlackboard, Error, TEXT("Blackboard asset %s: its parents form a loop"), *GetName());
		return false;
	}
	TArray<FName> Names;
	for (const UBlackboardData* Asset : Chain)
	{
		for (const FBlackboardEntry& Entry : Asset->Keys)
		{
			// Names covers the whole chain, so a child cannot reuse a parent's key name either.
			if (Entry.KeyType == nullptr || Entry.EntryName.IsNone() || Names.Contains(Entry.EntryName))
			{
				UE_LOG(LogBlackboard, Error, TEXT("Blackboard asset %s: key '%s' has no type, no name or a name used before"), *GetName(), *Entry.EntryName.ToString());
				return false;
			}
			Names.Add(Entry.EntryName);
		}
	}
	// Exactly 255 keys still pass, since their ids end at 254.
	if (Names.Num() > FBlackboard::InvalidKey)
	{
		UE_LOG(LogBlackboard, Error, TEXT("Blackboard asset %s: %d keys, more than the 255 a blackboard can address"), *GetName(), Names.Num());
		return false;
	}
	return true;
}
