#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageShapeActorInterface.h"
#include "GameFramework/Actor.h"
#include "DamageShapeRing.generated.h"

class UDamageShapeBlockerComponent;
class UDamageShapeComponent;
class UDamageShapeType;

// A test map's damage shape: a ring that grows from MinScale to MaxScale over GrowSeconds, then
// starts again, and reports the blockers it touches in the arena's log.
UCLASS()
class QUILLARK_API ADamageShapeRing : public AActor, public IDamageShapeActorInterface
{
	GENERATED_BODY()

public:
	ADamageShapeRing();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void SetDamageShapeTypeClass_Implementation(TSubclassOf<UDamageShapeType> DamageShapeTypeClass) override;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	UDamageShapeComponent* Shape = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	TSubclassOf<UDamageShapeType> ShapeType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	float MinScale = 0.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	float MaxScale = 3.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape", meta = (ClampMin = "0.01"))
	float GrowSeconds = 4.f;

private:
	UFUNCTION()
	void OnBlockerHit(UDamageShapeComponent* ShapeComp, UDamageShapeBlockerComponent* Blocker);

	float Grown = 0.f;
};
