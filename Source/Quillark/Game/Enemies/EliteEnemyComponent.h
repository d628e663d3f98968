/*
 * Holds the slots from which an elite's modifiers are drawn. Each slot pairs a filler set in
 * content with the modifier last drawn from it. ApplyModifiers draws from the fillers, and
 * GetModifierSlots lets others read the outcome.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "EliteEnemyComponent.generated.h"

class AEnemyBase;
class UEliteModifier;
class UEliteModifierSlotFiller;

USTRUCT(BlueprintType)
struct QUILLARK_API FEliteModifierSlot
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Elite")
	UEliteModifierSlotFiller* Modifiers = nullptr;
	// Chosen anew each time the slots are filled.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Elite")
	UEliteModifier* ChosenModifier = nullptr;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyEliteSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TArray<FEliteModifierSlot> ModifierSlots;
};

// An elite's modifier slots. It only chooses each slot's modifier; the enemy's content applies them.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent), Config = Engine)
class QUILLARK_API UEliteEnemyComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Elite")
	void ApplyEliteSettings(const FEnemyEliteSettings& Settings);
	// Every call draws again and overwrites the earlier choices; a slot without a filler ends up
	// with null.
	UFUNCTION(BlueprintCallable, Category = "Elite")
	void ApplyModifiers();
	const TArray<FEliteModifierSlot>& GetModifierSlots() const { return ModifierSlots; }
	// Null until BeginPlay has run, and afterwards too if the owner is not an AEnemyBase.
	AEnemyBase* GetOwnerEnemy() const { return OwnerEnemy; }

	virtual void BeginPlay() override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TArray<FEliteModifierSlot> ModifierSlots;

private:
	AEnemyBase* OwnerEnemy = nullptr;
};
