#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "MetaModifierVisualActorInterface.generated.h"

class AActor;
class UMetaModifierComponent;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UMetaModifierVisualActorInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor that shows a meta-modifier on its owner (a parasite creature, a glow), told of the
// modifier's life: attaching, connecting, and its end, when an own actor decides whether it goes
// and a shared one is only let go by one of its modifiers.
class QUILLARK_API IMetaModifierVisualActorInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void AttachVisualActor(UMetaModifierComponent* MetaModifier, AActor* AttachActor);
	virtual void AttachVisualActor_Implementation(UMetaModifierComponent* MetaModifier, AActor* AttachActor) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void DetachVisualActor(UMetaModifierComponent* MetaModifier, AActor* DetachActor);
	virtual void DetachVisualActor_Implementation(UMetaModifierComponent* MetaModifier, AActor* DetachActor) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void ConnectVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void ConnectVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void DisconnectVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void DisconnectVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void InitializeVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void InitializeVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void ReferenceVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void ReferenceVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void DereferenceVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void DereferenceVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void DestroyVisualActor(UMetaModifierComponent* MetaModifier);
	virtual void DestroyVisualActor_Implementation(UMetaModifierComponent* MetaModifier) {}

	// True keeps a freshly spawned actor where it is instead of attaching it to the modifier.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	bool IsVisualActorAutoAttachDisabled(UMetaModifierComponent* MetaModifier);
	virtual bool IsVisualActorAutoAttachDisabled_Implementation(UMetaModifierComponent* MetaModifier) { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MetaModifier")
	void UpdateParasiteState(UMetaModifierComponent* MetaModifier);
	virtual void UpdateParasiteState_Implementation(UMetaModifierComponent* MetaModifier) {}
};
