#pragma once

#include "CoreMinimal.h"
#include "Misc/CoreMiscDefines.h"
#include "Game/Components/MetaModifierInfo.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "MetaModifierContainerComponent.generated.h"

class UMetaModifierBaseComponent;

/*
 * What holds a character's meta-modifiers: the owner (every one it made) and the connection (the
 * connected ones). Every query is built on GetMetaModifiersInternal; "live" means non-null and
 * not pending kill.
 */
UCLASS(Abstract, ClassGroup = (Corvain))
class QUILLARK_API UMetaModifierContainerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	// ---- Virtual slots, in this order

	// False for null or pending kill; otherwise membership in GetMetaModifiersInternal.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	virtual bool ContainsMetaModifier(UMetaModifierBaseComponent* MetaModifier) const;
	// Appends the held modifiers; every subclass provides it.
	virtual void GetMetaModifiersInternal(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
		PURE_VIRTUAL(UMetaModifierContainerComponent::GetMetaModifiersInternal, );

	// ---- Queries

	// Null for None; else the first modifier of that code name, live or not.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	UMetaModifierBaseComponent* GetMetaModifier(FName CodeName) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifiers(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;
	TArray<UMetaModifierBaseComponent*> GetMetaModifiers() const
	{
		TArray<UMetaModifierBaseComponent*> Held;
		GetMetaModifiers(Held);
		return Held;
	}
	// The live modifiers whose type is in Types; every live one for an empty set.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifiersOfTypes(const TSet<EMetaModifierType>& Types, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifiersOfType(EMetaModifierType Type, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;
	// The live modifiers whose type is in Types; 0 for an empty set.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	int32 GetMetaModifierCountOfTypes(const TSet<EMetaModifierType>& Types) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	int32 GetMetaModifierCountOfType(EMetaModifierType Type) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	bool HasMetaModifier(FName CodeName) const { return GetMetaModifier(CodeName) != nullptr; }
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	bool HasMetaModifierOfType(EMetaModifierType Type) const { return GetMetaModifierCountOfType(Type) > 0; }
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifierNames(TSet<FName>& OutNames) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifierNamesOfType(EMetaModifierType Type, TSet<FName>& OutNames) const;
	// One info per modifier of those types, those whose owner conditions hold for Pawn first.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifierInfosOfTypes(UObject* Pawn, const TSet<EMetaModifierType>& Types, TArray<FMetaModifierInfo>& OutInfos) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void GetMetaModifierInfosOfType(UObject* Pawn, EMetaModifierType Type, TArray<FMetaModifierInfo>& OutInfos) const;
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	bool ModHasTag(FName Tag) const;
	// The live modifiers of that class or a subclass; none for a class that is no meta-modifier.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void BP_GetMetaModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;

	static bool IsLive(const UObject* Object) { return Object != nullptr && IsValid(Object); }

protected:
	// Calls Visit for each modifier of GetMetaModifiersInternal, stopping once it answers false.
	template <typename VisitorType>
	void ForEachMetaModifier(VisitorType&& Visit) const
	{
		TArray<UMetaModifierBaseComponent*, TInlineAllocator<64>> Held;
		CollectMetaModifiers(Held);
		for (UMetaModifierBaseComponent* Modifier : Held)
		{
			if (!Visit(Modifier))
			{
				return;
			}
		}
	}

private:
	void CollectMetaModifiers(TArray<UMetaModifierBaseComponent*, TInlineAllocator<64>>& Out) const;
};
