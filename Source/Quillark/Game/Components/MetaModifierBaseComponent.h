#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/MetaModifierTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "MetaModifierBaseComponent.generated.h"

class ACorvainCharacter;
class UMetaModifierConnectionComponent;

// One meta-modifier of a character, known by its code name.
UCLASS(Abstract, Blueprintable, ClassGroup = (Corvain))
class QUILLARK_API UMetaModifierBaseComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Connects the modifier to its owner's meta-modifier connection.
	virtual void Attach();

	virtual void OnUnregister() override;

	// Disconnects the modifier from the live character it works on, runs OnDetached and forgets
	// the character; nothing when it works on none.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void Detach();

	// Whether the modifier's conditions on its owner hold for the character.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	virtual bool CheckOwnerConditions(const ACorvainCharacter* Character) const { return true; }

	// Uses up one activation, on the server only: the last one removes the modifier on the next
	// frame, any other is announced as a change. Nothing for a modifier without a count.
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void ConsumeActivation();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName CodeName;

	// How many more uses the modifier has; 0 is no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	int32 ActivationsUntilRemoved = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FText Name;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType Type = EMetaModifierType::Artefact;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FText Description2;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon2;

	// The character the modifier works on; a weapon's mods work on the weapon's holder.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "MetaModifier")
	ACorvainCharacter* CachedOwnerCharacter = nullptr;

protected:
	// Runs when Detach disconnects the modifier.
	virtual void OnDetached() {}

private:
	UMetaModifierConnectionComponent* FindOwnerConnection() const;
};
