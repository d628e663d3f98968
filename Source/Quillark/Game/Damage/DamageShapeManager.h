#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DamageShapeManager.generated.h"

class UDamageShapeComponent;

// The world's damage shapes: each shape component joins the list when it begins play and leaves
// it when it ends play. Found through the reachable-actor registry.
UCLASS()
class QUILLARK_API ADamageShapeManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's manager, or null.
	static ADamageShapeManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(Transient)
	TSet<UDamageShapeComponent*> DamageShapeList;
};
