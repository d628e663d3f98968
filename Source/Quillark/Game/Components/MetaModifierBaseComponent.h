#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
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
	// Attach with the owner's connection already found: a restore making many modifiers looks
	// it up once, not once for each.
	void AttachTo(UMetaModifierConnectionComponent* Connection);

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

	// This machine decides over the modifier's owner.
	bool HasModifierAuthority() const { return GetOwner() != nullptr && GetOwner()->HasAuthority(); }
	// Tells the holder's connection that the modifier's numbers changed.
	void BroadcastModifierChanged();
	// A counter of the current handler scope ran out (bRemove): the scope's end removes the
	// modifier; otherwise the change is announced.
	void HandleRemoval(bool bRemove);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName CodeName;

	// How many more uses the modifier has; 0 is no limit.
	UPROPERTY(ReplicatedUsing = OnRep_ActivationsUntilRemoved, EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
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

	// Nesting depth of the handler scopes in progress; the outermost one spends at most one
	// activation for every handler nested in it.
	int32 ActivationScopeDepth = 0;
	// A handler of the current scope used the modifier once.
	bool bActivationPending = false;

protected:
	// Runs when Detach disconnects the modifier.
	virtual void OnDetached() {}
	// Runs when Attach connected the modifier.
	virtual void OnAttached() {}

	UFUNCTION()
	void OnRep_ActivationsUntilRemoved() { BroadcastModifierChanged(); }

private:
	UMetaModifierConnectionComponent* FindOwnerConnection() const;
};

// The scope every owner-event handler of a modifier runs its body in: the outermost scope's end
// spends the one activation its handlers asked for (removing the modifier at the last), on the
// authority. A modifier destroyed inside the scope is left alone.
class QUILLARK_API FMetaModifierActivationScope
{
public:
	explicit FMetaModifierActivationScope(UMetaModifierBaseComponent* InModifier);
	~FMetaModifierActivationScope();
	FMetaModifierActivationScope(const FMetaModifierActivationScope&) = delete;
	FMetaModifierActivationScope& operator=(const FMetaModifierActivationScope&) = delete;

	// Whether a counter of the modifier may count down here: the modifier is still there, inside
	// a scope, on the authority.
	bool MayCount() const;
	// Counts Counter down once when it may and is above 0; the last count removes the modifier.
	void CountDown(int32& Counter) const;

private:
	TWeakObjectPtr<UMetaModifierBaseComponent> Modifier;
};
