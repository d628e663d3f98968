#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DamageShapeManager.generated.h"

class UDamageShapeBlockerComponent;
class UDamageShapeComponent;

// The world's damage shapes and blockers: each joins its set when it begins play and leaves it
// when it ends play. Found through the reachable-actor registry.
UCLASS()
class QUILLARK_API ADamageShapeManager : public AActor
{
	GENERATED_BODY()

public:
	ADamageShapeManager();

	// The world's manager, or null.
	static ADamageShapeManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	UPROPERTY(VisibleInstanceOnly, Instanced, Category = "Damage Shape")
	TSet<UDamageShapeComponent*> DamageShapeList;

	UPROPERTY(VisibleInstanceOnly, Instanced, Category = "Damage Shape")
	TSet<UDamageShapeBlockerComponent*> DamageShapeBlockerList;
};
