/*
 * Answers look-ups, filters and counts over the modifiers a container holds, with the subclass's
 * GetMetaModifiersInternal as the source. Most queries run a visitor over a snapshot of that list
 * through ForEachMetaModifier, and the visitor returns false to end the walk early. Queries that
 * fill a caller's list or set empty it first, so old contents do not survive. The single-type
 * list, the names by type and the info lists build on the multi-type filter, so a change to that
 * filter reaches them too.
 */
#include "Game/Components/MetaModifierContainerComponent.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierInfo.h"

// Bridges the virtual, which fills a default-allocator array, to the inline array the walk uses;
// up to 64 modifiers fit there without heap memory. An override of GetMetaModifiersInternal must
// not query through ForEachMetaModifier itself: on the same thread that would reset Held while it
// is being filled.
void UMetaModifierContainerComponent::CollectMetaModifiers(TArray<UMetaModifierBaseComponent*, TInlineAllocator<64>>& Out) const
{
	// A query a kill or a hit asks (a tag, a name) takes no allocation: the scratch keeps its
	// room, and it is free again before any visitor runs (the visit walks Out).
	static thread_local TArray<UMetaModifierBaseComponent*> Held;
	Held.Reset();
	GetMetaModifiersInternal(Held);
	Out.Append(Held);
	Held.Reset();
}

bool UMetaModifierContainerComponent::ContainsMetaModifier(UMetaModifierBaseComponent* MetaModifier) const
{
	if (!IsLive(MetaModifier))
	{
		return false;
	}
	bool bFound = false;
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		// Overwriting the flag works because the first match ends the walk, so a later modifier
		// cannot turn true back to false.
		bFound = Modifier == MetaModifier;
		return !bFound;
	});
	return bFound;
}

UMetaModifierBaseComponent* UMetaModifierContainerComponent::GetMetaModifier(FName CodeName) const
{
	UMetaModifierBaseComponent* Found = nullptr;
	if (!CodeName.IsNone())
	{
		ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
			Found = Modifier != nullptr && Modifier->CodeName == CodeName ? Modifier : nullptr;
			return Found == nullptr;
		});
	}
	return Found;
}

void UMetaModifierContainerComponent::GetMetaModifiers(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	OutMetaModifiers.Reset();
	GetMetaModifiersInternal(OutMetaModifiers);
}

void UMetaModifierContainerComponent::GetMetaModifiersOfTypes(const TSet<EMetaModifierType>& Types, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	OutMetaModifiers.Reset();
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		// An empty set means no filter here, while GetMetaModifierCountOfTypes matches nothing
		// with it: for three live modifiers this lists three and the count is 0.
		if (IsLive(Modifier) && (Types.Num() == 0 || Types.Contains(Modifier->Type)))
		{
			OutMetaModifiers.Add(Modifier);
		}
		return true;
	});
}

void UMetaModifierContainerComponent::GetMetaModifiersOfType(EMetaModifierType Type, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	GetMetaModifiersOfTypes(TSet<EMetaModifierType>{Type}, OutMetaModifiers);
}

int32 UMetaModifierContainerComponent::GetMetaModifierCountOfTypes(const TSet<EMetaModifierType>& Types) const
{
	int32 Count = 0;
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		Count += IsLive(Modifier) && Types.Contains(Modifier->Type) ? 1 : 0;
		return true;
	});
	return Count;
}

int32 UMetaModifierContainerComponent::GetMetaModifierCountOfType(EMetaModifierType Type) const
{
	int32 Count = 0;
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		Count += IsLive(Modifier) && Modifier->Type == Type ? 1 : 0;
		return true;
	});
	return Count;
}

void UMetaModifierContainerComponent::GetMetaModifierNames(TSet<FName>& OutNames) const
{
	OutNames.Reset();
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		// Names of modifiers pending kill are included here; GetMetaModifierNamesOfType goes
		// through the live filter and leaves them out.
		if (Modifier != nullptr)
		{
			OutNames.Add(Modifier->CodeName);
		}
		return true;
	});
}

void UMetaModifierContainerComponent::GetMetaModifierNamesOfType(EMetaModifierType Type, TSet<FName>& OutNames) const
{
	OutNames.Reset();
	TArray<UMetaModifierBaseComponent*> OfType;
	GetMetaModifiersOfType(Type, OfType);
	for (const UMetaModifierBaseComponent* Modifier : OfType)
	{
		OutNames.Add(Modifier->CodeName);
	}
}

void UMetaModifierContainerComponent::GetMetaModifierInfosOfTypes(UObject* Pawn, const TSet<EMetaModifierType>& Types, TArray<FMetaModifierInfo>& OutInfos) const
{
	OutInfos.Reset();
	TArray<UMetaModifierBaseComponent*> OfTypes;
	GetMetaModifiersOfTypes(Types, OfTypes);
	// Disabled ones wait in a list of their own, which keeps the held order inside both groups: A
	// off, B on, C off, D on comes out as B, D, A, C.
	TArray<FMetaModifierInfo> Disabled;
	// A null pawn or one of another class gives a null Character, which goes on to
	// CheckOwnerConditions as it is.
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(Pawn);
	for (UMetaModifierBaseComponent* Modifier : OfTypes)
	{
		FMetaModifierInfo Info;
		Info.CodeName = Modifier->CodeName;
		Info.Type = Modifier->Type;
		Info.Description1 = Modifier->Name;
		Info.Description2 = Modifier->Description2;
		Info.Icon1 = Modifier->Icon1;
		Info.Icon2 = Modifier->Icon2;
		Info.bIsEnabled = Modifier->CheckOwnerConditions(Character, false);
		(Info.bIsEnabled ? OutInfos : Disabled).Add(MoveTemp(Info));
	}
	OutInfos.Append(MoveTemp(Disabled));
}

void UMetaModifierContainerComponent::GetMetaModifierInfosOfType(UObject* Pawn, EMetaModifierType Type, TArray<FMetaModifierInfo>& OutInfos) const
{
	GetMetaModifierInfosOfTypes(Pawn, TSet<EMetaModifierType>{Type}, OutInfos);
}

bool UMetaModifierContainerComponent::ModHasTag(FName Tag) const
{
	bool bFound = false;
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		bFound = IsLive(Modifier) && Modifier->ModTags.Contains(Tag);
		return !bFound;
	});
	return bFound;
}

void UMetaModifierContainerComponent::BP_GetMetaModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	OutMetaModifiers.Reset();
	const UClass* Class = MetaModifierClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UMetaModifierBaseComponent::StaticClass()))
	{
		return;
	}
	ForEachMetaModifier([&](UMetaModifierBaseComponent* Modifier) {
		if (IsLive(Modifier) && Modifier->IsA(Class))
		{
			OutMetaModifiers.Add(Modifier);
		}
		return true;
	});
}
