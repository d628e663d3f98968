#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "Misc/Guid.h"
#include "ExtraLifeObjectComponent.generated.h"

class UExtraLifeObjectComponent;
class UMetaModifierComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FExtraLifeObjectSignature, UExtraLifeObjectComponent*, ExtraLifeObject);

// A placed object that stages an extra life (a checkpoint): the extra life that names its Guid
// needs it, and its events tell content each phase of that revive.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeObjectComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UExtraLifeObjectComponent();
	explicit UExtraLifeObjectComponent(const FObjectInitializer& ObjectInitializer);

	// Content's end of the object's part: raises OnCompleteExtraLife, then lets go of the revive.
	UFUNCTION(BlueprintCallable, Category = "ExtraLife")
	void CompleteExtraLife();
	UFUNCTION(BlueprintPure, Category = "ExtraLife")
	UMetaModifierComponent* GetExtraLifeMetaModifier() const { return MetaModifierComp; }
	UFUNCTION(BlueprintPure, Category = "ExtraLife")
	AActor* GetReviveActor() const { return ReviveActor; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "ExtraLife")
	bool bAutoRevive = true;
	// Which extra life this object stages (a meta-modifier's ExtraLifeGuid).
	UPROPERTY(EditInstanceOnly, BlueprintReadOnly, Category = "ExtraLife")
	FGuid Guid;


	UPROPERTY(BlueprintAssignable, Category = "ExtraLife")
	FExtraLifeObjectSignature OnPrepareExtraLife;
	UPROPERTY(BlueprintAssignable, Category = "ExtraLife")
	FExtraLifeObjectSignature OnProcessExtraLife;
	UPROPERTY(BlueprintAssignable, Category = "ExtraLife")
	FExtraLifeObjectSignature OnConsumeExtraLife;
	UPROPERTY(BlueprintAssignable, Category = "ExtraLife")
	FExtraLifeObjectSignature OnCompleteExtraLife;

	UPROPERTY(Transient)
	AActor* ReviveActor = nullptr;
	UPROPERTY(Transient)
	UMetaModifierComponent* MetaModifierComp = nullptr;
};
